// The main window driven through its real widgets: keystrokes, clicks, the clipboard.
#include "TestSupport.h"
#include "ui/Startup.h"
#include "ui/TrayIcon.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <memory>

using duzadiz::test::CountingForm;
using duzadiz::test::Expected;

// Drives one CountingForm per test function through its real widgets, reading the form's
// regenerations counter to tell how many times the passwords were derived again after a given
// action.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Removing the settings file before and after every test function keeps options saved by one
    // test from changing the next one's starting state, which startsInItsInitialState depends on.
    void init() { duzadiz::test::RemoveSettingsFile(); }
    void cleanup() { duzadiz::test::RemoveSettingsFile(); }

    void startsInItsInitialState();
    void tabVisitsTheControlsInOrder();

    void typingAKeyRegeneratesAllFiveSlots();
    void lengthFieldWaitsForItsExit();
    void lengthExitAppliesTheRuleAndAlwaysRegenerates_data();
    void lengthExitAppliesTheRuleAndAlwaysRegenerates();
    void lengthExitIgnoresOtherWindowsAndMenus();
    void lengthExitFollowsAFocusMoveInAnInactiveWindow();
    void spinnerStepsWithinItsRange();
    void spinnerStartsFromATypedValue_data();
    void spinnerStartsFromATypedValue();
    void alphabetPickRegeneratesButProgramChoiceDoesNot();
    void unconfirmedLengthReachesTheDerivation();
    void handEditedPasswordIsReplacedNextTime();

    void typingNormalisesWithTheCascade_data();
    void typingNormalisesWithTheCascade();
    void typingWithOnlyDomainDropsTheSlashAtOnce();
    void pasteReplacesTheWholeText();
    void switchingOptionsRenormalisesButNeverRestores();
    void caseCommandsMapUnitByUnit_data();
    void caseCommandsMapUnitByUnit();
    void menuCopyChangesNothing();
    void rightClickOpensTheAddressMenu();
    void qtOwnTextsAreRussian();
    void longTextIsKeptWhole();
    void arrivingTextStopsAtItsFirstLineBreak_data();
    void arrivingTextStopsAtItsFirstLineBreak();
    void pasteWithoutTextKeepsTheAddress_data();
    void pasteWithoutTextKeepsTheAddress();

    void keysAreMaskedWithAsterisks();
    void showKeysTogglesAllFiveWithoutRegenerating();
    void copyPutsTheWholePasswordMarkedSecret();
    void copyOfAnEmptyPasswordLeavesTheClipboard();
    void clearEmptiesKeysAndPasswordsOnly();
    void clearOnEmptyFieldsDoesNothing();
};

void MainWindowTest::startsInItsInitialState() {
    CountingForm form;
    QCOMPARE(form.size(), QSize(572, 449));
    // Equal minimum and maximum sizes fix the window at 572 by 449, so it cannot be resized.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.windowTitle(), QStringLiteral("Duzadiz"));
    QVERIFY(form.CheckBox1->isChecked());
    QVERIFY(form.CheckBox2->isChecked());
    QVERIFY(!form.CheckBox3->isChecked());
    // Index 2 is the default alphabet; alphabetPickRegeneratesButProgramChoiceDoesNot relies on a
    // program-set index running nothing, so starting here costs no regeneration.
    QCOMPARE(form.ComboBox1->currentIndex(), 2);
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("Цифры, латиница и знаки"));
    QCOMPARE(form.ComboBox2->currentIndex(), 0);
    QCOMPARE(form.ComboBox2->count(), 8);
    QCOMPARE(form.Edit12->text(), QStringLiteral("12"));
    QCOMPARE(form.UpDown1->position(), 12);
    QCOMPARE(form.N2->text(), QStringLiteral("Вставить"));
    // The memo's twelve blocks are its fixed help text; only the first, a hyphenated one and the
    // last are spot-checked.
    QCOMPARE(form.Memo1->document()->blockCount(), 12);
    // Lines keep their trailing blanks, but for the hyphenated ones and the last.
    const QTextDocument* memo = form.Memo1->document();
    QCOMPARE(memo->findBlockByNumber(0).text(), QStringLiteral("Трудно запомнить все "));
    QCOMPARE(memo->findBlockByNumber(4).text(), QStringLiteral("опасно. Можно посту-"));
    QCOMPARE(memo->findBlockByNumber(11).text(), QStringLiteral("адрес сайта."));
    QVERIFY(form.Memo1->isReadOnly());
    QCOMPARE(form.Edit2->accessibleName(), QStringLiteral("Ключ 1"));
    QCOMPARE(form.Edit11->accessibleName(), QStringLiteral("Пароль 5"));
    // Building the window ran no handler: nothing derived yet.
    QCOMPARE(form.regenerations, 0);
    for (QLineEdit* field : form.PasswordFields())
        QVERIFY(field->text().isEmpty());
    QVERIFY(!form.CTrayIcon1->isVisible());
}

