// The About box and the three links to the maker's pages.
#include "TestSupport.h"
#include "ui/AboutBox.h"
#include "ui/Links.h"
#include "ui/Placement.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWindow>

using duzadiz::test::CountingForm;

// Stands in for the browser: records every address the program asks to open.
class OpenedPages : public QObject {
    Q_OBJECT

public:
    // Registers this object as the handler for https addresses, so QDesktopServices calls the slot
    // named "open" instead of starting a browser. The destructor removes the handler again.
    OpenedPages() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~OpenedPages() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QStringList pages;

public slots:
    void open(const QUrl& url) { pages << url.toString(); }
};

class AboutAndLinksTest : public QObject {
    Q_OBJECT

private slots:
    // Removing the settings file before and after each test keeps one test's saved settings out of
    // the next.
    void init() { duzadiz::test::RemoveSettingsFile(); }
    void cleanup() { duzadiz::test::RemoveSettingsFile(); }

    void picturesAndTextOpenTheirPages();
    void tabbingIntoTheTextOpensNothing();
    void aboutBoxClosesOnlyByItsButtonOrFrame();
    void aboutBoxComesBackWhereItWasClosed();
    void aboutLinkOpensTheProductPage();
    void openBoxLeavesTheTrayIconClickable();
    void frameIsCentredInTheWorkArea_data();
    void frameIsCentredInTheWorkArea();
};

