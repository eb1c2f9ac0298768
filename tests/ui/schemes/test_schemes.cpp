/*
 * Tests the colour-scheme switcher from StyleManager: loading scheme files from resource folders,
 * switching by name, reporting unknown names and broken files, and whether each scheme keeps
 * fixed-size controls readable. Each test builds real widgets, applies a scheme with TrySetStyle,
 * grabs the window into an image and measures it. InkIn finds a region's background and its
 * farthest-contrast pixel, and Contrast turns two colours into a ratio from 1 to 21. The
 * application style is set once to a Fusion proxy, and init reloads the standard scheme folder
 * before every test, so a test that loads a test folder leaves nothing behind.
 */
#include "StandInWindows.h"
#include "ui/schemes/StyleManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using namespace duzadiz;

namespace {

// The eight names SchemeNames must return, in that exact order; SchemeRows also turns each into
// one data row, so the per-scheme tests run once per entry.
const QStringList kNames{"Amethyst Kamri",  "Aqua Light Slate",   "Cyan Night",
                         "Golden Graphite", "Iceberg Classico",   "Metropolis UI Green",
                         "Ruby Graphite",   "Smokey Quartz Kamri"};

// Every window and measurement uses this one font, so the height and width checks against
// QFontMetrics compare like with like.
const QFont kWindowFont(QStringLiteral("Tahoma"), 8);

// Like the program's base style: Fusion, masking keys with "*".
class MaskingStyle : public QProxyStyle {
public:
    // Wraps the Fusion style so schemes are applied over the same base the checks below expect;
    // appliesEverySchemeToEveryWindow verifies the masking hint survives each switch.
    MaskingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        // Only the password-character hint is changed; every other hint falls through to Fusion
        // unchanged.
        if (hint == SH_LineEdit_PasswordCharacter) {
            return '*';
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// Closes any modal message box that appears while it lives, and remembers what it showed.
class MessageBoxCatcher : public QObject {
public:
    // A modal box runs its own nested event loop, so the 10 ms timer still fires while TrySetStyle
    // is blocked inside it; each tick looks for a message box as the active modal widget and does
    // nothing otherwise.
    MessageBoxCatcher() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            // Records the box's text and buttons before closing it, since they are gone once it
            // closes; the first button is clicked, or the box rejected when it has none, which
            // lets the blocked call return.
            ++shown;
            text = box->text();
            buttons = box->buttons().size();
            standardButtons = box->standardButtons();
            box->buttons().isEmpty() ? box->reject() : box->buttons().front()->click();
        });
        timer_.start(10);
    }

    // How many boxes were caught; unknownNameKeepsTheScheme expects 0 when the dialog is off and
    // exactly 1 when it is on.
    int shown = 0;
    QString text;
    qsizetype buttons = 0;
    QMessageBox::StandardButtons standardButtons;

private:
    QTimer timer_;
};

// Counts the events a restyle sends to a widget.
class RestyleCounter : public QObject {
public:
    // Installs itself as an event filter on the widget, so only events sent to that one widget are
    // counted.
    explicit RestyleCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    // Counts style, palette and polish events, the ones a scheme switch causes; returning false
    // lets each event reach the widget as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::Polish:
            ++count;
            break;
        default:
            break;
        }
        return false;
    }
};

// Relative luminance from 0 to 1: each sRGB channel is scaled to 0..1 and linearised (small values
// divided by 12.92, larger ones by the 2.4 power curve), then weighted; the weights add up to 1,
// so white gives 1 and black 0.
double Luminance(QColor c) {
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// Ratio of the lighter luminance to the darker, each plus 0.05, so it never divides by zero; white
// on black gives 1.05 / 0.05 = 21, any colour against itself gives 1.
double Contrast(QColor a, QColor b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What `region` shows: its most common colour (the background) and the pixel farthest from
// it (the ink of text or an arrow).
struct Ink {
    // The colour covering the most pixels of the region.
    QColor background;
    // The pixel colour with the highest contrast to the background; equal to the background when
    // the region is one colour.
    QColor ink;
    double contrast() const { return Contrast(background, ink); }
};

// Tallies every pixel of the region, clipped to the image; alpha is forced to opaque, so pixels
// differing only in alpha count as one colour. An empty region yields black for both colours, so
// its contrast is 1 and any threshold above 1 fails.
Ink InkIn(const QImage& image, const QRect& region) {
    QHash<QRgb, int> counts;
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            ++counts[image.pixel(x, y) | 0xff000000u];
        }
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // Strictly greater, so among equally common colours the first one met in the hash's
        // iteration order wins.
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    // Ink starts as the background (contrast 1) and is replaced only by a strictly higher-contrast
    // colour, so a single stray dark pixel on a light field is enough to count as ink.
    Ink found{QColor(background), QColor(background)};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (Contrast(found.background, QColor(it.key())) > found.contrast()) {
            found.ink = QColor(it.key());
        }
    }
    return found;
}