void MainWindowTest::tabVisitsTheControlsInOrder() {
    CountingForm form;
    duzadiz::test::ShowActive(form);
    // Focus starts in the address field, so the expected list ends with Edit1 to prove the chain
    // wraps back after 27 Tab presses.
    QCOMPARE(QApplication::focusWidget(), form.Edit1);
    const QStringList expected = {
        "CheckBox1", "CheckBox2", "Button1", "ComboBox1", "Edit12",  "Edit2",   "Edit3",
        "Button2",   "Edit4",     "Edit5",   "Button3",   "Edit6",   "Edit7",   "Button4",
        "Edit8",     "Edit9",     "Button5", "Edit10",    "Edit11",  "Button6", "CheckBox3",
        "BitBtn1",   "ComboBox2", "Button8", "Memo1",     "Button7", "Edit1"};
    QStringList visited;
    // One Tab press per expected name; each press records whichever widget the focus landed on, so
    // a skipped or extra stop shifts every later name.
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
}

void MainWindowTest::typingAKeyRegeneratesAllFiveSlots() {
    CountingForm form;
    form.Edit1->setText(QStringLiteral("site.example"));
    form.Edit6->setText(QStringLiteral("same"));
    // Setup above already derived passwords, so the counter is reset to count only the four
    // keystrokes below.
    form.regenerations = 0;

    QTest::keyClicks(form.Edit2, QStringLiteral("same"));
    QCOMPARE(form.regenerations, 4); // one per keystroke
    QCOMPARE(form.Edit3->text(), Expected(QStringLiteral("site.example"), QStringLiteral("same")));
    // Edit2 and Edit6 hold the same key, so slots 1 and 3 must match: a slot's password depends
    // only on the address and its own key.
    QCOMPARE(form.Edit3->text(), form.Edit7->text());
    // Empty keys still get the address's own password.
    QCOMPARE(form.Edit5->text(), Expected(QStringLiteral("site.example"), QStringLiteral("")));
    QCOMPARE(form.Edit11->text(), form.Edit5->text());

    form.Edit1->clear();
    // With the address cleared every slot falls to twelve zeros, the default length of 12.
    QCOMPARE(form.Edit5->text(), QStringLiteral("000000000000"));
}

void MainWindowTest::lengthFieldWaitsForItsExit() {
    CountingForm form;
    duzadiz::test::ShowActive(form);
    form.Edit12->setFocus();
    form.Edit12->selectAll();
    form.regenerations = 0;
    // The field was fully selected, so "30" replaces "12" instead of extending it; no keystroke
    // here may derive anything.
    QTest::keyClicks(form.Edit12, QStringLiteral("30"));
    QCOMPARE(form.regenerations, 0);
    QVERIFY(form.Edit3->text().isEmpty());

    // Tab moves on to Edit2, the next stop in the tab order; leaving the length field is what
    // confirms 30 and runs exactly one regeneration.
    QTest::keyClick(form.Edit12, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.Edit2);
    QCOMPARE(form.regenerations, 1);
    QCOMPARE(form.Edit12->text(), QStringLiteral("30"));
    QCOMPARE(form.Edit3->text().size(), 30);
}

// Rows trace the exit rule: "0" and "-5" rise to the minimum 1, "250" falls to the maximum 100, "
// 7" is read as 7, "$A" as 10, while "7 ", "" and "abc" show 12.
void MainWindowTest::lengthExitAppliesTheRuleAndAlwaysRegenerates_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("not a number") << "abc"
                                  << "12";
    QTest::newRow("zero") << "0"
                          << "1";
    QTest::newRow("negative") << "-5"
                              << "1";
    QTest::newRow("too long") << "250"
                              << "100";
    QTest::newRow("blank before") << " 7"
                                  << "7";
    QTest::newRow("hexadecimal") << "$A"
                                 << "10";
    QTest::newRow("blank after") << "7 "
                                 << "12";
    QTest::newRow("empty") << ""
                           << "12";
    QTest::newRow("unchanged") << "12"
                               << "12";
}

// The text is set by program, so nothing runs until the mouse-reason focus move to Edit2 counts as
// leaving the field.
void MainWindowTest::lengthExitAppliesTheRuleAndAlwaysRegenerates() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    CountingForm form;
    duzadiz::test::ShowActive(form);
    form.Edit12->setFocus();
    form.Edit12->setText(typed);
    form.regenerations = 0;
    form.Edit2->setFocus(Qt::MouseFocusReason);
    QCOMPARE(form.Edit12->text(), shown);
    QCOMPARE(form.regenerations, 1);
    // The derived password's length equals the confirmed number, e.g. 100 characters for the "too
    // long" row.
    QCOMPARE(form.Edit3->text().size(), shown.toInt());
}

