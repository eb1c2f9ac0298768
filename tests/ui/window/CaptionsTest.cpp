// The windows' captions on a machine whose only font is DejaVu Sans (the test runs under a
// font configuration that lists nothing else): every caption fits its control, and the
// explanatory text keeps its twelve lines.
#include "TestSupport.h"
#include "ui/AboutBox.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

namespace {

// Each caption that does not fit, as "name: needed > room".
QStringList CaptionsCutOff(const QWidget& window) {
    // Measures each caption in its control's own font against the width the style gives its text.
    // Labels that wrap are skipped, since they break their text into lines instead of cutting it.
    // For check boxes and buttons the room is the style's contents rectangle, which leaves out the
    // indicator and the bevel. For group boxes it is the width minus the left margin on both
    // sides.
    QStringList cut;
    const auto check = [&cut](const QWidget* control, const QString& text, int room) {
        const int needed = control->fontMetrics().horizontalAdvance(text);
        if (needed > room)
            cut << QStringLiteral("%1: %2 > %3").arg(control->objectName()).arg(needed).arg(room);
    };
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (!label->text().isEmpty() && !label->wordWrap())
            check(label, label->text(), label->contentsRect().width());
    for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        check(box, box->text(),
              box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width());
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        check(button, button->text(),
              button->style()
                  ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                  .width());
    }
    for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
        const int indent = box->style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, box);
        check(box, box->title(), box->width() - 2 * indent);
    }
    return cut;
}

} // namespace

class CaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { duzadiz::test::RemoveSettingsFile(); }
    void cleanup() { duzadiz::test::RemoveSettingsFile(); }

    void onlyDejaVuIsInstalled();
    void mainWindowCaptionsFit();
    void explanatoryTextKeepsItsLines();
    void aboutBoxCaptionsFit();
};

// Confirms that the font setup is in force: DejaVu Sans is present and none of the listed families
// are.
void CaptionsTest::onlyDejaVuIsInstalled() {
    // Without this the test would check whatever fonts the machine has.
    const QStringList families = QFontDatabase::families();
    QVERIFY(families.contains(QStringLiteral("DejaVu Sans")));
    for (const char* family : {"Tahoma", "MS Sans Serif", "Liberation Sans", "Arial"})
        QVERIFY2(!families.contains(QLatin1String(family)), family);
}

void CaptionsTest::mainWindowCaptionsFit() {
    duzadiz::test::CountingForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QStringList cut = CaptionsCutOff(form);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void CaptionsTest::explanatoryTextKeepsItsLines() {
    duzadiz::test::CountingForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QTextDocument* memo = form.Memo1->document();
    // documentSize() forces the layout to run, so each block's lineCount() is valid. A block that
    // spans more than one line has wrapped, and its text is reported.
    memo->documentLayout()->documentSize(); // lays the text out
    QStringList wrapped;
    for (QTextBlock block = memo->begin(); block.isValid(); block = block.next())
        if (block.layout()->lineCount() != 1)
            wrapped << block.text();
    QVERIFY2(wrapped.isEmpty(), qPrintable(wrapped.join(QStringLiteral("|"))));
}

void CaptionsTest::aboutBoxCaptionsFit() {
    TAboutBox about;
    QStringList cut;
    // The captions are measured inside exec(), once the box is shown and laid out, and accept()
    // then ends its loop.
    QTimer::singleShot(0, &about, [&] {
        cut = CaptionsCutOff(about);
        about.accept();
    });
    about.exec();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

DUZADIZ_WINDOW_TEST_MAIN(CaptionsTest)
#include "CaptionsTest.moc"
