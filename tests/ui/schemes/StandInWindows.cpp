/*
 * Builds parentless widget trees that copy the object names, kinds and pixel geometry of the main
 * window and the About box, with fixed text and no behaviour beyond the About box's OK button.
 * Every control comes from Place, which makes it a child of the given parent, names it and sets
 * absolute geometry; Text and Button then add a caption. As Qt parents delete their children,
 * handing back the top widget in a unique_ptr frees the whole tree. Images are flat placeholders
 * drawn by Picture.
 */
#include "StandInWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace duzadiz::testing {

namespace {

// No layout is used, so the rectangle is final and relative to parent; the object name is what
// findChild lookups by name match.
template <typename T>
T* Place(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(left, top, width, height);
    return w;
}

QLabel* Text(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
             int height) {
    auto* label = Place<QLabel>(parent, name, left, top, width, height);
    label->setText(text);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, int left, int top,
                    int width) {
    // Every button is 25 pixels high, so callers give only its width.
    auto* button = Place<QPushButton>(parent, name, left, top, width, 25);
    button->setText(text);
    return button;
}

// Fills the colour, then frames and crosses the picture in a shade darkened by a factor of 1.6;
// the last pixel is at size minus one, so a 140 by 170 picture has its frame at x 139 and y 169.
QPixmap Picture(int width, int height, QColor colour) {
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(colour.darker(160));
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.drawLine(0, 0, width - 1, height - 1);
    return pixmap;
}

} // namespace

std::unique_ptr<QWidget> BuildMainStandIn() {
    auto window = std::make_unique<QWidget>();
    QWidget* w = window.get();
    w->setObjectName(QStringLiteral("Form1"));
    w->setWindowTitle(QStringLiteral("Duzadiz"));
    w->setFont(QFont(QStringLiteral("Tahoma"), 8));
    // A fixed size keeps the absolute geometry below from being stretched or cut.
    w->setFixedSize(572, 449);

    auto* image = Place<QLabel>(w, "Image1", 415, 14, 140, 170);
    image->setPixmap(Picture(140, 170, QColor(0x70, 0x90, 0xb0)));

    auto* g1 = Place<QGroupBox>(w, "GroupBox1", 8, 8, 401, 84);
    g1->setTitle(QStringLiteral("URL"));
    Place<QLineEdit>(g1, "Edit1", 8, 21, 377, 21);
    auto* c1 = Place<QCheckBox>(g1, "CheckBox1", 8, 48, 121, 17);
    c1->setText(QStringLiteral("Только домен"));
    c1->setChecked(true);
    auto* c2 = Place<QCheckBox>(g1, "CheckBox2", 135, 48, 145, 17);
    c2->setText(QStringLiteral("Обрезать каталоги"));
    c2->setChecked(true);
    Button(g1, "Button1", QStringLiteral("Вставить"), 310, 47, 75);

    auto* g2 = Place<QGroupBox>(w, "GroupBox2", 8, 98, 401, 60);
    g2->setTitle(QStringLiteral("Настройки"));
    auto* alphabet = Place<QComboBox>(g2, "ComboBox1", 8, 23, 233, 21);
    alphabet->addItems({QStringLiteral("Только цифры"), QStringLiteral("Цифры и латиница"),
                        QStringLiteral("Цифры, латиница и знаки"),
                        QStringLiteral("Цифры, латиница, знаки и кириллица")});
    alphabet->setCurrentIndex(2);
    Text(g2, "Label4", QStringLiteral("Длина пароля"), 259, 26, 71, 13);
    Place<QLineEdit>(g2, "Edit12", 336, 23, 26, 21)->setText(QStringLiteral("12"));
    // A bare widget stands in for a spinner with two stacked tool buttons, 11 plus 10 pixels
    // filling its height of 21, just right of the 26-wide field that ends at x 362.
    auto* spinner = Place<QWidget>(g2, "UpDown1", 362, 23, 16, 21);
    auto* up = Place<QToolButton>(spinner, "upDownUp", 0, 0, 16, 11);
    up->setArrowType(Qt::UpArrow);
    // NoFocus keeps the arrows out of keyboard focus.
    up->setFocusPolicy(Qt::NoFocus);
    auto* down = Place<QToolButton>(spinner, "upDownDown", 0, 11, 16, 10);
    down->setArrowType(Qt::DownArrow);
    down->setFocusPolicy(Qt::NoFocus);

    auto* g3 = Place<QGroupBox>(w, "GroupBox3", 8, 164, 401, 213);
    g3->setTitle(QStringLiteral("Результат"));
    Text(g3, "Label2", QStringLiteral("Ключ"), 8, 21, 28, 13);
    Text(g3, "Label3", QStringLiteral("Пароль"), 135, 21, 37, 13);
    // Parallel tables: one index names the key field, password field and copy button of the same
    // row.
    static const char* const keys[] = {"Edit2", "Edit4", "Edit6", "Edit8", "Edit10"};
    static const char* const passwords[] = {"Edit3", "Edit5", "Edit7", "Edit9", "Edit11"};
    static const char* const copies[] = {"Button2", "Button3", "Button4", "Button5", "Button6"};
    for (int slot = 0; slot < 5; ++slot) {
        // Rows step 27 pixels from 40, so slot 4 is at 148; each button sits 2 pixels higher than
        // its fields so the 25-pixel button centres on the 21-pixel field.
        const int top = 40 + 27 * slot;
        auto* key = Place<QLineEdit>(g3, keys[slot], 8, top, 113, 21);
        key->setEchoMode(QLineEdit::Password);
        Place<QLineEdit>(g3, passwords[slot], 135, top, 169, 21);
        Button(g3, copies[slot], QStringLiteral("Копировать"), 310, top - 2, 75);
    }
    // Below the last row, which ends at 148 plus 21 = 169.
    Place<QCheckBox>(g3, "CheckBox3", 8, 175, 118, 17)->setText(QStringLiteral("Показать ключи"));
    Button(g3, "BitBtn1", QStringLiteral("Очистить поля"), 135, 172, 109);

    auto* g4 = Place<QGroupBox>(w, "GroupBox4", 8, 383, 401, 49);
    g4->setTitle(QStringLiteral("Интерфейс"));
    Text(g4, "Label1", QStringLiteral("Цветовая схема"), 8, 20, 82, 13);
    auto* schemes = Place<QComboBox>(g4, "ComboBox2", 135, 16, 145, 21);
    schemes->addItems({QStringLiteral("Amethyst Kamri"), QStringLiteral("Aqua Light Slate"),
                       QStringLiteral("Cyan Night"), QStringLiteral("Golden Graphite"),
                       QStringLiteral("Iceberg Classico"), QStringLiteral("Metropolis UI Green"),
                       QStringLiteral("Ruby Graphite"), QStringLiteral("Smokey Quartz Kamri")});
    Button(g4, "Button8", QStringLiteral("О программе"), 310, 14, 75);

    auto* memo = Place<QPlainTextEdit>(w, "Memo1", 415, 202, 140, 199);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text carries its own line breaks, and with both scroll bars off nothing scrolls.
    memo->setPlainText(QStringLiteral(
        "Трудно запомнить все пароли к различным сайтам, а использовать одинаковые довольно "
        "опасно. Можно посту-\nпить иначе. Достаточно запомнить лишь ключ, а пароль "
        "генерировать динами-\nчески, в качестве параметра используя адрес сайта."));
    // Under the memo, which ends at 202 plus 199 = 401.
    Button(w, "Button7", QStringLiteral("Исходные настройки"), 415, 407, 140);
    return window;
}

