// Draws every kind of control the program shows, in each colour scheme, to one PNG per
// scheme, for checking the schemes by eye. Run with QT_QPA_PLATFORM=offscreen:
//   scheme_gallery OUTPUT_FOLDER
// contact_sheet.sh puts the pictures together.

#include "StandInWindows.h"
#include "ui/schemes/StyleManager.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QToolButton>
#include <QToolTip>
#include <cstdio>
#include <memory>

using namespace duzadiz;

namespace {

// Three fixed passes of the event loop let show, polish and paint events, including those posted
// during an earlier pass, run before a grab; nothing waits on a signal.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

template <typename T>
T* Place(QWidget* parent, int left, int top, int width, int height) {
    auto* w = new T(parent);
    w->setGeometry(left, top, width, height);
    return w;
}

// The states the main window only shows now and then: masked, disabled, read-only, selected,
// focused, hovered and pressed controls, and a scroll bar.
std::unique_ptr<QWidget> BuildStates() {
    auto window = std::make_unique<QWidget>();
    QWidget* w = window.get();
    w->setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The fixed size holds the three rows stacked below: fields to y 90, buttons from 94 to 172,
    // text from 178 to 250.
    w->setFixedSize(420, 258);

    auto* fields = Place<QGroupBox>(w, 8, 4, 404, 86);
    fields->setTitle(QStringLiteral("Поля"));
    auto* masked = Place<QLineEdit>(fields, 8, 21, 120, 21);
    masked->setEchoMode(QLineEdit::Password);
    masked->setText(QStringLiteral("секретный ключ"));
    auto* disabled = Place<QLineEdit>(fields, 136, 21, 120, 21);
    disabled->setText(QStringLiteral("Отключено"));
    disabled->setEnabled(false);
    auto* readOnly = Place<QLineEdit>(fields, 264, 21, 130, 21);
    readOnly->setText(QStringLiteral("Только чтение"));
    readOnly->setReadOnly(true);
    auto* selected = Place<QLineEdit>(fields, 8, 52, 120, 21);
    selected->setText(QStringLiteral("выделенный текст"));
    // Selects the first ten characters, so part of the text shows as selected and part as plain.
    selected->setSelection(0, 10);
    auto* placeholder = Place<QLineEdit>(fields, 136, 52, 120, 21);
    placeholder->setPlaceholderText(QStringLiteral("Подсказка в поле"));
    auto* spinnerEdit = Place<QLineEdit>(fields, 264, 52, 26, 21);
    spinnerEdit->setText(QStringLiteral("100"));
    spinnerEdit->setEnabled(false);
    auto* spinner = Place<QWidget>(fields, 290, 52, 16, 21);
    spinner->setObjectName(QStringLiteral("UpDown1"));
    auto* up = Place<QToolButton>(spinner, 0, 0, 16, 11);
    up->setObjectName(QStringLiteral("upDownUp"));
    up->setArrowType(Qt::UpArrow);
    up->setEnabled(false);
    auto* down = Place<QToolButton>(spinner, 0, 11, 16, 10);
    down->setObjectName(QStringLiteral("upDownDown"));
    down->setArrowType(Qt::DownArrow);
    // setDown shows the pressed look with no click; the up arrow beside it shows the disabled one.
    down->setDown(true);
    auto* combo = Place<QComboBox>(fields, 314, 52, 80, 21);
    combo->addItem(QStringLiteral("Нет"));
    combo->setEnabled(false);

    auto* buttons = Place<QGroupBox>(w, 8, 94, 404, 78);
    buttons->setTitle(QStringLiteral("Кнопки и флажки"));
    const QString captions[] = {QStringLiteral("Обычная"), QStringLiteral("По умолчанию"),
                                QStringLiteral("Фокус"),   QStringLiteral("Наведение"),
                                QStringLiteral("Нажата"),  QStringLiteral("Отключена")};
    QPushButton* b[6];
    for (int i = 0; i < 6; ++i) {
        // Six 63-pixel buttons on a 65-pixel step: the last starts at 8 + 5*65 = 333 and ends at
        // 396, inside the 404-pixel box.
        b[i] = Place<QPushButton>(buttons, 8 + i * 65, 20, 63, 25);
        b[i]->setText(captions[i]);
    }
    b[1]->setDefault(true);
    b[2]->setFocus();
    // WA_UnderMouse set by hand gives the hover look with no pointer present.
    b[3]->setAttribute(Qt::WA_UnderMouse);
    b[4]->setDown(true);
    b[5]->setEnabled(false);
    const QString checks[] = {QStringLiteral("Нет"), QStringLiteral("Да"),
                              QStringLiteral("Наведение"), QStringLiteral("Откл."),
                              QStringLiteral("Откл. да")};
    const int checkLeft[] = {8, 64, 118, 218, 290};
    QCheckBox* c[5];
    for (int i = 0; i < 5; ++i) {
        // The third box, with the longest caption, gets 95 pixels instead of 70, ending at 118 +
        // 95 = 213, before the next at 218.
        c[i] = Place<QCheckBox>(buttons, checkLeft[i], 53, i == 2 ? 95 : 70, 17);
        c[i]->setText(checks[i]);
    }
    c[1]->setChecked(true);
    c[2]->setAttribute(Qt::WA_UnderMouse);
    c[3]->setEnabled(false);
    c[4]->setChecked(true);
    c[4]->setEnabled(false);

    auto* text = Place<QPlainTextEdit>(w, 8, 178, 300, 72);
    // No wrapping plus more text than the 300 by 72 box holds makes the scroll bars appear.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setPlainText(QStringLiteral(
        "Съешь же ещё этих мягких французских булок, да выпей чаю. The quick brown fox.\n"
        "Широкая электрификация южных губерний даст мощный толчок подъёму сельского хозяйства.\n"
        "Строка 3\nСтрока 4\nСтрока 5\nСтрока 6\nСтрока 7\nСтрока 8"));
    auto* label = Place<QLabel>(w, 316, 180, 96, 13);
    label->setText(QStringLiteral("Метка"));
    auto* disabledLabel = Place<QLabel>(w, 316, 200, 96, 13);
    disabledLabel->setText(QStringLiteral("Метка отключена"));
    disabledLabel->setEnabled(false);
    return window;
}

