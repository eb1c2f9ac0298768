#include "ui/Placement.h"

#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace duzadiz {

namespace {

QMargins FrameMargins(const QWidget* window) {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}

// Watches one window until its first showing has been placed.
class FirstShowPlacer : public QObject {
public:
    explicit FirstShowPlacer(QWidget* window) : QObject(window), m_window(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            // Until the window is framed, a framed window of ours is the best guess.
            m_guess = FrameMargins(m_window->parentWidget() ? m_window->parentWidget()->window()
                                                            : nullptr);
            Place(m_guess);
            if (QWindow* handle = m_window->windowHandle())
                handle->installEventFilter(this);
            else
                deleteLater();
        } else if (watched != m_window && event->type() == QEvent::Expose) {
            const QMargins margins = FrameMargins(m_window);
            if (margins != m_guess)
                Place(margins);
            watched->removeEventFilter(this);
            m_window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    void Place(const QMargins& margins) {
        const QScreen* screen = m_window->screen();
        if (!screen)
            return;
        const QSize frame = m_window->size().grownBy(margins);
        const QPoint corner = CentredFramePosition(frame, screen->availableGeometry());
        // Placed by its client area: whether a window position includes the frame differs
        // between showings and platforms, the client area's does not.
        m_window->setGeometry(
            QRect(corner + QPoint(margins.left(), margins.top()), m_window->size()));
    }

    QWidget* m_window;
    QMargins m_guess;
    bool m_shown = false;
};

} // namespace

QPoint CentredFramePosition(QSize frameSize, const QRect& area) {
    const int x = area.left() + (area.width() - frameSize.width()) / 2;
    const int y = area.top() + (area.height() - frameSize.height()) / 2;
    return {std::max(x, area.left()), std::max(y, area.top())};
}

void CentreOnFirstShow(QWidget* window) {
    new FirstShowPlacer(window);
}

} // namespace duzadiz