// How well the ink in `region` stands out from its background.
double InkContrast(const QImage& image, const QRect& region) {
    // A region of plain background returns 1, below every threshold the tests use.
    return InkIn(image, region).contrast();
}

// The band a line edit draws its text line in.
QRect TextBand(QLineEdit* edit, int left, int width) {
    // The cursor rectangle gives the height of the text line; one pixel is trimmed top and bottom
    // to stay off the frame, e.g. a cursor at top 4, height 14 becomes a band at y 5, height 12,
    // spanning the caller's horizontal range.
    const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return QRect(left, cursor.top() + 1, width, cursor.height() - 2);
}

QString Who(const QString& scheme, const char* what, double contrast) {
    // Failure message naming the scheme, the checked element and the measured ratio, e.g. "Cyan
    // Night, label: contrast 2.8".
    return QStringLiteral("%1, %2: contrast %3").arg(scheme, QLatin1String(what)).arg(contrast);
}

} // namespace

// Qt Test object: each private slot runs as a test case, `_data` slots supply rows to the slot of
// the same name, and init runs before each case.
class TestSchemes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The proxy style is handed to the application once for the whole run; scheme switches are
        // expected to keep it as the base.
        QApplication::setStyle(new MaskingStyle);
        // Menu animation and fading are turned off so a grab of the popped-up menu in
        // textAndMarksStandOut shows the finished menu rather than a transition frame.
        QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
        QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
    }

    // Restores the standard scheme folder before every case, undoing the test folders that
    // schemeFileFormat and loadFailures switch to.
    void init() { detail::ReloadSchemesFrom(QStringLiteral(":/schemes")); }

    void loadsTheEightSchemesInListOrder() { QCOMPARE(SchemeNames(), kNames); }

    // Any warning whose text mentions a style sheet (with or without the space, any case) fails
    // the test, so a scheme whose sheet Qt cannot parse is caught here.
    void appliesEverySchemeToEveryWindow() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("style ?sheet"),
                                                QRegularExpression::CaseInsensitiveOption));
        QWidget shown;
        shown.setFont(kWindowFont);
        shown.resize(120, 40);
        shown.show();
        // Polished but never shown, to check that a switch restyles windows that get no paint
        // events.
        QDialog hidden;
        auto* hiddenEdit = new QLineEdit(&hidden);
        hiddenEdit->setGeometry(10, 10, 100, 21);
        hidden.resize(120, 40);
        hidden.ensurePolished();

        QSet<QString> sheets;
        QSet<QRgb> windows, highlights;
        for (int i = 0; i < kNames.size(); ++i) {
            // Every other name in other letter case: the lookup ignores it.
            const QString asked = i % 2 ? kNames[i].toUpper() : kNames[i].toLower();
            // The second argument false keeps error dialogs off; a false return means the name was
            // not found.
            QVERIFY2(TrySetStyle(asked, false), qPrintable(asked));
            const QPalette palette = QApplication::palette();
            sheets.insert(qApp->styleSheet());
            windows.insert(palette.color(QPalette::Window).rgb());
            highlights.insert(palette.color(QPalette::Highlight).rgb());

            // A hidden window has the new look before any event is handled...
            QCOMPARE(hidden.palette().color(QPalette::Window), palette.color(QPalette::Window));
            const QImage before = hidden.grab().toImage();
            // (2, 2) is window background; (60, 20) falls inside the line edit placed at 10..109
            // by 10..30, so it must show the Base colour.
            QCOMPARE(before.pixelColor(2, 2), palette.color(QPalette::Window));
            QCOMPARE(before.pixelColor(60, 20), palette.color(QPalette::Base));

            // ...and one built afterwards is built in it.
            QDialog later;
            auto* laterEdit = new QLineEdit(&later);
            laterEdit->setGeometry(10, 10, 100, 21);
            later.resize(120, 40);
            const QImage after = later.grab().toImage();
            QCOMPARE(after.pixelColor(2, 2), palette.color(QPalette::Window));
            QCOMPARE(after.pixelColor(60, 20), palette.color(QPalette::Base));
            QCOMPARE(shown.grab().toImage().pixelColor(2, 2), palette.color(QPalette::Window));
            // The base style still masks the keys.
            QCOMPARE(laterEdit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                   laterEdit),
                     int('*'));
        }
        // Each scheme must differ from every other in sheet, window colour and highlight colour;
        // equal sizes with kNames mean no two collided.
        QCOMPARE(sheets.size(), kNames.size());
        QCOMPARE(windows.size(), kNames.size());
        QCOMPARE(highlights.size(), kNames.size());
    }

    void askingForTheActiveSchemeAgainDoesNothing() {
        QWidget shown;
        shown.show();
        QWidget hidden;
        hidden.ensurePolished();
        QVERIFY(TrySetStyle(QStringLiteral("Cyan Night"), false));
        // Flushes the events from the first switch before the counters exist, so only events
        // caused by the repeat calls are counted.
        QApplication::processEvents();
        const QString sheet = qApp->styleSheet();
        RestyleCounter shownEvents(&shown);
        RestyleCounter hiddenEvents(&hidden);

        QVERIFY(TrySetStyle(QStringLiteral("Cyan Night"), false));
        // A different letter case and the error-dialog flag still count as the active scheme: no
        // events, no sheet change.
        QVERIFY(TrySetStyle(QStringLiteral("CYAN night"), true));
        QApplication::processEvents();
        QCOMPARE(shownEvents.count, 0);
        QCOMPARE(hiddenEvents.count, 0);
        QCOMPARE(qApp->styleSheet(), sheet);

        // The counters do see a real switch.
        QVERIFY(TrySetStyle(QStringLiteral("Ruby Graphite"), false));
        QApplication::processEvents();
        QVERIFY(shownEvents.count > 0);
        QVERIFY(hiddenEvents.count > 0);
    }

    void unknownNameKeepsTheScheme_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("showErrorDialog");
        // The lookup ignores only letter case: leading, trailing, missing or doubled spaces, an
        // empty name and a non-Latin name must all be rejected. With two dialog settings each,
        // this makes 16 rows.
        const QStringList names{"",          "Nothing",     " Cyan Night", "Cyan Night ",
                                "CyanNight", "Cyan  Night", "CYANNIGHT",   "Аметист"};
        for (const QString& name : names) {
            for (bool show : {false, true}) {
                QTest::addRow("'%s' %s", qPrintable(name), show ? "shown" : "silent")
                    << name << show;
            }
        }
    }

    void unknownNameKeepsTheScheme() {
        QFETCH(QString, name);
        QFETCH(bool, showErrorDialog);
        // A known scheme is set first so the test can show a rejected name changes neither sheet
        // nor palette.
        QVERIFY(TrySetStyle(QStringLiteral("Golden Graphite"), false));
        const QString sheet = qApp->styleSheet();
        const QPalette palette = QApplication::palette();

        // Created before the call so its timer is already running when the modal box opens.
        MessageBoxCatcher catcher;
        QVERIFY(!TrySetStyle(name, showErrorDialog));
        QCOMPARE(qApp->styleSheet(), sheet);
        QCOMPARE(QApplication::palette(), palette);
        if (!showErrorDialog) {
            QCOMPARE(catcher.shown, 0);
            return;
        }
        // The call returned only after the box was closed.
        QCOMPARE(catcher.shown, 1);
        QCOMPARE(catcher.text, QStringLiteral("Style '%1' not found").arg(name));
        QCOMPARE(catcher.buttons, 1);
        QCOMPARE(catcher.standardButtons, QMessageBox::StandardButtons(QMessageBox::Close));
    }

    void schemeFileFormat() {
        // A test folder with three scheme files, used to check parsing.
        detail::ReloadSchemesFrom(QStringLiteral(":/testschemes/format"));
        // By order, ties by file name; CR LF lines, a byte order mark and blanks are fine.
        QCOMPARE(SchemeNames(), (QStringList{"One", "Three", "Two"}));

        // The name is matched case-insensitively, so "one" selects "One".
        QVERIFY(TrySetStyle(QStringLiteral("one"), false));
        const QPalette palette = QApplication::palette();
        // A single window colour fills all three colour groups, while text has a separate disabled
        // value.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(palette.color(group, QPalette::Window), QColor(0x102030));
        }
        QCOMPARE(palette.color(QPalette::Active, QPalette::Text), QColor(0xe0e0e0));
        QCOMPARE(palette.color(QPalette::Inactive, QPalette::Text), QColor(0xe0e0e0));
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text), QColor(0x808080));
        // The sheet part of the file reaches the application, while header lines such as the name
        // key do not.
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("QLineEdit { border")));
        QVERIFY(!qApp->styleSheet().contains(QStringLiteral("name:")));
        QVERIFY(TrySetStyle(QStringLiteral("Three"), false));
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(Qt::white));
    }

    void loadFailures_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        // One folder per broken file. The folder path is the lower-case form of the row name, and
        // the expected message carries the name as written here.
        const char* const broken[] = {"NOHEADER",  "TEXTBEFORE", "UNTERMINATED", "NONAME",
                                      "EMPTYNAME", "NOORDER",    "BADORDER",     "NOWINDOW",
                                      "BADLINE",   "UNKNOWNKEY", "BADGROUP",     "BADCOLOUR",
                                      "DUPKEY",    "EMPTYSHEET", "BADUTF8"};
        for (const char* name : broken) {
            QTest::newRow(name)
                << QStringLiteral(":/testschemes/%1").arg(QString::fromLatin1(name).toLower())
                << QStringLiteral("Unable to load style '%1'").arg(name);
        }
        // The first file (by file name) keeps a name; a later one that repeats it, in any
        // letter case, fails.
        QTest::newRow("two share a name") << ":/testschemes/twins"
                                          << "Unable to load style 'BETA'";
        // With more than one broken file the message switches to the plural and lists the names
        // separated by commas.
        QTest::newRow("several") << ":/testschemes/several"
                                 << "Unable to load styles: BETA, NONAME";
    }

    void loadFailures() {
        QFETCH(QString, folder);
        QFETCH(QString, message);
        // The scheme set before loading the broken folder, whose sheet must stay in place after
        // every failure.
        QVERIFY(TrySetStyle(QStringLiteral("Amethyst Kamri"), false));
        const QString sheet = qApp->styleSheet();

        detail::ReloadSchemesFrom(folder);
        // Returns the StyleLoadError text when the call throws it, and nothing when the call
        // returns; any other exception is not caught and fails the test.
        auto thrown = [](const std::function<void()>& call) -> std::optional<QString> {
            try {
                call();
            } catch (const StyleLoadError& error) {
                return QString::fromUtf8(error.what());
            }
            return std::nullopt;
        };
        // The error comes as an exception whether or not the dialog flag is set, so no message box
        // is shown for load failures.
        QCOMPARE(thrown([] { TrySetStyle(QStringLiteral("Good"), true); }), message);
        // The failure is remembered, not retried.
        QCOMPARE(thrown([] { TrySetStyle(QStringLiteral("Good"), false); }), message);
        // Listing names after a failed load throws the same stored message.
        QCOMPARE(thrown([] { SchemeNames(); }), message);
        QCOMPARE(qApp->styleSheet(), sheet);
    }

    // One row per scheme, named after it.
    void controlsFitTheFixedGeometry_data() { SchemeRows(); }

    void controlsFitTheFixedGeometry() {
        QFETCH(QString, scheme);
        QVERIFY(TrySetStyle(scheme, false));
        QDialog window;
        window.setFont(kWindowFont);
        window.resize(420, 120);
        auto* edit = new QLineEdit(&window);
        // Geometries are fixed in pixels; the test checks each scheme's borders and padding leave
        // room for text at kWindowFont inside them.
        edit->setGeometry(8, 8, 113, 21);
        auto* masked = new QLineEdit(QStringLiteral("secret"), &window);
        masked->setEchoMode(QLineEdit::Password);
        masked->setGeometry(130, 8, 113, 21);
        auto* combo = new QComboBox(&window);
        combo->addItem(QStringLiteral("Цифры, латиница и знаки"));
        combo->setGeometry(250, 8, 145, 21);
        auto* copy = new QPushButton(QStringLiteral("Копировать"), &window);
        copy->setGeometry(8, 40, 75, 25);
        auto* clear = new QPushButton(QStringLiteral("Очистить поля"), &window);
        clear->setGeometry(90, 40, 109, 25);
        auto* defaults = new QPushButton(QStringLiteral("Исходные настройки"), &window);
        defaults->setGeometry(205, 40, 140, 25);
        auto* check = new QCheckBox(QStringLiteral("Показать ключи"), &window);
        check->setGeometry(8, 75, 118, 17);
        window.show();
        // The window must be active for setFocus below to give buttons real focus.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        const QFontMetrics fm(kWindowFont);
        for (QLineEdit* field : {edit, masked}) {
            QStyleOptionFrame option;
            // initFrom copies the widget's current state (including focus), so the rectangle is
            // the one the style would use for painting now.
            option.initFrom(field);
            const QRect text =
                field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
            QVERIFY2(text.height() >= fm.height(), qPrintable(scheme));
        }
        QStyleOptionComboBox comboOption;
        comboOption.initFrom(combo);
        const QRect comboText = combo->style()->subControlRect(QStyle::CC_ComboBox, &comboOption,
                                                               QStyle::SC_ComboBoxEditField, combo);
        QVERIFY2(comboText.height() >= fm.height(), qPrintable(scheme));

        // A focused button draws a heavier frame in some schemes: its caption must still fit.
        for (bool focused : {false, true}) {
            for (QPushButton* button : {copy, clear, defaults}) {
                // The second pass gives each button focus before measuring, so a thicker focus
                // frame that eats into the content area is caught.
                if (focused) {
                    button->setFocus();
                    QVERIFY(button->hasFocus());
                }
                QStyleOptionButton option;
                option.initFrom(button);
                const QRect text =
                    button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                QVERIFY2(text.height() >= fm.height(), qPrintable(scheme + button->text()));
                QVERIFY2(text.width() >= fm.horizontalAdvance(button->text()),
                         qPrintable(scheme + button->text()));
            }
        }

        QStyleOptionButton checkOption;
        checkOption.initFrom(check);
        const QRect indicator =
            check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &checkOption, check);
        // The indicator must lie fully inside the check box's 118 by 17 box.
        QVERIFY2(QRect(0, 0, 118, 17).contains(indicator), qPrintable(scheme));
    }

    void textAndMarksStandOut_data() { SchemeRows(); }

    // Builds one window holding each control in normal, disabled, read-only, selected, pressed,
    // default and hovered states, grabs it once, and measures each region's contrast against the
    // thresholds.
    void textAndMarksStandOut() {
        QFETCH(QString, scheme);
        QVERIFY(TrySetStyle(scheme, false));
        // The same repeated character is drawn in every text region, so each region holds plenty
        // of ink pixels.
        const QString ink = QStringLiteral("ШШШШШШШШШШШШШШШШ");

        QDialog window;
        window.setFont(kWindowFont);
        window.resize(420, 300);
        auto edit = [&](int left, int top, const QString& text) {
            auto* e = new QLineEdit(text, &window);
            e->setGeometry(left, top, 113, 21);
            return e;
        };
        QLineEdit* normal = edit(8, 8, ink);
        QLineEdit* disabled = edit(130, 8, ink);
        disabled->setEnabled(false);
        QLineEdit* readOnly = edit(260, 8, ink);
        readOnly->setReadOnly(true);
        QLineEdit* placeholder = edit(8, 36, QString());
        placeholder->setPlaceholderText(ink);
        QLineEdit* selected = edit(130, 36, ink);
        selected->selectAll();
        auto combo = [&](int left, int top) {
            auto* c = new QComboBox(&window);
            c->addItem(ink);
            c->setGeometry(left, top, 145, 21);
            return c;
        };
        QComboBox* list = combo(8, 64);
        QComboBox* disabledList = combo(160, 64);
        disabledList->setEnabled(false);
        auto button = [&](int left, int top) {
            auto* b = new QPushButton(QStringLiteral("ШШШШШШШ"), &window);
            b->setGeometry(left, top, 75, 25);
            return b;
        };
        QPushButton* plain = button(8, 92);
        QPushButton* disabledButton = button(88, 92);
        disabledButton->setEnabled(false);
        QPushButton* pressed = button(168, 92);
        pressed->setDown(true);
        QPushButton* byDefault = button(248, 92);
        byDefault->setDefault(true);
        QPushButton* hovered = button(328, 92);
        // Sets the attribute without moving the mouse, so the style paints the hover look.
        hovered->setAttribute(Qt::WA_UnderMouse);
        auto label = [&](int left, int top, const char* name) {
            auto* l = new QLabel(ink, &window);
            l->setObjectName(QLatin1String(name));
            l->setGeometry(left, top, 100, 13);
            return l;
        };
        QLabel* text = label(8, 124, "");
        QLabel* disabledText = label(116, 124, "");
        disabledText->setEnabled(false);
        auto* check = new QCheckBox(ink, &window);
        check->setGeometry(8, 144, 118, 17);
        check->setChecked(true);
        auto* disabledCheck = new QCheckBox(ink, &window);
        disabledCheck->setGeometry(130, 144, 118, 17);
        disabledCheck->setChecked(true);
        disabledCheck->setEnabled(false);
        auto* group = new QGroupBox(ink, &window);
        group->setGeometry(8, 168, 200, 40);
        auto* memo = new QPlainTextEdit(ink, &window);
        memo->setObjectName(QStringLiteral("Memo1"));
        memo->setReadOnly(true);
        memo->setGeometry(216, 168, 140, 40);
        auto* spinner = new QWidget(&window);
        spinner->setObjectName(QStringLiteral("UpDown1"));
        spinner->setGeometry(370, 168, 16, 21);
        auto* up = new QToolButton(spinner);
        up->setObjectName(QStringLiteral("upDownUp"));
        up->setArrowType(Qt::UpArrow);
        up->setGeometry(0, 0, 16, 11);
        auto* down = new QToolButton(spinner);
        down->setObjectName(QStringLiteral("upDownDown"));
        down->setArrowType(Qt::DownArrow);
        down->setGeometry(0, 11, 16, 10);
        down->setEnabled(false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = window.grab().toImage();

        // Maps a widget-local rectangle into window coordinates, the space of the grabbed image;
        // e.g. inner(up, 3, 2) turns the up button's (0, 0, 16, 11) into (3, 2, 10, 7), which the
        // spinner at (370, 168) moves to (373, 170, 10, 7).
        auto in = [](QWidget* w, const QRect& r) {
            return r.translated(w->mapTo(w->window(), QPoint()));
        };
        // A 60-pixel-wide band starting 6 pixels in, on the line edit's text line.
        auto band = [&](QLineEdit* e) { return in(e, TextBand(e, 6, 60)); };
        // Shrinks a widget's rectangle by dx on each side and dy on top and bottom, leaving out
        // its border.
        auto inner = [&](QWidget* w, int dx, int dy) {
            return in(w, w->rect().adjusted(dx, dy, -dx, -dy));
        };
        auto indicator = [&](QCheckBox* c) {
            QStyleOptionButton option;
            option.initFrom(c);
            const QRect r = c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, c);
            // One pixel is trimmed off each side so the indicator's outer frame does not count as
            // the check mark.
            return in(c, r.adjusted(1, 1, -1, -1));
        };
        auto checkText = [&](QCheckBox* c) {
            QStyleOptionButton option;
            option.initFrom(c);
            return in(c, c->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, c));
        };
        QStyleOptionComboBox comboOption;
        comboOption.initFrom(list);
        const QRect arrow = list->style()->subControlRect(QStyle::CC_ComboBox, &comboOption,
                                                          QStyle::SC_ComboBoxArrow, list);
        // Fixed area where the combo box's current item text is expected, relative to the combo
        // box.
        const QRect listText(5, 4, 80, 13);

        // Text needs 4.5:1; disabled text, placeholders and drawn marks 3:1.
        struct Case {
            const char* what;
            QRect region;
            double minimum;
        };
        const Case cases[] = {
            {"text field", band(normal), 4.5},
            {"disabled text field", band(disabled), 3.0},
            {"read-only text field", band(readOnly), 4.5},
            {"placeholder", band(placeholder), 3.0},
            {"selected text", band(selected), 4.5},
            {"drop-down list", in(list, listText), 4.5},
            {"disabled drop-down list", in(disabledList, listText), 3.0},
            {"drop-down arrow", in(list, arrow), 3.0},
            {"button", inner(plain, 4, 5), 4.5},
            {"disabled button", inner(disabledButton, 4, 5), 3.0},
            {"pressed button", inner(pressed, 4, 5), 4.5},
            {"default button", inner(byDefault, 4, 5), 4.5},
            {"hovered button", inner(hovered, 4, 5), 4.5},
            {"label", inner(text, 0, 0), 4.5},
            {"disabled label", inner(disabledText, 0, 0), 3.0},
            {"check box caption", checkText(check), 4.5},
            {"disabled check box caption", checkText(disabledCheck), 3.0},
            {"check mark", indicator(check), 3.0},
            {"disabled check mark", indicator(disabledCheck), 3.0},
            {"group box title", in(group, QRect(12, 0, 60, 13)), 4.5},
            {"memo", in(memo, QRect(4, 4, 100, 13)), 4.5},
            {"spinner arrow", inner(up, 3, 2), 3.0},
            {"disabled spinner arrow", inner(down, 3, 2), 3.0},
        };
        for (const Case& c : cases) {
            // Fails with the scheme, element and ratio in the message.
            const double contrast = InkContrast(image, c.region);
            QVERIFY2(contrast >= c.minimum, qPrintable(Who(scheme, c.what, contrast)));
        }

        QMenu menu;
        menu.setFont(kWindowFont);
        QAction* active = menu.addAction(ink);
        QAction* idle = menu.addAction(ink);
        menu.addSeparator();
        QAction* off = menu.addAction(ink);
        off->setEnabled(false);
        // The menu is popped up, not run modally, so the test keeps control while it is on screen.
        menu.popup(QPoint(0, 0));
        // Makes the first item the highlighted one, so its contrast is measured against the
        // highlight colour.
        menu.setActiveAction(active);
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QImage menuImage = menu.grab().toImage();
        auto item = [&](QAction* action) {
            // Shrinks each item's rectangle by 4 and 3 pixels to stay clear of the item's edges.
            return InkIn(menuImage, menu.actionGeometry(action).adjusted(4, 3, -4, -3));
        };
        const double activeContrast = item(active).contrast();
        QVERIFY2(activeContrast >= 4.5, qPrintable(Who(scheme, "menu item", activeContrast)));
        const double offContrast = item(off).contrast();
        QVERIFY2(offContrast >= 3.0, qPrintable(Who(scheme, "disabled menu item", offContrast)));

        // Besides staying readable, disabled text must look off at a glance: its colour at
        // least 2.5:1 away from the enabled text of the same kind of control.
        struct Pair {
            const char* what;
            Ink enabled;
            Ink disabled;
        };
        auto pair = [&](const char* what, const QRect& enabled, const QRect& disabled) {
            return Pair{what, InkIn(image, enabled), InkIn(image, disabled)};
        };
        const Pair pairs[] = {
            pair("text field", band(normal), band(disabled)),
            pair("drop-down list", in(list, listText), in(disabledList, listText)),
            pair("button", inner(plain, 4, 5), inner(disabledButton, 4, 5)),
            pair("label", inner(text, 0, 0), inner(disabledText, 0, 0)),
            pair("check box caption", checkText(check), checkText(disabledCheck)),
            {"menu item", item(idle), item(off)},
        };
        for (const Pair& p : pairs) {
            // Compares the two ink colours directly, not each against its background, so a
            // disabled colour close to the enabled one fails even when both are readable.
            const double apart = Contrast(p.enabled.ink, p.disabled.ink);
            QVERIFY2(apart >= 2.5,
                     qPrintable(Who(scheme, p.what, apart) + QStringLiteral(" to disabled")));
        }
    }

    // The About box's link: 4.5:1 against its background like any text, and 3:1 against the
    // text around it, so that colour alone tells it apart.
    void linkStandsApart_data() { SchemeRows(); }

    void linkStandsApart() {
        QFETCH(QString, scheme);
        QVERIFY(TrySetStyle(scheme, false));
        // A window supplied by the testing helpers that holds labels with the object names looked
        // up below.
        const std::unique_ptr<QDialog> about = testing::BuildAboutStandIn();
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about.get()));
        const QImage image = about->grab().toImage();
        auto ink = [&](const char* name) {
            auto* label = about->findChild<QLabel*>(QLatin1String(name));
            // Measures the whole label, mapped from its own position into the dialog image.
            return InkIn(image, QRect(label->mapTo(about.get(), QPoint()), label->size()));
        };
        const Ink link = ink("Comments");
        QVERIFY2(link.contrast() >= 4.5, qPrintable(Who(scheme, "link", link.contrast())));
        for (const char* name : {"ProductName", "Version", "Copyright"}) {
            const Ink body = ink(name);
            QVERIFY2(body.contrast() >= 4.5, qPrintable(Who(scheme, name, body.contrast())));
            // The link and each body label must be measured on the same background for the ink
            // comparison to make sense.
            QCOMPARE(body.background, link.background);
            const double apart = Contrast(body.ink, link.ink);
            QVERIFY2(apart >= 3.0,
                     qPrintable(Who(scheme, name, apart) + QStringLiteral(" to link")));
        }
    }

    // The focused control wears a ring of its own: wider than any border (the ring's second
    // row is still ring where a hovered control shows its inside), in another colour than
    // hover, and standing out from the control's face.
    void focusStandsApartFromHover_data() { SchemeRows(); }

    // For each control kind two copies are laid out side by side: one focused, one hovered, then
    // the window is grabbed and single pixels compared.
    void focusStandsApartFromHover() {
        QFETCH(QString, scheme);
        QVERIFY(TrySetStyle(scheme, false));
        struct Kind {
            const char* what;
            std::function<QWidget*(QWidget*)> make;
            QSize size;
        };
        const Kind kinds[] = {
            {"text field",
             [](QWidget* p) { return new QLineEdit(QStringLiteral("Ш"), p); },
             {113, 21}},
            {"drop-down list",
             [](QWidget* p) {
                 auto* c = new QComboBox(p);
                 c->addItem(QStringLiteral("Ш"));
                 return c;
             },
             {145, 21}},
            {"button",
             [](QWidget* p) { return new QPushButton(QStringLiteral("Ш"), p); },
             {75, 25}},
            {"check box",
             [](QWidget* p) { return new QCheckBox(QStringLiteral("Ш"), p); },
             {118, 17}},
        };
        for (const Kind& kind : kinds) {
            QDialog window;
            window.setFont(kWindowFont);
            window.resize(320, 40);
            QWidget* focused = kind.make(&window);
            focused->setGeometry(QRect(QPoint(8, 8), kind.size));
            QWidget* hovered = kind.make(&window);
            hovered->setGeometry(QRect(QPoint(160, 8), kind.size));
            hovered->setAttribute(Qt::WA_UnderMouse);
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            focused->setFocus();
            // Focus arrives through the event loop, so this waits for it instead of checking once.
            QTRY_VERIFY(focused->hasFocus());
            const QImage image = window.grab().toImage();

            // The sample column is the frame's horizontal centre; for a check box the frame is its
            // indicator, since that is what carries the ring.
            QRect frame(QPoint(), kind.size);
            if (auto* check = qobject_cast<QCheckBox*>(focused)) {
                QStyleOptionButton option;
                option.initFrom(check);
                frame =
                    check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
            }
            // Reads the pixel dy rows below the frame top in widget w; for a 75 by 25 button at
            // (8, 8), dy 0 is image point (45, 8).
            auto at = [&](QWidget* w, int dy) {
                return image.pixelColor(
                    w->mapTo(&window, QPoint(frame.center().x(), frame.top() + dy)));
            };
            const QColor ring = at(focused, 1);
            const QString who = scheme + QStringLiteral(", ") + QLatin1String(kind.what);
            // Rows 0 and 1 share a colour on the focused control, so the ring is at least two
            // pixels thick.
            QVERIFY2(ring == at(focused, 0), qPrintable(who + QStringLiteral(": ring width")));
            // On the hovered control row 1 must be different from the ring, meaning hover does not
            // draw that thick a border in the same colour.
            QVERIFY2(ring != at(hovered, 1),
                     qPrintable(who + QStringLiteral(": hover draws the ring's width")));
            const double fromHover = Contrast(ring, at(hovered, 0));
            QVERIFY2(fromHover >= 1.5, qPrintable(Who(who, "focus against hover", fromHover)));
            // Row 3 is taken as the control's face, inside the ring.
            const double fromFace = Contrast(ring, at(focused, 3));
            QVERIFY2(fromFace >= 3.0, qPrintable(Who(who, "focus ring", fromFace)));
        }
    }

private:
    // Shared `_data` body: adds a "scheme" column and one row per name in kNames, with the row
    // named after the scheme so failures show which scheme broke.
    static void SchemeRows() {
        QTest::addColumn<QString>("scheme");
        for (const QString& name : kNames) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }
};

// Generates main, which creates the QApplication the widget tests need and runs every slot of
// TestSchemes.
QTEST_MAIN(TestSchemes)
#include "test_schemes.moc"
