// Minimising on Wayland, where the compositor never reports it and the program cannot bring
// a hidden window back to the front by itself. Run by the Wayland end-to-end test under a
// compositor, with a notification area on the session bus; skipped on other platforms.
#include "TestSupport.h"
#include "ui/TrayIcon.h"

#include <QSystemTrayIcon>

using duzadiz::test::CountingForm;

class WaylandMinimiseTest : public QObject {
    Q_OBJECT

private slots:
    void init() { duzadiz::test::RemoveSettingsFile(); }
    void cleanup() { duzadiz::test::RemoveSettingsFile(); }

    void minimisingNeverHidesTheWindow();
};

void WaylandMinimiseTest::minimisingNeverHidesTheWindow() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        QSKIP("needs a Wayland compositor");
    // Even where a notification area is offered, the window is not swapped for an icon.
    QVERIFY2(QSystemTrayIcon::isSystemTrayAvailable(), "no notification area on the bus");

    CountingForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (int round = 0; round < 2; ++round) {
        // What the title bar's minimise button does.
        form.showMinimized();
        QTest::qWait(300); // the hiding, if any, is queued behind the state change
        QVERIFY(form.isVisible());
        QVERIFY(form.windowHandle()->isVisible());
        QVERIFY(!form.CTrayIcon1->isVisible());
        form.showNormal();
        QVERIFY(form.isVisible());
    }
}

DUZADIZ_WINDOW_TEST_MAIN(WaylandMinimiseTest)
#include "WaylandMinimiseTest.moc"