// Counts the left presses a window receives.
class PressCounter : public QObject {
public:
    int presses = 0;

protected:
    // Returns false so that the window still receives every press it counts.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};

// The expected order follows the actions: a click on Image1 gives the shop page, then a click and
// a drag on the memo give the help page twice. The right click and the release outside add
// nothing, so exactly three pages are opened.
void AboutAndLinksTest::picturesAndTextOpenTheirPages() {
    OpenedPages opened;
    CountingForm form;
    duzadiz::test::ShowActive(form);
    QTest::mouseClick(form.Image1, Qt::LeftButton);
    QTest::mouseClick(form.Memo1->viewport(), Qt::LeftButton);
    // A drag that selects text in the memo is a click all the same.
    QTest::mousePress(form.Memo1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(form.Memo1->viewport(), QPoint(60, 30));
    QTest::mouseRelease(form.Memo1->viewport(), Qt::LeftButton, {}, QPoint(60, 30));
    QVERIFY(form.Memo1->textCursor().hasSelection());
    // Right clicks, and releases outside the control, are not clicks.
    QTest::mouseClick(form.Image1, Qt::RightButton);
    QTest::mousePress(form.Image1, Qt::LeftButton, {}, QPoint(5, 5));
    // The press starts on Image1, but the release point lies far to its right.
    QTest::mouseRelease(form.Image1, Qt::LeftButton, {}, QPoint(500, 5));

    const QString shop = QString::fromUtf8(duzadiz::links::kShopPage);
    const QString help = QString::fromUtf8(duzadiz::links::kHelpPage);
    QCOMPARE(opened.pages, (QStringList{shop, help, help}));
    QVERIFY(shop.startsWith(QStringLiteral("https://")));
}

// Focus that arrives by Tab must not count as a click on the memo.
void AboutAndLinksTest::tabbingIntoTheTextOpensNothing() {
    OpenedPages opened;
    CountingForm form;
    duzadiz::test::ShowActive(form);
    form.Button8->setFocus();
    QTest::keyClick(form.Button8, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.Memo1);
    QVERIFY(opened.pages.isEmpty());
}

// Escape must leave the box open, and Return on the focused OK button must close it as Accepted.
void AboutAndLinksTest::aboutBoxClosesOnlyByItsButtonOrFrame() {
    TAboutBox about;
    bool stayedOpenOnEscape = false;
    bool okHasFocus = false;
    // Record only: a failed check in here would leave the dialog open.
    QTimer::singleShot(0, &about, [&] {
        QTest::keyClick(&about, Qt::Key_Escape);
        stayedOpenOnEscape = about.isVisible();
        okHasFocus = about.focusWidget() == about.OKButton;
        QTest::keyClick(about.OKButton, Qt::Key_Return);
        if (about.isVisible())
            about.done(-1); // Enter did not close it
    });
    const int result = about.exec();
    QVERIFY(stayedOpenOnEscape);
    QVERIFY(okHasFocus);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(about.size(), QSize(298, 213));
    QCOMPARE(about.windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(about.Version->text(), QStringLiteral("Версия 1.1"));
    QVERIFY(about.ProductName->font().bold());
    QVERIFY(!(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

// The same dialog is shown twice. The move made during the first showing must still hold at the
// second, and the second showing is closed by close(), as by its frame.
void AboutAndLinksTest::aboutBoxComesBackWhereItWasClosed() {
    TAboutBox about;
    QPoint firstPlace;
    QTimer::singleShot(0, &about, [&] {
        firstPlace = about.pos();
        about.move(about.pos() + QPoint(40, 30));
        about.OKButton->click();
    });
    about.exec();
    QPoint secondPlace;
    QTimer::singleShot(0, &about, [&] {
        secondPlace = about.pos();
        about.close();
    });
    about.exec();
    QCOMPARE(secondPlace, firstPlace + QPoint(40, 30));
}

// Of the three clicks, only the one on Comments opens a page, the product page. ProductName and
// ProgramIcon open nothing.
void AboutAndLinksTest::aboutLinkOpensTheProductPage() {
    OpenedPages opened;
    TAboutBox about;
    QTimer::singleShot(0, &about, [&] {
        QTest::mouseClick(about.Comments, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseClick(about.ProductName, Qt::LeftButton);
        QTest::mouseClick(about.ProgramIcon, Qt::LeftButton);
        about.accept();
    });
    about.exec();
    QCOMPARE(opened.pages, QStringList{QString::fromUtf8(duzadiz::links::kProductPage)});
    QCOMPARE(about.Comments->text(), QString::fromUtf8(duzadiz::links::kSiteText));
    QCOMPARE(about.Comments->cursor().shape(), Qt::PointingHandCursor);
}

void AboutAndLinksTest::openBoxLeavesTheTrayIconClickable() {
    CountingForm form;
    TAboutBox about(&form);
    // The global is set so that the form's code finds this box, and it is reset once the box's
    // loop returns, before `about` is destroyed.
    AboutBox = &about;
    duzadiz::test::ShowActive(form);
    // The notification-area icon is a window of its own with no owner, like this one.
    QWidget icon;
    icon.resize(24, 24);
    PressCounter counter;
    icon.installEventFilter(&counter);
    icon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&icon));

    bool iconTookTheClick = false;
    bool backWithTheBoxOnTop = false;
    // Record only: a failed check in here would leave the dialog open.
    QTimer::singleShot(0, &about, [&] {
        // The click goes to a separate window that has no owner while the box's modal loop runs;
        // it must still arrive, counted as exactly one press.
        QTest::mouseClick(icon.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        iconTookTheClick = counter.presses == 1;
        // As the minimise leaves it (this platform has no notification area).
        form.hide();
        form.setWindowState(form.windowState() | Qt::WindowMinimized);
        // The form is left as a minimise leaves it, then called back as by an icon click. It must
        // return restored, with the box still visible and still the active modal widget.
        form.CTrayIcon1Click(&form);
        backWithTheBoxOnTop = form.isVisible() && !form.isMinimized() && about.isVisible() &&
                              QApplication::activeModalWidget() == &about;
        about.accept();
    });
    // Opens the box modally; the timer above fires inside its loop.
    form.Button8Click(&form);
    AboutBox = nullptr;
    QVERIFY(iconTookTheClick);
    QVERIFY(backWithTheBoxOnTop);
}

// Worked rows: for the row that fits, x = (1280−580)/2 = 350 and y = (800−480)/2 = 160. Below a
// panel, y = 24 + (776−480)/2 = 172. When the frame is taller than the area, y would be −73 and is
// held at the area's top, 0. When it is wider, x would be 100 + (640−700)/2 = 70 and is held at
// the area's left edge, 100, while y = (480−300)/2 = 90.
void AboutAndLinksTest::frameIsCentredInTheWorkArea_data() {
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("fits") << QSize(580, 480) << QRect(0, 0, 1280, 800) << QPoint(350, 160);
    QTest::newRow("work area below a panel")
        << QSize(580, 480) << QRect(0, 24, 1280, 776) << QPoint(350, 172);
    QTest::newRow("taller than the area: title bar at its top")
        << QSize(1152, 946) << QRect(0, 0, 1280, 800) << QPoint(64, 0);
    QTest::newRow("wider than the area")
        << QSize(700, 300) << QRect(100, 0, 640, 480) << QPoint(100, 90);
}

void AboutAndLinksTest::frameIsCentredInTheWorkArea() {
    QFETCH(QSize, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, place);
    QCOMPARE(duzadiz::CentredFramePosition(frame, area), place);
}

DUZADIZ_WINDOW_TEST_MAIN(AboutAndLinksTest)
#include "AboutAndLinksTest.moc"
