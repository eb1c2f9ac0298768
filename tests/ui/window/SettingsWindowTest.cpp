// The settings file as the window reads it at start, writes it at the end and resets it.
#include "TestSupport.h"

#include <QFileInfo>
#include <QPalette>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using duzadiz::test::CountingForm;
using duzadiz::test::ReadSettingsFile;
using duzadiz::test::WriteSettingsFile;

namespace {

// The exact bytes left by a run that starts with no settings file: six KEY=value lines in this
// order, each ended by CR LF.
const QByteArray kDefaultFile = "ONLY_DOMAIN=1\r\nCUT_DIRS=1\r\nPASS_LEN=12\r\nCHARSET=2\r\n"
                                "SHOW_KEYS=0\r\nCOLOR_SCHEME=0\r\n";

// One settings line in UTF-16. Its 15 code units plus the terminator make 32 bytes, and dropping
// the last 2 leaves the 30-byte line.
constexpr char16_t kUtf16Line[] = u"ONLY_DOMAIN=0\r\n";

// Applies the named scheme to the whole application and reads the window colour back from the
// application palette. The look stays changed until cleanup restores it.
QColor WindowColourOf(const QString& scheme) {
    duzadiz::TrySetStyle(scheme, false);
    return QApplication::palette().color(QPalette::Window);
}

} // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { duzadiz::test::RemoveSettingsFile(); }
    void cleanup() {
        duzadiz::test::RemoveSettingsFile();
        // Puts back the scheme the test main starts with, so a test that applied another cannot
        // change the colours the next test compares.
        duzadiz::TrySetStyle(QStringLiteral("Amethyst Kamri"), false);
    }

    void firstRunWritesTheDefaultFile();
    void fileIsAppliedToTheControls_data();
    void fileIsAppliedToTheControls();
    void linesTakeEffectInFileOrder();
    void everyOptionSurvivesARestart();
    void schemeFromTheFileIsInForceBeforeTheFirstShow();
    void schemeOutsideTheListKeepsTheLookSilently();
    void failedWriteKeepsTheOldFileWhole();
    void unwritableFolderUsesTheUserFile();
    void specialFileIsNeitherReadNorReplaced();
    void defaultsResetInOrderWithoutRegenerating();
};

void SettingsWindowTest::firstRunWritesTheDefaultFile() {
    { CountingForm form; }
    // The form exists only inside the braces, so everything it writes is on disk before the file
    // is read.
    QCOMPARE(ReadSettingsFile(), kDefaultFile);
    // 15 + 12 + 13 + 11 + 13 + 16 bytes for the six lines.
    QCOMPARE(kDefaultFile.size(), 80);
}

