// The program's start and end as a whole: the order of the start-up, the exit codes, the
// error box, the ways a run can end, and minimising to the notification area.

#include "ui/Startup.h"

#include "tests/ui/FileSupport.h"
#include "ui/AboutBox.h"
#include "ui/ErrorBox.h"
#include "ui/TrayIcon.h"
#include "ui/Unit1.h"
#include "ui/schemes/StyleManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <functional>
#include <stdexcept>

namespace {

using duzadiz::test::ReadFile;
using duzadiz::test::SettingsFilePath;
using duzadiz::test::WriteFile;

// Answers every modal message box that comes up: records what it showed and presses its
// button, the way a user would.
class BoxCatcher : public QObject {
public:
    // One snapshot per answered box, taken before its button is pressed. mainWindowExisted shows
    // whether the box came up before the main window was built. watchedVisible shows whether the
    // watched widget was on the screen while the box was up, and it stays false when no widget is
    // watched.
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        bool mainWindowExisted;
        bool watchedVisible;
    };

    // The timer polls every 10 ms instead of waiting on a signal, because a modal box blocks in
    // its own event loop. Timers still fire inside that loop, so the box can be found and answered
    // while the code that opened it is still waiting.
    explicit BoxCatcher(QWidget* watched = nullptr) : m_watched(watched) {
        connect(&m_timer, &QTimer::timeout, this, &BoxCatcher::Poll);
        m_timer.start(10);
    }

    QList<Seen> seen;

private:
    // Only a visible QMessageBox with at least one button is handled, so other modal windows such
    // as the About box are left alone. Pressing the first button is what lets the blocked caller
    // go on. If that press does not close the box, the next poll records the same box again.
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->buttons().isEmpty())
            return;
        seen.append({box->windowTitle(), box->text(), box->icon(), Form1 != nullptr,
                     m_watched && m_watched->isVisible()});
        box->buttons().constFirst()->click();
    }

    QTimer m_timer;
    QWidget* m_watched;
};

// Runs `onShow` when the main window gets its first show event, before it reaches the screen.
class FirstShow : public QObject {
public:
    // The filter is installed on the application, so it also sees objects created later inside
    // RunProgram, including the main window. The destructor removes it so that later tests are not
    // affected.
    explicit FirstShow(std::function<void(TForm1&)> onShow) : m_onShow(std::move(onShow)) {
        qApp->installEventFilter(this);
    }
    ~FirstShow() override { qApp->removeEventFilter(this); }

    bool happened = false;

protected:
    // Show events also reach child widgets and other windows, so the cast picks out only a TForm1.
    // `happened` keeps onShow to a single call even if the window is shown again. Returning false
    // lets the show go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!happened && event->type() == QEvent::Show) {
            if (auto* form = qobject_cast<TForm1*>(watched)) {
                happened = true;
                m_onShow(*form);
            }
        }
        return false;
    }

private:
    std::function<void(TForm1&)> m_onShow;
};

// The program's run, ended by force after `limitMs` so that a hang fails instead of blocking.
struct RunResult {
    int exitCode;
    bool timedOut;
};

// The watchdog ends the program's event loop with code 0, so only `timedOut` tells a hang apart
// from a normal exit with code 0. The watchdog lives on this stack frame, so it stops when the run
// returns.
RunResult RunProgramWithin(int limitMs) {
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(0);
    });
    watchdog.start(limitMs);
    const int code = duzadiz::RunProgram(*qobject_cast<QApplication*>(qApp));
    return {code, timedOut};
}

struct SignalDisposition {
    int signal;
    void (*handler)(int);
};

// Passing nullptr as the new action makes sigaction report each handler without changing it. The
// test takes these readings before and after a run to check that the run put the three handlers
// back.
QList<SignalDisposition> CurrentDispositions() {
    QList<SignalDisposition> list;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction now = {};
        sigaction(sig, nullptr, &now);
        list.append({sig, now.sa_handler});
    }
    return list;
}