// Switching to another window or opening the popup menu must neither confirm nor rewrite the typed
// 30; only a real focus move inside the form does.
void MainWindowTest::lengthExitIgnoresOtherWindowsAndMenus() {
    CountingForm form;
    duzadiz::test::ShowActive(form);
    form.Edit12->setFocus();
    form.Edit12->setText(QStringLiteral("30"));
    form.regenerations = 0;

    QWidget other;
    duzadiz::test::ShowActive(other);
    QCOMPARE(form.regenerations, 0);
    QCOMPARE(form.Edit12->text(), QStringLiteral("30"));

    duzadiz::test::ShowActive(form);
    // Reactivating the form hands focus back to the length field, so the pending value is still
    // unconfirmed.
    QCOMPARE(QApplication::focusWidget(), form.Edit12);
    form.PopupMenu1->popup(form.mapToGlobal(QPoint(10, 10)));
    // The popup appears asynchronously, so the check retries until it is visible before closing
    // it.
    QTRY_VERIFY(form.PopupMenu1->isVisible());
    form.PopupMenu1->close();
    QCOMPARE(form.regenerations, 0);

    // Focus moving to Button8 inside the active form is the exit that finally runs one
    // regeneration.
    form.Button8->setFocus(Qt::TabFocusReason);
    QCOMPARE(form.regenerations, 1);
}

// The typed "0" is left unconfirmed while another window is active and the form's focus moves
// without an application focus change.
void MainWindowTest::lengthExitFollowsAFocusMoveInAnInactiveWindow() {
    CountingForm form;
    duzadiz::test::ShowActive(form);
    form.Edit12->setFocus();
    form.Edit12->selectAll();
    QTest::keyClicks(form.Edit12, QStringLiteral("0"));

    QWidget other;
    duzadiz::test::ShowActive(other);
    // What a wheel turned over the inactive window's list does: the focus moves, and no
    // application focus change is reported.
    form.ComboBox1->setFocus(Qt::MouseFocusReason);
    QCOMPARE(form.focusWidget(), form.ComboBox1);

    duzadiz::test::ShowActive(form);
    form.Edit4->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(form.Edit4, QStringLiteral("k"));
    // By the next keystroke in Edit4 the missed exit has been applied: "0" shows as 1 and Edit4's
    // slot password in Edit5 is one character long.
    QCOMPARE(form.Edit12->text(), QStringLiteral("1"));
    QCOMPARE(form.Edit5->text().size(), 1);
}

void MainWindowTest::spinnerStepsWithinItsRange() {
    CountingForm form;
    auto* up = form.UpDown1->findChild<QToolButton*>(QStringLiteral("upDownUp"));
    auto* down = form.UpDown1->findChild<QToolButton*>(QStringLiteral("upDownDown"));
    QVERIFY(up && down);
    // A focus policy of zero is Qt::NoFocus, so clicking the arrows never takes focus from Edit12
    // and never counts as leaving it.
    QVERIFY(!up->focusPolicy() && !down->focusPolicy());

    // One click steps 12 to 13 and regenerates once, giving a 13-character password.
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(form.Edit12->text(), QStringLiteral("13"));
    QCOMPARE(form.regenerations, 1);
    QCOMPARE(form.Edit3->text().size(), 13);

    // Arrow keys in the field step too, one regeneration each: 13 to 11, three regenerations in
    // all.
    QTest::keyClick(form.Edit12, Qt::Key_Down);
    QTest::keyClick(form.Edit12, Qt::Key_Down);
    QCOMPARE(form.Edit12->text(), QStringLiteral("11"));
    QCOMPARE(form.regenerations, 3);

    form.UpDown1->setPosition(100);
    QCOMPARE(form.Edit12->text(), QStringLiteral("100"));
    QCOMPARE(form.regenerations, 3); // setting it by program runs nothing
    // At the upper bound 100 neither the up arrow nor the Up key changes the value, and neither
    // regenerates.
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::keyClick(form.Edit12, Qt::Key_Up);
    QCOMPARE(form.Edit12->text(), QStringLiteral("100"));
    QCOMPARE(form.regenerations, 3);

    // A position below the range is clamped to 1, and the down arrow at 1 again does nothing.
    form.UpDown1->setPosition(-7);
    QCOMPARE(form.Edit12->text(), QStringLiteral("1"));
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(form.Edit12->text(), QStringLiteral("1"));
    QCOMPARE(form.regenerations, 3);
}