// Each row gives the file before start-up, the controls expected after reading it, and the whole
// file expected once the form is gone. An empty written value skips that last check.
void SettingsWindowTest::fileIsAppliedToTheControls_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("onlyDomain");
    QTest::addColumn<bool>("cutDirs");
    QTest::addColumn<QString>("length");
    QTest::addColumn<int>("charset");
    QTest::addColumn<bool>("showKeys");
    QTest::addColumn<QString>("password"); // slot 1 after the start, empty if none ran
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("options off regenerate")
        << QByteArray("ONLY_DOMAIN=0\r\nCUT_DIRS=0\r\n") << false << false << "12" << 2 << false
        << "000000000000"
        << QByteArray("ONLY_DOMAIN=0\r\nCUT_DIRS=0\r\nPASS_LEN=12\r\nCHARSET=2\r\n"
                      "SHOW_KEYS=0\r\nCOLOR_SCHEME=0\r\n");
    // A length of 250 ends as 100 in the field.
    QTest::newRow("length above the range") << QByteArray("PASS_LEN=250\n") << true << true << "100"
                                            << 2 << false << "" << QByteArray();
    QTest::newRow("length not a number")
        << QByteArray("PASS_LEN=abc") << true << true << "1" << 2 << false << "" << QByteArray();
    QTest::newRow("length with trailing text") << QByteArray("PASS_LEN= 15abc\r\n") << true << true
                                               << "15" << 2 << false << "" << QByteArray();
    // Index 7 is not in the alphabet list, so the list is left with no selection (-1). The file
    // then records -1 under CHARSET.
    QTest::newRow("alphabet outside the list")
        << QByteArray("CHARSET=7\r\n") << true << true << "12" << -1 << false << ""
        << QByteArray("ONLY_DOMAIN=1\r\nCUT_DIRS=1\r\nPASS_LEN=12\r\nCHARSET=-1\r\n"
                      "SHOW_KEYS=0\r\nCOLOR_SCHEME=0\r\n");
    QTest::newRow("show keys") << QByteArray("SHOW_KEYS=1\r\n") << true << true << "12" << 2 << true
                               << "" << QByteArray();
    // A lower-case key, a key after a blank and an empty value match nothing. The other two lines
    // hold default values, so every control keeps its default.
    QTest::newRow("case, blanks and the written-only values do nothing")
        << QByteArray("only_domain=0\r\n ONLY_DOMAIN=0\r\nONLY_DOMAIN=\r\nCUT_DIRS=1\r\n"
                      "SHOW_KEYS=0\r\n")
        << true << true << "12" << 2 << false << "" << QByteArray();
    // With each CR dropped, the lines read CUT_DIRS=0 and PASS_LEN=30. Unticking the second option
    // regenerates at the length of 12 still in force, giving 12 characters, and only then does the
    // field become "30".
    QTest::newRow("CR inside a line is skipped")
        << QByteArray("CUT_\rDIRS=0\nPASS_\rLEN=3\r0\n") << true << false << "30" << 2 << false
        << "000000000000" << QByteArray();
    // Reading stops at byte 0x1A. CHARSET=0 before it selects entry 0, while ONLY_DOMAIN=0 after
    // it leaves the box ticked.
    QTest::newRow("nothing after the end-of-file byte")
        << QByteArray("CHARSET=0\r\n\x1a"
                      "ONLY_DOMAIN=0\r\n")
        << true << true << "12" << 0 << false << "" << QByteArray();
    // A zero byte follows every character, so no key is recognised and all defaults hold.
    QTest::newRow("a UTF-16 file matches nothing")
        << QByteArray(reinterpret_cast<const char*>(kUtf16Line), sizeof kUtf16Line - 2) << true
        << true << "12" << 2 << false << "" << QByteArray();
    // 999 bytes of x run into CHARSET=1 with no line break, yet that tail is still matched and
    // entry 1 is selected.
    QTest::newRow("the second piece of a long line counts")
        << QByteArray(999, 'x') + "CHARSET=1\r\n"
        << true << true << "12" << 1 << false << "" << QByteArray();
}

void SettingsWindowTest::fileIsAppliedToTheControls() {
    QFETCH(QByteArray, file);
    QFETCH(bool, onlyDomain);
    QFETCH(bool, cutDirs);
    QFETCH(QString, length);
    QFETCH(int, charset);
    QFETCH(bool, showKeys);
    QFETCH(QString, password);
    QFETCH(QByteArray, written);
    // Written before the form is built, because the form has applied the file by the time its
    // constructor returns.
    WriteSettingsFile(file);
    {
        CountingForm form;
        QCOMPARE(form.CheckBox1->isChecked(), onlyDomain);
        QCOMPARE(form.CheckBox2->isChecked(), cutDirs);
        QCOMPARE(form.Edit12->text(), length);
        QCOMPARE(form.ComboBox1->currentIndex(), charset);
        QCOMPARE(form.CheckBox3->isChecked(), showKeys);
        // The key field's echo mode follows the show-keys box: plain text when ticked, masked
        // otherwise.
        QCOMPARE(form.Edit2->echoMode(), showKeys ? QLineEdit::Normal : QLineEdit::Password);
        QCOMPARE(form.Edit3->text(), password);
    }
    if (!written.isEmpty())
        QCOMPARE(ReadSettingsFile(), written);
}

void SettingsWindowTest::linesTakeEffectInFileOrder() {
    // The regeneration that unticking an option runs uses the length read before it.
    WriteSettingsFile("PASS_LEN=30\r\nONLY_DOMAIN=0\r\nPASS_LEN=5\r\n");
    CountingForm form;
    // The text has 30 characters because ONLY_DOMAIN=0 regenerated while the length was 30. The
    // later PASS_LEN=5 changed the field to "5" without regenerating.
    QCOMPARE(form.Edit3->text(), QString(30, QLatin1Char('0')));
    QCOMPARE(form.Edit12->text(), QStringLiteral("5"));
}