// A notification area the test controls. It records, for each request, whether the window
// was visible at that moment: the icon and the window must never be on the screen together.
class FakeTray : public duzadiz::TrayIcon {
public:
    // Working shows the icon. Absent reports that there is no notification area. Refusing throws
    // when asked to show the icon, as a platform that cannot create one would.
    enum class Kind { Working, Absent, Refusing };

    FakeTray(Kind kind, QWidget* window)
        : duzadiz::TrayIcon(QIcon(), window), m_kind(kind), m_window(window) {}

    bool available() const override { return m_kind != Kind::Absent; }
    // The request is recorded before the throw, so a refused request still appears in `requests`.
    // `m_visible` changes only when nothing was thrown.
    void setVisible(bool visible) override {
        requests.append({visible, m_window->isVisible()});
        if (visible && m_kind == Kind::Refusing)
            throw std::runtime_error("Cannot Create System Shell Notification Icon");
        m_visible = visible;
    }
    bool isVisible() const override { return m_visible; }

    struct Request {
        bool visible;
        bool windowVisibleThen;
    };
    QList<Request> requests;

private:
    Kind m_kind;
    QWidget* m_window;
    bool m_visible = false;
};

// OR-ing the flag in keeps any other state bits the window already had.
void Minimise(QWidget& window) {
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
}

// Names the modal window that is open at the moment the run is made to end.
enum class OpenModal { None, AboutBox, ErrorBox };

// A scheme that declares only "Only Scheme", so the scheme the program starts with cannot be found
// among the loaded ones.
const char kSchemeHeaderOnly[] = "/*\nname: Only Scheme\norder: 0\nWindow: #336699\n*/\n"
                                 "QLineEdit { color: #000000; }\n";

} // namespace

// Registered so that QTest can carry the value in a data column.
Q_DECLARE_METATYPE(OpenModal)

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void applicationTitle_data();
    void applicationTitle();
    void errorBoxText_data();
    void errorBoxText();

    void settingsAreInForceAtFirstShow_data();
    void settingsAreInForceAtFirstShow();
    void everyEndWritesTheSettings_data();
    void everyEndWritesTheSettings();
    void brokenSchemesEndTheStartupWithCodeOne();
    void missingStartupSchemeIsReportedAndStartupGoesOn();
    void aboutBoxBelongsToTheMainWindow();

    void minimiseSwapsWindowForIcon();
    void withoutNotificationAreaNothingIsHidden();
    void refusedIconIsReportedAndWindowComesBack();

private:
    QString m_startDir;
};

// The current folder is saved because some tests move it to a temporary folder. The settings file
// is removed so each test starts without one. The schemes are reloaded from ":/schemes" because
// some tests load them from a temporary folder instead.
void StartupTest::init() {
    m_startDir = QDir::currentPath();
    QFile::remove(SettingsFilePath());
    duzadiz::detail::ReloadSchemesFrom(QStringLiteral(":/schemes"));
}

// The two checks fail the test if a run left the main window or the About box behind, which would
// otherwise leak into the next test.
void StartupTest::cleanup() {
    QDir::setCurrent(m_startDir);
    QFile::remove(SettingsFilePath());
    QCOMPARE(Form1, nullptr);
    QCOMPARE(AboutBox, nullptr);
}

// The rows show the rule: take the name after the last slash, cut it at its first full stop, keep
// its first letter and lower the rest. For example, "MyGen.Beta.exe" becomes "MyGen" and then
// "Mygen", while "duzadiz" keeps its small first letter. A name that starts with a full stop, like
// ".hidden", gives an empty title, and a full stop in a folder name, as in "v1.2", is ignored.
void StartupTest::applicationTitle_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/opt/tools/Duzadiz.exe"
                           << "Duzadiz";
    QTest::newRow("cut at the first full stop") << "MyGen.Beta.exe"
                                                << "Mygen";
    QTest::newRow("upper-case extension") << "C:/Tools/Generator.EXE"
                                          << "Generator";
    QTest::newRow("no extension") << "/usr/bin/duzadiz"
                                  << "duzadiz";
    QTest::newRow("one letter") << "/x"
                                << "x";
    QTest::newRow("dot first") << "/home/u/.hidden"
                               << "";
    QTest::newRow("folder with a dot") << "/opt/v1.2/Tool"
                                       << "Tool";
    QTest::newRow("non-Latin") << "/opt/ГЕНЕРАТОР.bin"
                               << "Генератор";
}

