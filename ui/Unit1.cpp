#include "ui/Unit1.h"

#include "address/NormalizeUrl.h"
#include "engine/Regeneration.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"
#include "ui/AboutBox.h"
#include "ui/ClickFilter.h"
#include "ui/ErrorBox.h"
#include "ui/Fonts.h"
#include "ui/Links.h"
#include "ui/ScrollBars.h"
#include "ui/SingleLine.h"
#include "ui/Text.h"
#include "ui/TrayIcon.h"
#include "ui/schemes/StyleManager.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <utility>

QString ProgramDir;
TForm1* Form1 = nullptr;

namespace {

using duzadiz::ToQString;
using duzadiz::ToU16View;

// Setting a field to the text it already holds must do nothing: no change event, and the
// caret and selection stay where the user left them.
void SetText(QLineEdit* field, const QString& text) {
    if (field->text() != text)
        field->setText(text);
}

// One UTF-16 unit to one, so the length never changes ("ß" stays "ß").
QString MapCase(const QString& text, bool upper) {
    QString result = text;
    for (QChar& c : result) {
        const char32_t mapped = upper ? QChar::toUpper(c.unicode()) : QChar::toLower(c.unicode());
        if (mapped <= 0xFFFF)
            c = QChar(static_cast<char16_t>(mapped));
    }
    return result;
}

// Beside the program, or the user's own file where the program's folder cannot be written.
duzadiz::SettingsLocation CurrentSettingsLocation() {
    return duzadiz::LocateSettings(QFile::encodeName(ProgramDir).toStdString());
}

void OpenPage(const char* address) {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(address)));
}

constexpr int kAlphabetCount = 4;
constexpr int kSchemeCount = 8;

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    Q_INIT_RESOURCE(resources);
    const QFont font = duzadiz::PixelFont({QStringLiteral("Tahoma")}, 11);
    // The application's font, so that menus and message boxes share the one face, and so
    // that no per-class font of the platform theme wins over it.
    QApplication::setFont(font);
    setFont(font);
    setupUi(this);
    setFixedSize(572, 449);

    Memo1->document()->setDocumentMargin(2);
    duzadiz::ParkSwitchedOffScrollBars(Memo1);
    // Labels are as wide as their text, as the layout intends; a face a little wider than
    // Tahoma then still shows each caption whole.
    for (QLabel* label : findChildren<QLabel*>())
        if (!label->text().isEmpty() && !label->wordWrap())
            label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    for (QLineEdit* field : {Edit1, Edit2, Edit4, Edit6, Edit8, Edit10})
        duzadiz::MakeUnlimitedSingleLine(field);

    UpDown1->setRange(duzadiz::kMinLength, duzadiz::kMaxLength);
    UpDown1->setBuddy(Edit12);
    UpDown1->setPosition(duzadiz::kDefaultLength);

    // The key drawn at each size, so the tray and the task bar need not scale it.
    QIcon icon;
    for (const int size : {16, 24, 32, 48})
        icon.addPixmap(duzadiz::LoadPicture(size == 32
                                                ? QStringLiteral(":/art/key.png")
                                                : QStringLiteral(":/art/key-%1.png").arg(size)));
    setWindowIcon(icon);
    Image1->setPixmap(duzadiz::LoadPicture(QStringLiteral(":/art/product.png")));
    QApplication::setWindowIcon(icon);

    BuildMenus();
    CTrayIcon1 = new duzadiz::TrayIcon(icon, this);

    // Everything above ran no handler: the events are bound only now.
    BindEvents();

    ProgramDir = QCoreApplication::applicationDirPath();
    Readini1Click(this);
    CheckBox3Click(this);
    Edit1->setFocus();
}

TForm1::~TForm1() {
    // Destroying the controls moves the focus; no handler may run on a window half gone.
    disconnect(qApp, nullptr, this, nullptr);
    if (QWindow* handle = windowHandle())
        handle->disconnect(this);
    // The controls still hold their last values here.
    duzadiz::RunGuarded([this] { Writeini1Click(this); });
}