// Traces: "250" with Up stays 250 and derives nothing; with Down it is clamped to 100 and stepped
// to 99; "-5" clamps to 1, then steps to 2; "abc" starts from 12 and steps to 13.
void MainWindowTest::spinnerStartsFromATypedValue_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("regenerations");
    QTest::newRow("typed in range") << "7" << int(Qt::Key_Up) << "8" << 1;
    QTest::newRow("above the range, up") << "250" << int(Qt::Key_Up) << "250" << 0;
    QTest::newRow("above the range, down") << "250" << int(Qt::Key_Down) << "99" << 1;
    QTest::newRow("below the range, up") << "-5" << int(Qt::Key_Up) << "2" << 1;
    QTest::newRow("not a number") << "abc" << int(Qt::Key_Up) << "13" << 1;
}

// The window is not shown, so the key goes straight to the field without any focus exit that could
// confirm the typed text first.
void MainWindowTest::spinnerStartsFromATypedValue() {
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QFETCH(int, regenerations);
    CountingForm form;
    form.Edit12->setText(typed);
    QTest::keyClick(form.Edit12, Qt::Key(key));
    QCOMPARE(form.Edit12->text(), shown);
    QCOMPARE(form.regenerations, regenerations);
}

void MainWindowTest::alphabetPickRegeneratesButProgramChoiceDoesNot() {
    CountingForm form;
    form.Edit2->setText(QStringLiteral("key"));
    form.regenerations = 0;

    // Changing the index by program runs nothing, even though it changes the alphabet.
    form.ComboBox1->setCurrentIndex(0);
    QCOMPARE(form.regenerations, 0);

    // A Down key on the combo is a user pick, index 2 to 1... wait, index 0 to 1, and that pick
    // derives once.
    QTest::keyClick(form.ComboBox1, Qt::Key_Down); // the user picks entry 1
    QCOMPARE(form.ComboBox1->currentIndex(), 1);
    QCOMPARE(form.regenerations, 1);
    // With an empty address the password depends on the key "key" and the picked index 1 passed to
    // Expected.
    QCOMPARE(form.Edit3->text(), Expected(QStringLiteral(""), QStringLiteral("key"), 1));

    // No selection derives with the fourth alphabet.
    form.ComboBox1->setCurrentIndex(-1);
    form.N6Click(&form);
    QCOMPARE(form.Edit3->text(), Expected(QStringLiteral(""), QStringLiteral("key"), 3));
}

void MainWindowTest::unconfirmedLengthReachesTheDerivation() {
    CountingForm form;
    form.Edit2->setText(QStringLiteral("key"));
    // The length is set by program and never confirmed, so the next derivation, run by Edit4's
    // change, uses length 0 and leaves every slot empty.
    form.Edit12->setText(QStringLiteral("0"));
    form.Edit4->setText(QStringLiteral("x"));
    for (QLineEdit* field : form.PasswordFields())
        QVERIFY(field->text().isEmpty());
    // An unconfirmed 150 reaches the derivation as it stands, past the 100 that leaving the field
    // would have enforced.
    form.Edit12->setText(QStringLiteral("150"));
    form.Edit4->setText(QStringLiteral("y"));
    QCOMPARE(form.Edit3->text().size(), 150);
}

void MainWindowTest::handEditedPasswordIsReplacedNextTime() {
    CountingForm form;
    form.Edit2->setText(QStringLiteral("key"));
    const QString derived = form.Edit3->text();
    form.regenerations = 0;
    // Typing into a password field derives nothing, so the hand edit stays until some other change
    // regenerates.
    QTest::keyClicks(form.Edit3, QStringLiteral("!"));
    QCOMPARE(form.regenerations, 0);
    QCOMPARE(form.Edit3->text(), derived + QLatin1Char('!'));
    // Any key change regenerates all five slots, putting the derived text back in Edit3.
    form.Edit4->setText(QStringLiteral("other"));
    QCOMPARE(form.Edit3->text(), derived);
}

// Each row types all but its last character first, so the last column counts only what the final
// keystroke causes.
void MainWindowTest::typingNormalisesWithTheCascade_data() {
    QTest::addColumn<bool>("onlyDomain");
    QTest::addColumn<bool>("cutDirs");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("lastKeystroke"); // regenerations run by the last keystroke
    // A keystroke that leaves the text as it is: the handler's own two regenerations.
    QTest::newRow("plain") << true << true << "site.ex"
                           << "site.ex" << 2;
    // One that the normalisation cuts: the nested change adds two more.
    QTest::newRow("scheme slash cut") << true << true << "scheme:/"
                                      << "scheme:" << 4;
    QTest::newRow("cut dirs only") << false << true << "site.example/"
                                   << "site.example" << 4;
    QTest::newRow("no dot yet") << false << true << "scheme://site"
                                << "scheme://site" << 2;
    QTest::newRow("options off") << false << false << "a//b/"
                                 << "a//b/" << 2;
}