std::unique_ptr<QDialog> BuildAboutStandIn() {
    auto dialog = std::make_unique<QDialog>();
    QDialog* d = dialog.get();
    d->setObjectName(QStringLiteral("AboutBox"));
    d->setWindowTitle(QStringLiteral("О программе"));
    d->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    d->setFixedSize(298, 213);

    auto* panel = Place<QFrame>(d, "Panel1", 8, 8, 281, 161);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* icon = Place<QLabel>(panel, "ProgramIcon", 8, 8, 100, 79);
    icon->setPixmap(Picture(100, 79, QColor(0xb0, 0x90, 0x60)));
    QFont bold = d->font();
    bold.setBold(true);
    Text(panel, "ProductName", QStringLiteral("Duzadiz"), 112, 16, 99, 13)->setFont(bold);
    Text(panel, "Version", QStringLiteral("Версия 1.1"), 112, 40, 66, 13)->setFont(bold);
    Text(panel, "Copyright", QStringLiteral("© Изготовитель, все права защищены"), 8, 101, 240, 13);
    // It only looks like a link: a pointing cursor and word wrap, with nothing connected to a
    // click.
    auto* link = Text(panel, "Comments", QStringLiteral("https://example.org"), 8, 125, 128, 13);
    link->setCursor(Qt::PointingHandCursor);
    link->setWordWrap(true);

    auto* ok = Button(d, "OKButton", QStringLiteral("OK"), 111, 180, 75);
    ok->setDefault(true);
    // The only connected signal: clicking OK accepts and closes the dialog.
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    return dialog;
}

} // namespace duzadiz::testing
