#include "ui/SingleLine.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace duzadiz {

namespace {

bool IsLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

} // namespace

bool CutInsertedLine(QString& text, int& pos) {
    bool cut = false;
    // One pass for a normal insertion; more only if the caret was not after the inserted
    // part, so that no break is ever left in the field.
    for (;;) {
        const auto found = std::find_if(text.cbegin(), text.cend(), IsLineBreak);
        if (found == text.cend())
            return cut;
        const int lineBreak = static_cast<int>(found - text.cbegin());
        const int insertedEnd = std::max(pos, lineBreak + 1);
        text.remove(lineBreak, insertedEnd - lineBreak);
        pos = lineBreak;
        cut = true;
    }
}

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const {
    CutInsertedLine(input, pos);
    return Acceptable;
}

void MakeUnlimitedSingleLine(QLineEdit* field) {
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setValidator(new SingleLineValidator(field));
}

} // namespace duzadiz