void StartupTest::applicationTitle() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(duzadiz::ApplicationTitle(path), title);
}

// A full stop is added only when the last character's code lies above '.'. Quote (0x27) and hyphen
// (0x2D) lie below it and get none, slash (0x2F) lies above and gets one, and a text that already
// ends in '.' is left as it is. Empty text stays empty.
void StartupTest::errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Cannot Create System Shell Notification Icon"
                            << "Cannot Create System Shell Notification Icon.";
    QTest::newRow("full stop already") << "Done."
                                       << "Done.";
    QTest::newRow("quote sorts before the full stop") << "Unable to load style 'X'"
                                                      << "Unable to load style 'X'";
    QTest::newRow("hyphen sorts before") << "a-"
                                         << "a-";
    QTest::newRow("slash sorts after") << "a/"
                                       << "a/.";
    QTest::newRow("digit") << "code 7"
                           << "code 7.";
    QTest::newRow("non-Latin letter") << "Ошибка"
                                      << "Ошибка.";
    QTest::newRow("empty") << ""
                           << "";
}

void StartupTest::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(duzadiz::ErrorBoxText(message), shown);
}

// A null QByteArray means that no settings file is written at all (see the isNull check), which
// differs from writing an empty file.
void StartupTest::settingsAreInForceAtFirstShow_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("keysShown");
    QTest::newRow("no settings file") << QByteArray() << "Amethyst Kamri" << false;
    QTest::newRow("Cyan Night, keys shown")
        << QByteArray("COLOR_SCHEME=2\r\nSHOW_KEYS=1\r\n") << "Cyan Night" << true;
}

void StartupTest::settingsAreInForceAtFirstShow() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, scheme);
    QFETCH(bool, keysShown);

    if (!settings.isNull())
        WriteFile(SettingsFilePath(), settings);
    // The settings file lies beside the program, whatever the current folder.
    QTemporaryDir elsewhere;
    // Moving the current folder to a temporary one proves that the program finds its settings file
    // by the program's own folder.
    QVERIFY(elsewhere.isValid());
    QVERIFY(QDir::setCurrent(elsewhere.path()));

    // Values are captured inside the callback and checked after the run, because a failed check
    // inside the lambda would only return from the lambda, not end the test.
    struct {
        QString styleSheet;
        QString listedScheme;
        QLineEdit::EchoMode keyMode = QLineEdit::Normal;
        bool isForm1 = false;
        bool aboutHidden = false;
        QString programDir;
        QColor addressBack;
    } atShow;
    FirstShow firstShow([&](TForm1& form) {
        atShow.styleSheet = qApp->styleSheet();
        atShow.listedScheme = form.ComboBox2->currentText();
        atShow.keyMode = form.Edit2->echoMode();
        atShow.isForm1 = Form1 == &form;
        atShow.aboutHidden = AboutBox && !AboutBox->isVisible();
        atShow.programDir = ProgramDir;
        // The widget is rendered off the screen, and its centre pixel shows the colour the field
        // is actually painted with.
        const QImage address = form.Edit1->grab().toImage();
        atShow.addressBack = address.pixelColor(address.rect().center());
        // The close is deferred to the next pass of the event loop, so the show finishes before
        // the window closes and the run ends with code 0.
        QTimer::singleShot(0, &form, &QWidget::close);
    });

    const RunResult run = RunProgramWithin(10000);
    QVERIFY(!run.timedOut);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(firstShow.happened);

    QVERIFY(atShow.isForm1);
    QVERIFY(atShow.aboutHidden);
    QCOMPARE(atShow.programDir, QCoreApplication::applicationDirPath());
    QCOMPARE(atShow.listedScheme, scheme);
    QCOMPARE(atShow.keyMode, keysShown ? QLineEdit::Normal : QLineEdit::Password);
    QVERIFY(!atShow.styleSheet.isEmpty());
    // Applying the expected scheme again afterwards gives the reference style sheet and palette to
    // compare with what was in force at the first show.
    QVERIFY(duzadiz::TrySetStyle(scheme, false));
    QCOMPARE(atShow.styleSheet, qApp->styleSheet());
    // Drawn in that scheme too, not only holding its sheet.
    QCOMPARE(atShow.addressBack, QApplication::palette().color(QPalette::Base));

    QVERIFY(QFile::exists(SettingsFilePath()));
    // Together with the check above, this shows the file was written beside the program and not in
    // the current folder.
    QVERIFY(!QFile::exists(QDir(elsewhere.path()).filePath(QStringLiteral("Duzadiz.ini"))));
}

