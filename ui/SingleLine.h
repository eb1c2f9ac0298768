#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace duzadiz {

// Text that arrives in a single-line field (paste, drop, middle click, the program's own
// writes) keeps only what comes before its first line break. A field would otherwise hold
// the break invisibly, and the password would follow text the user cannot see.
class SingleLineValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// `text` with the part just inserted before `pos` cut at its first line break; the field
// held no break before, so any break lies in that part. Returns false when nothing is cut.
bool CutInsertedLine(QString& text, int& pos);

// No length limit and the line rule above: for the fields whose text the passwords derive
// from.
void MakeUnlimitedSingleLine(QLineEdit* field);

} // namespace duzadiz