void TForm1::BuildMenus() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("Копировать"));
    N2 = PopupMenu1->addAction(QStringLiteral("Вставить"));
    N3 = PopupMenu1->addSeparator();
    N4 = PopupMenu1->addAction(QStringLiteral("ВЕРХНИЙ РЕГИСТР"));
    N5 = PopupMenu1->addAction(QStringLiteral("нижний регистр"));
    N1->setObjectName(QStringLiteral("N1"));
    N2->setObjectName(QStringLiteral("N2"));
    N3->setObjectName(QStringLiteral("N3"));
    N4->setObjectName(QStringLiteral("N4"));
    N5->setObjectName(QStringLiteral("N5"));
    Edit1->setContextMenuPolicy(Qt::CustomContextMenu);
}

template <class Source, class Signal>
void TForm1::Bind(Source* source, Signal signal, void (TForm1::*handler)(QObject*)) {
    connect(source, signal, this,
            [this, source, handler] { duzadiz::RunGuarded([&] { (this->*handler)(source); }); });
}

void TForm1::BindEvents() {
    Bind(Edit1, &QLineEdit::textChanged, &TForm1::Edit1Change);
    Bind(CheckBox1, &QCheckBox::toggled, &TForm1::CheckBox1Click);
    Bind(CheckBox2, &QCheckBox::toggled, &TForm1::CheckBox2Click);
    Bind(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    Bind(N1, &QAction::triggered, &TForm1::N1Click);
    Bind(N2, &QAction::triggered, &TForm1::N2Click);
    Bind(N4, &QAction::triggered, &TForm1::N4Click);
    Bind(N5, &QAction::triggered, &TForm1::N5Click);
    Bind(ComboBox1, &QComboBox::activated, &TForm1::ComboBox1Select);
    Bind(Edit2, &QLineEdit::textChanged, &TForm1::Edit2Change);
    Bind(Edit4, &QLineEdit::textChanged, &TForm1::Edit4Change);
    Bind(Edit6, &QLineEdit::textChanged, &TForm1::Edit6Change);
    Bind(Edit8, &QLineEdit::textChanged, &TForm1::Edit8Change);
    Bind(Edit10, &QLineEdit::textChanged, &TForm1::Edit10Change);
    Bind(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    Bind(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    Bind(Button4, &QPushButton::clicked, &TForm1::Button4Click);
    Bind(Button5, &QPushButton::clicked, &TForm1::Button5Click);
    Bind(Button6, &QPushButton::clicked, &TForm1::Button6Click);
    Bind(CheckBox3, &QCheckBox::toggled, &TForm1::CheckBox3Click);
    Bind(BitBtn1, &QPushButton::clicked, &TForm1::BitBtn1Click);
    Bind(ComboBox2, &QComboBox::activated, &TForm1::ComboBox2Change);
    Bind(Button7, &QPushButton::clicked, &TForm1::Button7Click);
    Bind(Button8, &QPushButton::clicked, &TForm1::Button8Click);
    Bind(CTrayIcon1, &duzadiz::TrayIcon::clicked, &TForm1::CTrayIcon1Click);
    Bind(new duzadiz::ClickFilter(Image1), &duzadiz::ClickFilter::clicked, &TForm1::Image1Click);
    Bind(new duzadiz::ClickFilter(Memo1->viewport()), &duzadiz::ClickFilter::clicked,
         &TForm1::Memo1Click);

    connect(UpDown1, &duzadiz::UpDownSpinner::clicked, this,
            [this](duzadiz::UpDownSpinner::Arrow arrow) {
                duzadiz::RunGuarded([&] { UpDown1Click(UpDown1, arrow); });
            });
    // Leaving the length field means the focus moving to another control of this window;
    // another window being activated or a menu popping up is not an exit.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusMovedTo(now); });
    connect(Edit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        Edit1->setFocus(Qt::MouseFocusReason);
        PopupMenu1->popup(Edit1->mapToGlobal(at));
    });
}

// --- Regeneration ---------------------------------------------------------------------

void TForm1::GeneratePasswords() {
    duzadiz::SlotInputs inputs;
    inputs.address = ToU16View(Edit1->text());
    const QLineEdit* keys[] = {Edit2, Edit4, Edit6, Edit8, Edit10};
    for (int i = 0; i < duzadiz::kSlotCount; ++i)
        inputs.keys[i] = ToU16View(keys[i]->text());
    inputs.lengthText = ToU16View(Edit12->text());
    inputs.alphabetChoice = ComboBox1->currentIndex();

    const duzadiz::SlotPasswords passwords = duzadiz::GeneratePasswords(inputs);
    QLineEdit* fields[] = {Edit3, Edit5, Edit7, Edit9, Edit11};
    for (int i = 0; i < duzadiz::kSlotCount; ++i)
        SetText(fields[i], ToQString(passwords[i]));
}

void TForm1::N6Click(QObject*) {
    GeneratePasswords();
}
void TForm1::Edit2Change(QObject*) {
    N6Click(this);
}
void TForm1::Edit4Change(QObject*) {
    N6Click(this);
}
void TForm1::Edit6Change(QObject*) {
    N6Click(this);
}
void TForm1::Edit8Change(QObject*) {
    N6Click(this);
}
void TForm1::Edit10Change(QObject*) {
    N6Click(this);
}
void TForm1::ComboBox1Select(QObject*) {
    N6Click(this);
}
void TForm1::UpDown1Click(QObject*, duzadiz::UpDownSpinner::Arrow) {
    N6Click(this);
}

void TForm1::FocusMovedTo(QObject* now) {
    auto* control = qobject_cast<QWidget*>(now);
    if (!control || control->window() != this || control == m_focusControl)
        return;
    const bool leftLength = m_focusControl == Edit12;
    m_focusControl = control;
    if (leftLength)
        duzadiz::RunGuarded([this] { Edit12Exit(Edit12); });
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The focus can also move while the window is inactive (a wheel turned over the list),
    // with no application focus change; the window's own focus child still follows it.
    if (!m_watchingFocusChild && windowHandle()) {
        m_watchingFocusChild = true;
        connect(windowHandle(), &QWindow::focusObjectChanged, this,
                [this](QObject* now) { FocusMovedTo(now); });
    }
}

void TForm1::Edit12Exit(QObject*) {
    SetText(Edit12, ToQString(duzadiz::LengthTextOnExit(ToU16View(Edit12->text()))));
    N6Click(this);
}

// --- Address field --------------------------------------------------------------------

void TForm1::URL1Click(QObject*) {
    const QString text = Edit1->text();
    SetText(Edit1, ToQString(duzadiz::NormalizeUrl(ToU16View(text), CheckBox2->isChecked(),
                                                   CheckBox1->isChecked())));
    N6Click(this);
}

void TForm1::Edit1Change(QObject*) {
    URL1Click(this);
    N6Click(this);
}

void TForm1::Button1Click(QObject*) {
    // With no text to paste (a picture, or nothing) the address stays as it was.
    if (!QGuiApplication::clipboard()->text().isEmpty()) {
        Edit1->selectAll();
        Edit1->paste();
    }
    URL1Click(this);
}

void TForm1::N2Click(QObject*) {
    Button1Click(this);
}

void TForm1::N1Click(QObject*) {
    Edit1->selectAll();
    Edit1->copy();
}

void TForm1::SetAddressCase(bool upper) {
    SetText(Edit1, MapCase(Edit1->text(), upper));
    N6Click(this);
}

void TForm1::N4Click(QObject*) {
    SetAddressCase(true);
}
void TForm1::N5Click(QObject*) {
    SetAddressCase(false);
}
void TForm1::CheckBox1Click(QObject*) {
    URL1Click(this);
}
void TForm1::CheckBox2Click(QObject*) {
    URL1Click(this);
}

// --- Key visibility, copy and clear ---------------------------------------------------

void TForm1::CheckBox3Click(QObject*) {
    const QLineEdit::EchoMode mode =
        CheckBox3->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
    for (QLineEdit* key : {Edit2, Edit4, Edit6, Edit8, Edit10})
        key->setEchoMode(mode);
}

void TForm1::CopyPassword(QLineEdit* field) {
    field->selectAll();
    if (!field->hasSelectedText())
        return; // like a field's own copy with nothing selected
    auto* data = new QMimeData;
    data->setText(field->selectedText());
    // Clipboard histories leave out what is marked secret.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TForm1::Button2Click(QObject*) {
    CopyPassword(Edit3);
}
void TForm1::Button3Click(QObject*) {
    CopyPassword(Edit5);
}
void TForm1::Button4Click(QObject*) {
    CopyPassword(Edit7);
}
void TForm1::Button5Click(QObject*) {
    CopyPassword(Edit9);
}
void TForm1::Button6Click(QObject*) {
    CopyPassword(Edit11);
}

void TForm1::BitBtn1Click(QObject*) {
    for (QLineEdit* key : {Edit2, Edit4, Edit6, Edit8, Edit10})
        SetText(key, QString());
    for (QLineEdit* password : {Edit3, Edit5, Edit7, Edit9, Edit11})
        SetText(password, QString());
}

// --- Options --------------------------------------------------------------------------

void TForm1::Readini1Click(QObject*) {
    const auto bytes = duzadiz::ReadFileBytes(CurrentSettingsLocation().readPath);
    if (!bytes)
        return;

    using duzadiz::SettingKind;
    for (const duzadiz::SettingEffect& effect : duzadiz::ReadSettings(*bytes)) {
        switch (effect.kind) {
        case SettingKind::UncheckOnlyDomain:
            CheckBox1->setChecked(false);
            break;
        case SettingKind::UncheckCutDirs:
            CheckBox2->setChecked(false);
            break;
        case SettingKind::SetLength:
            UpDown1->setPosition(effect.value);
            break;
        case SettingKind::SetCharset:
            ComboBox1->setCurrentIndex(
                effect.value >= 0 && effect.value < kAlphabetCount ? effect.value : -1);
            break;
        case SettingKind::CheckShowKeys:
            CheckBox3->setChecked(true);
            break;
        case SettingKind::SetColorScheme:
            ComboBox2->setCurrentIndex(
                effect.value >= 0 && effect.value < kSchemeCount ? effect.value : -1);
            ComboBox2Change(this);
            break;
        }
    }
}

void TForm1::Writeini1Click(QObject*) {
    duzadiz::SettingsValues values;
    values.onlyDomain = CheckBox1->isChecked();
    values.cutDirs = CheckBox2->isChecked();
    values.lengthText = ToU16View(Edit12->text());
    values.charset = ComboBox1->currentIndex();
    values.showKeys = CheckBox3->isChecked();
    values.colorScheme = ComboBox2->currentIndex();
    // Whole or not at all: a full disk or a crash mid-write must not cost the user the
    // options saved last time. A failed write goes unreported.
    duzadiz::SaveSettings(CurrentSettingsLocation(), duzadiz::WriteSettings(values));
}

void TForm1::Button7Click(QObject*) {
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    CheckBox3->setChecked(false);
    ComboBox1->setCurrentIndex(2);
    ComboBox2->setCurrentIndex(0);
    UpDown1->setPosition(duzadiz::kDefaultLength);
    ComboBox2Change(this);
}

void TForm1::ComboBox2Change(QObject*) {
    duzadiz::TrySetStyle(ComboBox2->currentText(), false);
}

// --- About box and links --------------------------------------------------------------

void TForm1::Button8Click(QObject*) {
    if (AboutBox)
        AboutBox->exec();
}

void TForm1::Image1Click(QObject*) {
    OpenPage(duzadiz::links::kShopPage);
}
void TForm1::Memo1Click(QObject*) {
    OpenPage(duzadiz::links::kHelpPage);
}

// --- Minimising to the notification area ---------------------------------------------

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((windowState() & Qt::WindowMinimized) && !(change->oldState() & Qt::WindowMinimized) &&
        isVisible()) {
        // Deferred: hiding a window from inside its own state change confuses some window
        // managers, and the minimise has to finish first anyway.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isMinimized() && isVisible())
                    duzadiz::RunGuarded([this] { ApplicationEvents1Minimize(this); });
            },
            Qt::QueuedConnection);
    }
}

void TForm1::ApplicationEvents1Minimize(QObject*) {
    // Without a notification area a hidden window could not be reached again.
    if (!CTrayIcon1->available())
        return;
    hide();
    setWindowState(windowState() | Qt::WindowMinimized);
    try {
        CTrayIcon1->setVisible(true);
    } catch (const std::exception& e) {
        // Never leave a hidden window without an icon.
        duzadiz::ShowErrorBox(QString::fromUtf8(e.what()));
        CTrayIcon1Click(this);
    }
}

void TForm1::CTrayIcon1Click(QObject*) {
    CTrayIcon1->setVisible(false);
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
    // A dialog that was open when the window went to the tray comes back on top of it.
    if (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog != this) {
        dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    }
}