// Each way a run can end must leave the main window to write what its controls hold, also
// while a modal window runs a loop of its own.
void StartupTest::everyEndWritesTheSettings_data() {
    // A value of 0 means no signal is raised. A true `quitEvent` posts a Quit event to the
    // application, as the end of a session would.
    QTest::addColumn<int>("signal"); // 0: no signal
    QTest::addColumn<bool>("quitEvent");
    QTest::addColumn<OpenModal>("modal");
    QTest::newRow("main window closed") << 0 << false << OpenModal::None;
    QTest::newRow("SIGTERM") << SIGTERM << false << OpenModal::None;
    QTest::newRow("SIGINT") << SIGINT << false << OpenModal::None;
    QTest::newRow("SIGHUP") << SIGHUP << false << OpenModal::None;
    QTest::newRow("session ends the application") << 0 << true << OpenModal::None;
    QTest::newRow("SIGTERM, About box open") << SIGTERM << false << OpenModal::AboutBox;
    QTest::newRow("SIGTERM, error box open") << SIGTERM << false << OpenModal::ErrorBox;
}

void StartupTest::everyEndWritesTheSettings() {
    QFETCH(int, signal);
    QFETCH(bool, quitEvent);
    QFETCH(OpenModal, modal);
    // Taken before the run, so the end of the test can check that every handler is back.
    const QList<SignalDisposition> before = CurrentDispositions();

    OpenModal modalAtEnd = OpenModal::None;
    FirstShow firstShow([&](TForm1& shown) {
        TForm1* form = &shown;
        // The lambda first records which modal window is active, which proves the end came while
        // that window's loop was running. It then changes three controls away from their defaults,
        // so the written file shows their current values. Last, it ends the run in the row's way;
        // std::raise delivers the signal to this process.
        const auto changeAndEnd = [form, &modalAtEnd, signal, quitEvent] {
            QWidget* open = QApplication::activeModalWidget();
            modalAtEnd = qobject_cast<TAboutBox*>(open)     ? OpenModal::AboutBox
                         : qobject_cast<QMessageBox*>(open) ? OpenModal::ErrorBox
                                                            : OpenModal::None;
            form->CheckBox1->setChecked(false);
            form->Edit12->setText(QStringLiteral("30"));
            form->ComboBox2->setCurrentIndex(6);
            if (signal != 0)
                std::raise(signal);
            else if (quitEvent)
                QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
            else
                form->close();
        };
        // The second timer fires inside the modal window's own loop.
        if (modal == OpenModal::AboutBox)
            QTimer::singleShot(0, form, [form] { form->Button8->click(); });
        else if (modal == OpenModal::ErrorBox)
            QTimer::singleShot(0, form, [] { duzadiz::ShowErrorBox(QStringLiteral("Test")); });
        // The opener is queued at 0 ms and this timer at 50 ms, so the modal window is already
        // running its loop when changeAndEnd fires. Without a modal window, both can run at 0 ms.
        QTimer::singleShot(modal == OpenModal::None ? 0 : 50, form, changeAndEnd);
    });

    const RunResult run = RunProgramWithin(10000);
    QVERIFY(!run.timedOut);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(modalAtEnd, modal);
    // PASS_LEN=30 comes from Edit12 and COLOR_SCHEME=6 from the combo index. The keys appear in
    // this order, each line ending in CR LF.
    QCOMPARE(ReadFile(SettingsFilePath()),
             QByteArray("ONLY_DOMAIN=0\r\nCUT_DIRS=1\r\nPASS_LEN=30\r\n"
                        "CHARSET=2\r\nSHOW_KEYS=0\r\nCOLOR_SCHEME=6\r\n"));

    // Each signal handler must be the same after the run as before it; a mismatch reports the
    // signal number.
    const QList<SignalDisposition> after = CurrentDispositions();
    for (int i = 0; i < before.size(); ++i)
        QVERIFY2(after[i].handler == before[i].handler,
                 qPrintable(QString::number(after[i].signal)));
}

