/*
 * Builds the About dialog. The constructor sets only its size, title, window modality, first-show
 * centring and font. The picture, labels, link and OK button are made by BuildControls on the
 * first showEvent or exec call. hideEvent records the box's position, and exec moves a reopened
 * box back there. Escape is swallowed, OK accepts the dialog, and a click on the site text opens
 * the product page inside RunGuarded.
 */
#include "ui/AboutBox.h"

#include "ui/ClickFilter.h"
#include "ui/ErrorBox.h"
#include "ui/Fonts.h"
#include "ui/Links.h"
#include "ui/Placement.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>

TAboutBox* AboutBox = nullptr;

namespace {

// Each label is given the parent's font, or its bold form, a fixed height of 13 and the given
// width; callers may resize it afterwards.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int width,
                  bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(bold ? duzadiz::BoldFont(parent->font()) : parent->font());
    label->move(x, y);
    label->resize(width, 13);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("О программе"));
    setFixedSize(298, 213);
    // Modal to the main window only: the notification-area icon has to stay clickable, or
    // a window minimised with this box open could never be brought back.
    setWindowModality(Qt::WindowModal);
    duzadiz::CentreOnFirstShow(this);

    setFont(duzadiz::PixelFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma")}, 11));
}

// The controls are built when the box is first shown: most runs never open it, and its
// pictures and bold face would otherwise cost every start-up.
void TAboutBox::BuildControls() {
    // OKButton is the last control made, so once it is set every control exists, and later calls
    // return at once.
    if (OKButton)
        return;
    const QFont font = this->font();

    Panel1 = new QFrame(this);
    Panel1->setFont(font);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 281, 161);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 100, 79);
    ProgramIcon->setPixmap(duzadiz::LoadPicture(QStringLiteral(":/art/about.png")));
    // Scaled contents let a twice-as-large picture from LoadPicture fill the same 100×79 frame as
    // the plain one.
    ProgramIcon->setScaledContents(true);

    ProductName = MakeLabel(Panel1, "ProductName", QStringLiteral("Duzadiz"), 112, 16, 99, true);
    Version = MakeLabel(Panel1, "Version", QStringLiteral("Версия 1.1"), 112, 40, 66, true);
    Copyright = MakeLabel(Panel1, "Copyright", QString::fromUtf8(duzadiz::links::kNotice), 8, 101,
                          240, false);
    // These three are resized to their text, replacing the widths passed to MakeLabel.
    for (QLabel* label : {ProductName, Version, Copyright})
        label->adjustSize();

    Comments = MakeLabel(Panel1, "Comments", QString::fromUtf8(duzadiz::links::kSiteText), 8, 125,
                         128, false);
    Comments->setWordWrap(true);
    Comments->setForegroundRole(QPalette::Link);
    Comments->setCursor(Qt::PointingHandCursor);
    // With the width fixed and word wrap on, adjustSize can only grow the label downwards, from 13
    // pixels up.
    Comments->setFixedWidth(128);
    Comments->setMinimumHeight(13);
    Comments->adjustSize();
    // The filter is parented to the label and deleted with it. RunGuarded turns any error from
    // opening the link into an error box instead of letting it reach the event loop.
    connect(new duzadiz::ClickFilter(Comments), &duzadiz::ClickFilter::clicked, this,
            [this] { duzadiz::RunGuarded([this] { CommentsClick(Comments); }); });

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    OKButton->setFont(font);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::CommentsClick(QObject*) {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(duzadiz::links::kProductPage)));
}

int TAboutBox::exec() {
    BuildControls();
    // Empty until the first hide, so the first exec keeps the position that CentreOnFirstShow
    // gives.
    if (m_lastPosition)
        move(*m_lastPosition);
    OKButton->setFocus();
    return QDialog::exec();
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // The dialog has no cancel button: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        // Accepted so that the key goes no further and nothing closes the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::hideEvent(QHideEvent* event) {
    m_lastPosition = pos();
    QDialog::hideEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event) {
    BuildControls(); // also when shown other than through exec()
    QDialog::showEvent(event);
}