QImage Grab(QWidget* w) {
    // Showing first lets the widget be polished and laid out in the current scheme before it is
    // drawn; it stays shown until destroyed.
    w->show();
    Settle();
    return w->grab().toImage();
}

QImage GrabMenu() {
    QMenu menu;
    menu.setFont(QFont(QStringLiteral("Tahoma"), 8));
    menu.addAction(QStringLiteral("Копировать"));
    QAction* paste = menu.addAction(QStringLiteral("Втавить"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("ВЕРХНИЙ РЕГИСТР"));
    menu.addAction(QStringLiteral("нижний регистр"))->setEnabled(false);
    menu.popup(QPoint(40, 40));
    // Set after popup so the grab shows one highlighted row beside a disabled one; the menu is
    // hidden and destroyed on return.
    menu.setActiveAction(paste);
    Settle();
    QImage image = menu.grab().toImage();
    menu.hide();
    return image;
}

QImage GrabToolTip() {
    QToolTip::showText(QPoint(60, 60), QStringLiteral("Подсказка: tooltip"));
    Settle();
    QImage image;
    // The tip has no public widget, so it is found among top-level windows by class name; if none
    // is visible the image stays null and the sheet draws nothing for it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("QTipLabel") && w->isVisible()) {
            image = w->grab().toImage();
        }
    }
    QToolTip::hideText();
    Settle();
    return image;
}

QImage GrabMessageBox() {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Duzadiz"),
                    QStringLiteral("Style 'Nothing' not found"), QMessageBox::Close);
    box.setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Shown and grabbed through Grab instead of run modally, so nothing waits for a click.
    return Grab(&box);
}

QImage GrabOpenList(QWidget* main) {
    auto* combo = main->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    combo->showPopup();
    Settle();
    // The open list is its own top-level window, so the view's window is grabbed, not the combo
    // box.
    QImage image = combo->view()->window()->grab().toImage();
    combo->hidePopup();
    Settle();
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Without fade or animation the tip is not grabbed halfway through appearing.
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    // Checked after QApplication has taken out the Qt options it knows, so those do not count
    // toward the two arguments.
    if (argc != 2) {
        std::fprintf(stderr, "usage: scheme_gallery OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Makes the folder and its parents; a failure here only shows up as a failed save below.
    QDir().mkpath(out.path());

    const QStringList names = SchemeNames();
    for (int index = 0; index < names.size(); ++index) {
        // The scheme is set before the widgets are built, so each is made under it; every scheme
        // gets fresh widgets, deleted at the end of the pass.
        TrySetStyle(names[index], false);
        auto main = testing::BuildMainStandIn();
        auto about = testing::BuildAboutStandIn();
        auto states = BuildStates();

        const QImage mainImage = Grab(main.get());
        const QImage listImage = GrabOpenList(main.get());
        const QImage aboutImage = Grab(about.get());
        const QImage statesImage = Grab(states.get());
        const QImage menuImage = GrabMenu();
        const QImage tipImage = GrabToolTip();
        const QImage boxImage = GrabMessageBox();

        // Grey sheet with the main window and open list on the left from x 8, and the About box,
        // states window, then menu, tip and message box on the right from x 600; at a pixel ratio
        // of 1, bottom is 32 + 213 + 10 + 258 + 10 = 523.
        QImage sheet(1030, 760, QImage::Format_RGB32);
        sheet.fill(QColor(0x80, 0x80, 0x80));
        QPainter p(&sheet);
        QFont titleFont(QStringLiteral("DejaVu Sans"), 12);
        titleFont.setBold(true);
        p.setFont(titleFont);
        p.setPen(Qt::white);
        p.drawText(QRect(8, 4, 1000, 24), Qt::AlignVCenter,
                   QStringLiteral("%1. %2").arg(index).arg(names[index]));
        p.drawImage(8, 32, mainImage);
        p.drawImage(8, 32 + mainImage.height() + 10, listImage);
        p.drawImage(600, 32, aboutImage);
        p.drawImage(600, 32 + aboutImage.height() + 10, statesImage);
        const int bottom = 32 + aboutImage.height() + 10 + statesImage.height() + 10;
        p.drawImage(600, bottom, menuImage);
        p.drawImage(600 + menuImage.width() + 10, bottom, tipImage);
        p.drawImage(600 + menuImage.width() + 10, bottom + tipImage.height() + 10, boxImage);
        p.end();

        // A copy is taken because remove changes its string in place and names is const; a scheme
        // called Cyan Night at index 2 would be saved as 2-CyanNight.png.
        const QString file = out.filePath(
            QStringLiteral("%1-%2.png").arg(index).arg(QString(names[index]).remove(u' ')));
        // The first failed save stops the run with status 1; sheets already written stay.
        if (!sheet.save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