// The only scheme is a file with a rule but no header comment. The box names it by its base name,
// 'BROKEN', and the start-up stops with code 1 before any main window is built.
void StartupTest::brokenSchemesEndTheStartupWithCodeOne() {
    QTemporaryDir schemes;
    QVERIFY(schemes.isValid());
    WriteFile(QDir(schemes.path()).filePath(QStringLiteral("BROKEN.qss")),
              "QLineEdit { color: #000000; }\n");
    duzadiz::detail::ReloadSchemesFrom(schemes.path());
    // Untouched afterwards: no main window was built, so none wrote it.
    const QByteArray kept("PASS_LEN=30\r\n");
    WriteFile(SettingsFilePath(), kept);

    BoxCatcher boxes;
    // The callback does nothing; only `happened` matters, and it must stay false.
    FirstShow firstShow([](TForm1&) {});
    const RunResult run = RunProgramWithin(10000);
    QVERIFY(!run.timedOut);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!firstShow.happened);

    QCOMPARE(boxes.seen.size(), 1);
    const BoxCatcher::Seen& box = boxes.seen.front();
    QCOMPARE(box.text, QStringLiteral("Unable to load style 'BROKEN'"));
    // The title follows the ApplicationTitle rule: first letter kept, the rest lowered.
    QCOMPARE(box.title, QStringLiteral("Startuptest"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(!box.mainWindowExisted);
    QCOMPARE(ReadFile(SettingsFilePath()), kept);
}

// Only "Only Scheme" is loaded, so the scheme the program starts with is missing. The box reports
// it before the main window exists, and the start-up goes on to a normal exit with code 0.
void StartupTest::missingStartupSchemeIsReportedAndStartupGoesOn() {
    QTemporaryDir schemes;
    QVERIFY(schemes.isValid());
    WriteFile(QDir(schemes.path()).filePath(QStringLiteral("ONLY.qss")), kSchemeHeaderOnly);
    duzadiz::detail::ReloadSchemesFrom(schemes.path());

    BoxCatcher boxes;
    FirstShow firstShow([](TForm1& form) { QTimer::singleShot(0, &form, &QWidget::close); });
    const RunResult run = RunProgramWithin(10000);
    QVERIFY(!run.timedOut);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(firstShow.happened);

    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.front().text, QStringLiteral("Style 'Amethyst Kamri' not found"));
    QVERIFY(!boxes.seen.front().mainWindowExisted);
}

