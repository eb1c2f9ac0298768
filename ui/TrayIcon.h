#pragma once

#include <QIcon>
#include <QObject>

class QSystemTrayIcon;

namespace duzadiz {

// The notification-area icon: one picture, no tooltip, no menu, a left click reported as
// clicked() once the button is released over the icon. Adding it throws when the
// notification area refuses it.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    TrayIcon(const QIcon& icon, QObject* parent);

    // False where the desktop has no notification area at all, and on Wayland: there the
    // window is minimised as usual and never swapped for the icon.
    virtual bool available() const;
    virtual void setVisible(bool visible);
    virtual bool isVisible() const;

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSystemTrayIcon* m_icon;
    bool m_awaitingRelease = false;
};

} // namespace duzadiz