void MainWindowTest::typingNormalisesWithTheCascade() {
    QFETCH(bool, onlyDomain);
    QFETCH(bool, cutDirs);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, lastKeystroke);
    CountingForm form;
    form.CheckBox1->setChecked(onlyDomain);
    form.CheckBox2->setChecked(cutDirs);
    // The counter is reset between the two halves so only the final character's cascade is
    // measured.
    QTest::keyClicks(form.Edit1, typed.chopped(1));
    form.regenerations = 0;
    QTest::keyClicks(form.Edit1, typed.right(1));
    QCOMPARE(form.Edit1->text(), shown);
    QCOMPARE(form.regenerations, lastKeystroke);
    // No key is set, so slot 1 shows the address's own password for the normalised text.
    QCOMPARE(form.Edit3->text(), Expected(shown, QStringLiteral("")));
}

// With the defaults the backslash is cut the moment it is typed, so later characters join straight
// onto "site.example".
void MainWindowTest::typingWithOnlyDomainDropsTheSlashAtOnce() {
    CountingForm form;
    QTest::keyClicks(form.Edit1, QStringLiteral("site.example\\dir"));
    QCOMPARE(form.Edit1->text(), QStringLiteral("site.exampledir"));
}

void MainWindowTest::pasteReplacesTheWholeText() {
    CountingForm form;
    form.Edit2->setText(QStringLiteral("key"));
    form.Edit1->setText(QStringLiteral("old.example"));
    // The partial selection is ignored: a paste from the button replaces the whole address.
    form.Edit1->setSelection(0, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("scheme://site.example/dir/page.html"));
    form.regenerations = 0;
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(form.Edit1->text(), QStringLiteral("site.example"));
    // Five regenerations here against three for the menu's paste below, which needs no cut; the
    // difference matches the two a nested normalising change adds in the typing rows.
    QCOMPARE(form.regenerations, 5);
    QCOMPARE(form.Edit3->text(), Expected(QStringLiteral("site.example"), QStringLiteral("key")));

    // The menu's paste does the same; text that needs no cut costs three.
    QGuiApplication::clipboard()->setText(QStringLiteral("other.example"));
    form.regenerations = 0;
    form.N2->trigger();
    QCOMPARE(form.Edit1->text(), QStringLiteral("other.example"));
    QCOMPARE(form.regenerations, 3);
}

void MainWindowTest::switchingOptionsRenormalisesButNeverRestores() {
    CountingForm form;
    form.CheckBox1->setChecked(false);
    form.CheckBox2->setChecked(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("scheme://site.example/dir/page.html"));
    // With both options off the pasted URL is kept unchanged.
    form.Button1Click(&form);
    QCOMPARE(form.Edit1->text(), QStringLiteral("scheme://site.example/dir/page.html"));

    form.regenerations = 0;
    // Ticking the second option cuts the path at once: "/dir/page.html" goes, the scheme stays.
    QTest::mouseClick(form.CheckBox2, Qt::LeftButton);
    QCOMPARE(form.Edit1->text(), QStringLiteral("scheme://site.example"));
    QCOMPARE(form.regenerations, 3); // the nested change's two, then the option's own
    QTest::mouseClick(form.CheckBox1, Qt::LeftButton);
    QCOMPARE(form.Edit1->text(), QStringLiteral("site.example"));

    form.regenerations = 0;
    // Unticking both options keeps the normalised text and regenerates once per option, two in
    // all.
    form.CheckBox1->setChecked(false);
    form.CheckBox2->setChecked(false);
    QCOMPARE(form.Edit1->text(), QStringLiteral("site.example"));
    QCOMPARE(form.regenerations, 2);

    // The defaults switch both back on and re-normalise at once.
    form.Edit1->setText(QStringLiteral("a.example/x"));
    // Restoring the defaults re-normalises the current text, cutting "/x".
    form.Button7Click(&form);
    QCOMPARE(form.Edit1->text(), QStringLiteral("a.example"));

    // Re-normalising an empty address leaves it empty.
    form.Edit1->clear();
    form.CheckBox1->setChecked(false);
    form.CheckBox1->setChecked(true);
    QVERIFY(form.Edit1->text().isEmpty());
}

// Each row maps case per UTF-16 unit: ß stays one unit, so "straße" keeps its length, and the
// surrogate pair of the astral character passes through unchanged.
void MainWindowTest::caseCommandsMapUnitByUnit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("mapped");
    QTest::newRow("latin") << "site.example" << true << "SITE.EXAMPLE";
    QTest::newRow("cyrillic") << "пример.example" << true << "ПРИМЕР.EXAMPLE";
    QTest::newRow("sharp s keeps its length") << "straße.example" << true << "STRAßE.EXAMPLE";
    QTest::newRow("lower") << "ПРИМЕР.Example" << false << "пример.example";
    QTest::newRow("astral kept") << "a\U0001F600b" << true << "A\U0001F600B";
}