// The About box must not show up as a second program on the taskbar.
void StartupTest::aboutBoxBelongsToTheMainWindow() {
    // These flags are set inside the timers and checked after the run, for the same reason as
    // atShow above.
    bool aboutShown = false;
    bool transientForMainWindow = false;
    bool aboutModal = false;
    FirstShow firstShow([&](TForm1& shown) {
        TForm1* form = &shown;
        QTimer::singleShot(0, form, [form] { form->Button8->click(); });
        // This timer fires inside the About box's own loop, 50 ms after the click opened it. A
        // transient parent equal to the main window's handle is what keeps the box from getting a
        // taskbar entry of its own. accept() ends the box's loop so that the close can end the
        // run.
        QTimer::singleShot(50, form, [&, form] {
            if (AboutBox && AboutBox->isVisible()) {
                aboutShown = true;
                transientForMainWindow =
                    AboutBox->windowHandle()->transientParent() == form->windowHandle();
                aboutModal = AboutBox->isModal();
                AboutBox->accept();
            }
            form->close();
        });
    });
    const RunResult run = RunProgramWithin(10000);
    QVERIFY(!run.timedOut);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(aboutShown);
    QVERIFY(transientForMainWindow);
    QVERIFY(aboutModal);
}

// The fake icon replaces CTrayIcon1, and its clicked signal is routed to the form's click handler,
// so emitting clicked stands for a click on the icon.
void StartupTest::minimiseSwapsWindowForIcon() {
    TForm1 form;
    auto* tray = new FakeTray(FakeTray::Kind::Working, &form);
    form.CTrayIcon1 = tray;
    connect(tray, &duzadiz::TrayIcon::clicked, &form, [&form] { form.CTrayIcon1Click(&form); });
    BoxCatcher boxes;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!tray->isVisible());

    // The cycle repeats: the icon comes back on every minimise.
    for (int round = 0; round < 2; ++round) {
        tray->requests.clear();
        Minimise(form);
        // QTRY_VERIFY retries until the hide has happened, since the minimise reaches the window
        // through events.
        QTRY_VERIFY(!form.isVisible());
        QVERIFY(tray->isVisible());
        QVERIFY(form.windowState() & Qt::WindowMinimized);

        emit tray->clicked();
        QVERIFY(form.isVisible());
        QVERIFY(!(form.windowState() & Qt::WindowMinimized));
        QVERIFY(!tray->isVisible());

        // Each round makes exactly two requests. The icon is shown only after the window is
        // hidden, and it is hidden while the window is still not visible, so the two are never on
        // the screen together.
        QCOMPARE(tray->requests.size(), 2);
        QVERIFY(tray->requests[0].visible && !tray->requests[0].windowVisibleThen);
        QVERIFY(!tray->requests[1].visible && !tray->requests[1].windowVisibleThen);
    }
    QVERIFY(boxes.seen.isEmpty());
}

// With no notification area, minimising must not hide the window, ask anything of the icon or show
// a box.
void StartupTest::withoutNotificationAreaNothingIsHidden() {
    TForm1 form;
    auto* tray = new FakeTray(FakeTray::Kind::Absent, &form);
    form.CTrayIcon1 = tray;
    BoxCatcher boxes;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    Minimise(form);
    // A fixed wait, because the check is that nothing happens; there is no change for QTRY to wait
    // for.
    QTest::qWait(100);
    QVERIFY(form.isVisible());
    QVERIFY(tray->requests.isEmpty());
    QVERIFY(boxes.seen.isEmpty());
}

// The icon is refused, so the error text gets its full stop from ErrorBoxText. The window is still
// hidden while the box is up, and it comes back restored afterwards.
void StartupTest::refusedIconIsReportedAndWindowComesBack() {
    TForm1 form;
    auto* tray = new FakeTray(FakeTray::Kind::Refusing, &form);
    form.CTrayIcon1 = tray;
    BoxCatcher boxes(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    Minimise(form);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.front().text,
             QStringLiteral("Cannot Create System Shell Notification Icon."));
    QCOMPARE(boxes.seen.front().title, QStringLiteral("Startuptest"));
    QCOMPARE(boxes.seen.front().icon, QMessageBox::Critical);
    QVERIFY(!boxes.seen.front().watchedVisible);

    QTRY_VERIFY(form.isVisible());
    QVERIFY(!(form.windowState() & Qt::WindowMinimized));
    QVERIFY(!tray->isVisible());
}

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
