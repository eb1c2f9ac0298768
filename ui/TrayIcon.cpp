#include "ui/TrayIcon.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <stdexcept>

namespace duzadiz {

TrayIcon::TrayIcon(const QIcon& icon, QObject* parent)
    : QObject(parent), m_icon(new QSystemTrayIcon(icon, this)) {
    setObjectName(QStringLiteral("CTrayIcon1"));
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A double click's first click has already restored the window.
                if (reason != QSystemTrayIcon::Trigger)
                    return;
                // An icon drawn by this program reports the press; the click is complete
                // only when the button comes up over the icon. Desktops that draw the icon
                // themselves report the finished click.
                if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
                    if (!m_awaitingRelease) {
                        m_awaitingRelease = true;
                        qApp->installEventFilter(this);
                    }
                    return;
                }
                emit clicked();
            });
}

bool TrayIcon::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* release = static_cast<QMouseEvent*>(event);
    if (release->button() != Qt::LeftButton)
        return false;
    m_awaitingRelease = false;
    qApp->removeEventFilter(this);
    // Reported once the release has been delivered: removing the icon destroys the window
    // that is still receiving it.
    if (m_icon->isVisible() && m_icon->geometry().contains(release->globalPosition().toPoint()))
        QMetaObject::invokeMethod(this, &TrayIcon::clicked, Qt::QueuedConnection);
    return false;
}

bool TrayIcon::available() const {
    // A Wayland compositor never reports a minimise of its own, and a window once hidden
    // cannot bring itself back to the front: minimising stays an ordinary minimise there.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::setVisible(bool visible) {
    if (visible == m_icon->isVisible())
        return;
    m_icon->setVisible(visible);
    // The notification area went away between the check and the request.
    if (visible && !available()) {
        m_icon->setVisible(false);
        throw std::runtime_error("Cannot Create System Shell Notification Icon");
    }
}

bool TrayIcon::isVisible() const {
    return m_icon->isVisible();
}

} // namespace duzadiz