void MainWindowTest::caseCommandsMapUnitByUnit() {
    QFETCH(QString, text);
    QFETCH(bool, upper);
    QFETCH(QString, mapped);
    CountingForm form;
    form.Edit1->setText(text);
    form.regenerations = 0;
    (upper ? form.N4 : form.N5)->trigger();
    QCOMPARE(form.Edit1->text(), mapped);
    // The first command changes the text, so textChanged fires and regenerates before the
    // command's own regeneration.
    QCOMPARE(form.regenerations, 3); // the change's two, then the command's own
    QCOMPARE(form.Edit3->text(), Expected(mapped, QStringLiteral("")));

    // Again: nothing changes, no change event, one regeneration.
    QSignalSpy changes(form.Edit1, &QLineEdit::textChanged);
    form.regenerations = 0;
    (upper ? form.N4 : form.N5)->trigger();
    QCOMPARE(changes.count(), 0);
    QCOMPARE(form.regenerations, 1);
}

void MainWindowTest::menuCopyChangesNothing() {
    CountingForm form;
    form.Edit1->setText(QStringLiteral("site.example"));
    form.regenerations = 0;
    form.N1->trigger();
    // The address is copied whole and left selected, without deriving anything.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("site.example"));
    QCOMPARE(form.Edit1->selectedText(), QStringLiteral("site.example"));
    QCOMPARE(form.regenerations, 0);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Unlike a password copy, the address carries no password-manager hint, so clipboard managers
    // may keep it.
    QVERIFY(data && !data->hasFormat(QStringLiteral("x-kde-passwordManagerHint")));
}

void MainWindowTest::rightClickOpensTheAddressMenu() {
    CountingForm form;
    duzadiz::test::ShowActive(form);
    form.Edit2->setFocus();
    bool menuShown = false;
    // A zero timer fires as soon as the event loop runs, including a menu's own loop if the popup
    // blocks, so it can record visibility and close the menu.
    QTimer::singleShot(0, &form, [&] {
        menuShown = form.PopupMenu1->isVisible();
        form.PopupMenu1->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 10),
                            form.Edit1->mapToGlobal(QPoint(20, 10)));
    // A synthetic mouse context event goes to Edit1 while Edit2 has focus; afterwards focus must
    // have moved to Edit1.
    QApplication::sendEvent(form.Edit1, &event);
    QTRY_VERIFY(menuShown);
    QCOMPARE(form.focusWidget(), form.Edit1);
}

void MainWindowTest::qtOwnTextsAreRussian() {
    duzadiz::InstallQtTranslation(*qApp);
    CountingForm form;
    std::unique_ptr<QMenu> menu(form.Edit2->createStandardContextMenu());
    QStringList captions;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            captions << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    QVERIFY2(captions.contains(QStringLiteral("Вставить")), qPrintable(captions.join(", ")));
    QVERIFY2(captions.contains(QStringLiteral("Отменить действие")),
             qPrintable(captions.join(", ")));
    // A standard dialog button confirms the translation covers Qt's own widgets beyond the line
    // edit menu.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
}

void MainWindowTest::longTextIsKeptWhole() {
    // Longer than a line edit takes by default: the window must derive from the same text
    // as the command line would.
    const QString address = QString(40000, u'a') + QStringLiteral(".example");
    const QString key = QString(40000, u'k');
    CountingForm form;
    duzadiz::test::ShowActive(form);
    QGuiApplication::clipboard()->setText(address);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(form.Edit1->text(), address);

    // Each key field gets the 40000-character key by Ctrl+V and must keep every character.
    for (QLineEdit* field : form.KeyFields()) {
        field->setFocus();
        QGuiApplication::clipboard()->setText(key);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text().size(), key.size());
    }
    QCOMPARE(form.Edit3->text(), Expected(address, key));
    // The first and fifth slots both match Expected for the full-length address and key.
    QCOMPARE(form.Edit11->text(), Expected(address, key));
}

// How text reaches a field from outside.
enum class Arrival { Button, Menu, CtrlV, ShiftInsert, MiddleClick, Drop };
// Registering the enum lets QTest carry it as a data column.
Q_DECLARE_METATYPE(Arrival)