void SettingsWindowTest::everyOptionSurvivesARestart() {
    {
        CountingForm form;
        // Every option is moved off its default, so both the rewritten file and the second form
        // show that each value came through.
        form.CheckBox1->setChecked(false);
        form.CheckBox2->setChecked(false);
        form.Edit12->setText(QStringLiteral("30"));
        form.ComboBox1->setCurrentIndex(0);
        form.CheckBox3->setChecked(true);
        form.ComboBox2->setCurrentIndex(6);
        form.ComboBox2Change(&form);
    }
    // Written in the same fixed order as the defaults, with the scheme stored as its list index 6.
    QCOMPARE(ReadSettingsFile(), QByteArray("ONLY_DOMAIN=0\r\nCUT_DIRS=0\r\nPASS_LEN=30\r\n"
                                            "CHARSET=0\r\nSHOW_KEYS=1\r\nCOLOR_SCHEME=6\r\n"));
    // A second form, built from the file just written, must come back with every changed value.
    CountingForm form;
    QVERIFY(!form.CheckBox1->isChecked());
    QVERIFY(!form.CheckBox2->isChecked());
    QCOMPARE(form.Edit12->text(), QStringLiteral("30"));
    QCOMPARE(form.ComboBox1->currentIndex(), 0);
    QVERIFY(form.CheckBox3->isChecked());
    QCOMPARE(form.ComboBox2->currentText(), QStringLiteral("Ruby Graphite"));

    // The length is stored as the field holds it, characters above U+00FF as "?".
    form.Edit12->setText(QStringLiteral("1ж"));
    // Writes the file on demand, while the form is still open.
    form.Writeini1Click(&form);
    QVERIFY(ReadSettingsFile().contains("\r\nPASS_LEN=1?\r\n"));
}

void SettingsWindowTest::schemeFromTheFileIsInForceBeforeTheFirstShow() {
    const QColor cyan = WindowColourOf(QStringLiteral("Cyan Night"));
    const QColor amethyst = WindowColourOf(QStringLiteral("Amethyst Kamri"));
    // If both schemes had the same window colour, the last comparison could not tell them apart.
    QVERIFY(cyan != amethyst);
    WriteSettingsFile("COLOR_SCHEME=2\r\n");
    CountingForm form;
    // The form is still hidden, so the colour checked below must already be the file's scheme,
    // applied while the form was built.
    QVERIFY(!form.isVisible());
    QCOMPARE(form.ComboBox2->currentText(), QStringLiteral("Cyan Night"));
    QCOMPARE(QApplication::palette().color(QPalette::Window), cyan);
}

void SettingsWindowTest::schemeOutsideTheListKeepsTheLookSilently() {
    const QColor amethyst = WindowColourOf(QStringLiteral("Amethyst Kamri"));
    // 8 and -1 are both outside the scheme list.
    for (const QByteArray& value : {QByteArray("8"), QByteArray("-1")}) {
        WriteSettingsFile("COLOR_SCHEME=" + value + "\r\n");
        {
            CountingForm form; // an error box here would block the test
            QCOMPARE(form.ComboBox2->currentIndex(), -1);
            QVERIFY(form.ComboBox2->currentText().isEmpty());
            // The look stays the start-up scheme set by main and by cleanup.
            QCOMPARE(QApplication::palette().color(QPalette::Window), amethyst);
        }
        // Whichever out-of-range value was read, the file then records -1.
        QVERIFY(ReadSettingsFile().endsWith("COLOR_SCHEME=-1\r\n"));
    }
    // The defaults button brings the list and the look back together.
    WriteSettingsFile("COLOR_SCHEME=8\r\n");
    CountingForm form;
    // The defaults button's handler selects entry 0 again.
    form.Button7Click(&form);
    QCOMPARE(form.ComboBox2->currentIndex(), 0);
}

void SettingsWindowTest::failedWriteKeepsTheOldFileWhole() {
    // Starts from a complete file, so any damage done by the failed write shows in the final
    // comparison.
    WriteSettingsFile(kDefaultFile);
    CountingForm form;
    form.Edit12->setText(QStringLiteral("99"));

    // A file-size limit makes the write fail part way, as a full disk would.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file-size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write call fails instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // 20 bytes is well below the 80 the file needs, so the write stops partway.
    tiny.rlim_cur = 20;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    form.Writeini1Click(&form);
    // The limit and the handler are restored before any check, so a failing comparison cannot
    // leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // The old file is unchanged byte for byte, not cut short at 20 bytes.
    QCOMPARE(ReadSettingsFile(), kDefaultFile);
    // Hidden files are listed too, so any temporary file left by the failed write would show up
    // next to the settings file.
    const QStringList leftovers =
        QDir(QCoreApplication::applicationDirPath())
            .entryList({QStringLiteral("Duzadiz.ini*")}, QDir::Files | QDir::Hidden);
    QCOMPARE(leftovers, QStringList{QStringLiteral("Duzadiz.ini")});
}