void MainWindowTest::arrivingTextStopsAtItsFirstLineBreak_data() {
    // Rows show the cut at LF, CR, CR LF, U+2028 and U+2029; a break at the very start leaves an
    // empty address, and a tab survives in "X\tY".
    QTest::addColumn<Arrival>("arrival");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("arriving");
    QTest::addColumn<QString>("after");
    const QString site = QStringLiteral("https://site.example");
    QTest::newRow("button, LF") << Arrival::Button << "Edit1"
                                << "old.example" << 0 << site + "\nmore"
                                << "site.example";
    QTest::newRow("button, CR LF") << Arrival::Button << "Edit1"
                                   << "" << 0 << site + "\r\n"
                                   << "site.example";
    QTest::newRow("button, CR") << Arrival::Button << "Edit1"
                                << "" << 0 << site + "\rx"
                                << "site.example";
    QTest::newRow("button, line separator") << Arrival::Button << "Edit1"
                                            << "" << 0 << site + QChar(0x2028) + "x"
                                            << "site.example";
    QTest::newRow("button, paragraph separator")
        << Arrival::Button << "Edit1"
        << "" << 0 << site + QChar(0x2029) << "site.example";
    QTest::newRow("button, break first") << Arrival::Button << "Edit1"
                                         << "old.example" << 0 << "\nsite.example"
                                         << "";
    QTest::newRow("menu") << Arrival::Menu << "Edit1"
                          << "" << 0 << site + "\n"
                          << "site.example";
    // Ctrl+V inserts at caret 1 between "a" and "b", keeping the tab and dropping "\nZ".
    QTest::newRow("Ctrl+V at the caret") << Arrival::CtrlV << "Edit2"
                                         << "ab" << 1 << "X\tY\nZ"
                                         << "aX\tYb";
    QTest::newRow("Ctrl+V, address") << Arrival::CtrlV << "Edit1"
                                     << "" << 0 << "site.example\n"
                                     << "site.example";
    QTest::newRow("Shift+Insert") << Arrival::ShiftInsert << "Edit10"
                                  << "" << 0 << "key\r\n"
                                  << "key";
    QTest::newRow("middle click") << Arrival::MiddleClick << "Edit4"
                                  << "" << 0 << "key\n"
                                  << "key";
    QTest::newRow("drop") << Arrival::Drop << "Edit6"
                          << "" << 0 << "key\nrest"
                          << "key";
    QTest::newRow("drop, address") << Arrival::Drop << "Edit1"
                                   << "" << 0 << site + "\n"
                                   << "site.example";
    QTest::newRow("no break") << Arrival::CtrlV << "Edit8"
                              << "" << 0 << "k\te y"
                              << "k\te y";
}

void MainWindowTest::arrivingTextStopsAtItsFirstLineBreak() {
    QFETCH(Arrival, arrival);
    QFETCH(QString, fieldName);
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, arriving);
    QFETCH(QString, after);
    CountingForm form;
    duzadiz::test::ShowActive(form);
    // Fields are looked up by object name, so a data row only names the target.
    auto* field = form.findChild<QLineEdit*>(fieldName);
    QVERIFY(field);
    field->setText(before);
    field->setFocus();
    field->setCursorPosition(caret);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(arriving);

    switch (arrival) {
    case Arrival::Button:
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        break;
    case Arrival::Menu:
        form.N2->trigger();
        break;
    case Arrival::CtrlV:
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Arrival::ShiftInsert:
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Arrival::MiddleClick:
        if (!clipboard->supportsSelection())
            QSKIP("no selection clipboard on this platform");
        clipboard->setText(arriving, QClipboard::Selection);
        // Clicking near the right edge puts the caret at the end of the empty field before the
        // selection text is inserted.
        QTest::mouseClick(field, Qt::MiddleButton, {}, QPoint(field->width() - 2, 5));
        break;
    case Arrival::Drop: {
        QMimeData data;
        data.setText(arriving);
        // The drop point near the right edge matches the middle-click position; a drag-enter is
        // sent first so the field accepts the drop.
        const QPointF at(field->width() - 2, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field, &drop);
        QVERIFY(drop.isAccepted());
        break;
    }
    }
    QCOMPARE(field->text(), after);
    // Key fields are tested with an empty address, so slot 1 derives from Edit2's key alone;
    // address rows derive from the cut address with no key.
    if (field != form.Edit1)
        QCOMPARE(form.Edit3->text(), Expected(QString(), form.Edit2->text()));
    else
        QCOMPARE(form.Edit3->text(), Expected(after, QString()));
}

void MainWindowTest::pasteWithoutTextKeepsTheAddress_data() {
    QTest::addColumn<bool>("picture");
    QTest::newRow("a picture") << true;
    QTest::newRow("nothing") << false;
}

void MainWindowTest::pasteWithoutTextKeepsTheAddress() {
    QFETCH(bool, picture);
    CountingForm form;
    form.Edit1->setText(QStringLiteral("site.example"));
    form.Edit2->setText(QStringLiteral("key"));
    // A null entry stands for a click on Button1, the other for the menu action, so both paths see
    // the same clipboard states.
    for (QAction* paste : {static_cast<QAction*>(nullptr), form.N2}) {
        if (picture) {
            // A 4 by 4 picture fills the clipboard with no text at all.
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            QGuiApplication::clipboard()->setImage(image);
        } else {
            QGuiApplication::clipboard()->clear();
        }
        form.regenerations = 0;
        if (paste)
            paste->trigger();
        else
            QTest::mouseClick(form.Button1, Qt::LeftButton);
        QCOMPARE(form.Edit1->text(), QStringLiteral("site.example"));
        // The normalisation and its regeneration still run.
        QCOMPARE(form.regenerations, 1);
        QCOMPARE(form.Edit3->text(),
                 Expected(QStringLiteral("site.example"), QStringLiteral("key")));
    }
}

// Keys are masked with the password echo mode and an asterisk chosen through the style hint;
// generated passwords stay visible.
void MainWindowTest::keysAreMaskedWithAsterisks() {
    CountingForm form;
    for (QLineEdit* key : form.KeyFields()) {
        QCOMPARE(key->echoMode(), QLineEdit::Password);
        QCOMPARE(key->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, key),
                 int(u'*'));
    }
    for (QLineEdit* password : form.PasswordFields())
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
}

void MainWindowTest::showKeysTogglesAllFiveWithoutRegenerating() {
    CountingForm form;
    form.Edit2->setText(QStringLiteral("secret"));
    form.regenerations = 0;
    // One click on CheckBox3 reveals all five key fields; unchecking it by program masks them
    // again, and the key text stays the same.
    QTest::mouseClick(form.CheckBox3, Qt::LeftButton);
    for (QLineEdit* key : form.KeyFields())
        QCOMPARE(key->echoMode(), QLineEdit::Normal);
    form.CheckBox3->setChecked(false);
    for (QLineEdit* key : form.KeyFields())
        QCOMPARE(key->echoMode(), QLineEdit::Password);
    QCOMPARE(form.Edit2->text(), QStringLiteral("secret"));
    QCOMPARE(form.regenerations, 0);
}

void MainWindowTest::copyPutsTheWholePasswordMarkedSecret() {
    CountingForm form;
    duzadiz::test::ShowActive(form);
    form.Edit6->setText(QStringLiteral("key"));
    // A hand edit plus a partial selection check that the copy takes the field's whole current
    // text, not the derived value or the selection.
    QTest::keyClicks(form.Edit7, QStringLiteral("-edited"));
    const QString password = form.Edit7->text();
    form.Edit7->setSelection(2, 3);
    form.Edit1->setFocus();

    QTest::mouseClick(form.Button4, Qt::LeftButton);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), password);
    // The hint "secret" marks the copied password for clipboard managers that honour it.
    QCOMPARE(data->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
    // After copying, the whole password is selected, yet focus is not moved into the field.
    QCOMPARE(form.Edit7->selectedText(), password);
    QVERIFY(!form.Edit7->hasFocus());
}

void MainWindowTest::copyOfAnEmptyPasswordLeavesTheClipboard() {
    CountingForm form;
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Slot 1 is empty, so copying it leaves the earlier clipboard text in place.
    form.Button2Click(&form);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void MainWindowTest::clearEmptiesKeysAndPasswordsOnly() {
    CountingForm form;
    form.Edit1->setText(QStringLiteral("site.example"));
    form.Edit2->setText(QStringLiteral("one"));
    form.Edit10->setText(QStringLiteral("five"));
    form.CheckBox3->setChecked(true);
    // Clearing empties keys and passwords but keeps the address, the show-keys option and the
    // length.
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    for (QLineEdit* field : form.KeyFields() + form.PasswordFields())
        QVERIFY(field->text().isEmpty());
    QCOMPARE(form.Edit1->text(), QStringLiteral("site.example"));
    QVERIFY(form.CheckBox3->isChecked());
    QCOMPARE(form.Edit12->text(), QStringLiteral("12"));

    // After the clear, a new keystroke regenerates every slot: slot 1 gets the empty-key password,
    // slot 4 the one for "k".
    QTest::keyClicks(form.Edit8, QStringLiteral("k"));
    QCOMPARE(form.Edit3->text(), Expected(QStringLiteral("site.example"), QStringLiteral("")));
    QCOMPARE(form.Edit9->text(), Expected(QStringLiteral("site.example"), QStringLiteral("k")));
}

void MainWindowTest::clearOnEmptyFieldsDoesNothing() {
    CountingForm form;
    QSignalSpy changes(form.Edit3, &QLineEdit::textChanged);
    // With all fields already empty, clearing changes no text, so no change signal fires and
    // nothing derives.
    form.BitBtn1Click(&form);
    QCOMPARE(form.regenerations, 0);
    QCOMPARE(changes.count(), 0);
}

DUZADIZ_WINDOW_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