void SettingsWindowTest::unwritableFolderUsesTheUserFile() {
    const QString own = qEnvironmentVariable("XDG_CONFIG_HOME") + "/duzadiz/Duzadiz.ini";
    QVERIFY(own.startsWith('/'));
    // Removed first, so whatever is read later can only come from this test's write.
    QFile::remove(own);
    CountingForm form;
    const QString saved = ProgramDir;
    // A folder that does not exist makes writing beside the program fail.
    ProgramDir = QStringLiteral("/nonexistent/duzadiz-folder");
    form.CheckBox1->setChecked(false);
    form.Writeini1Click(&form); // nothing shown; the user's own file takes the options
    // Ticked again, so that only a read from the user's own file can untick it.
    form.CheckBox1->setChecked(true);
    form.Readini1Click(&form);
    // Restored before the checks, so a failing check still leaves later tests with the real
    // folder.
    ProgramDir = saved;
    QVERIFY(!form.CheckBox1->isChecked());
    QVERIFY(duzadiz::test::ReadFile(own).startsWith("ONLY_DOMAIN=0\r\n"));
    QVERIFY(QFile::remove(own));
}

// A FIFO would hold the start-up for ever, a device be read without end or replaced by a
// regular file when run as root. Each is made in a folder of the test's own.
void SettingsWindowTest::specialFileIsNeitherReadNorReplaced() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("fifo")));
    const QByteArray null = QFile::encodeName(dir.filePath(QStringLiteral("null")));
    QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
    QList<QByteArray> targets{fifo};
    // Making a character device needs privilege, so that target is tested only where mknod
    // succeeds.
    if (mknod(null.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        targets.append(null);
    for (const QByteArray& target : targets) {
        duzadiz::test::RemoveSettingsFile();
        // The settings path becomes a symbolic link to the special file. Each round first removes
        // any earlier link.
        QVERIFY(QFile::link(QFile::decodeName(target), duzadiz::test::SettingsFilePath()));
        {
            CountingForm form;
            // The defaults are in force, so the target was not read as settings.
            QVERIFY(form.CheckBox1->isChecked());
            QCOMPARE(form.Edit12->text(), QStringLiteral("12"));
        }
        struct stat info {};
        QCOMPARE(stat(target.constData(), &info), 0);
        // The target keeps its file type, so it was not replaced by a regular file.
        QCOMPARE(info.st_mode & S_IFMT, target == fifo ? mode_t{S_IFIFO} : mode_t{S_IFCHR});
        // The link itself is also still in place at the settings path.
        QVERIFY(QFileInfo(duzadiz::test::SettingsFilePath()).isSymLink());
    }
}

void SettingsWindowTest::defaultsResetInOrderWithoutRegenerating() {
    CountingForm form;
    form.Edit2->setText(QStringLiteral("key"));
    form.Edit12->setText(QStringLiteral("30"));
    // Key_Up moves the alphabet list from its default entry 2 to entry 1.
    QTest::keyClick(form.ComboBox1, Qt::Key_Up); // the user picks entry 1
    const QString before = form.Edit3->text();
    // The length and alphabet changes left a 30-character password in slot 1.
    QCOMPARE(before.size(), 30);

    // Only the lengths and lists change: nothing regenerates.
    form.regenerations = 0;
    // A real mouse click, so the handler is reached through the button's own signal.
    QTest::mouseClick(form.Button7, Qt::LeftButton);
    QCOMPARE(form.regenerations, 0);
    QCOMPARE(form.Edit12->text(), QStringLiteral("12"));
    // The list is back at entry 2 and the length at 12, yet slot 1 keeps its old 30 characters.
    QCOMPARE(form.ComboBox1->currentIndex(), 2);
    QCOMPARE(form.Edit3->text(), before);

    // An option switched back on regenerates before the length is reset.
    form.Edit12->setText(QStringLiteral("30"));
    // Turned off here, so that the defaults button turns it back on, and that regenerates.
    form.CheckBox1->setChecked(false);
    // Show keys is turned on, so the reset can be seen to mask the key field again.
    form.CheckBox3->setChecked(true);
    form.Edit1->setText(QStringLiteral("site.example"));
    form.regenerations = 0;
    form.Button7Click(&form);
    QVERIFY(form.CheckBox1->isChecked());
    QVERIFY(!form.CheckBox3->isChecked());
    QCOMPARE(form.Edit2->echoMode(), QLineEdit::Password);
    // Exactly one regeneration, caused by the option being ticked back on.
    QCOMPARE(form.regenerations, 1);
    // That regeneration used the length of 30 still in the field. Only after it does the field
    // return to 12.
    QCOMPARE(form.Edit3->text().size(), 30);
    QCOMPARE(form.Edit12->text(), QStringLiteral("12"));
}

DUZADIZ_WINDOW_TEST_MAIN(SettingsWindowTest)
#include "SettingsWindowTest.moc"
