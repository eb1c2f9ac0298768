/*
 * Turns a left press followed by a left release on one widget into clicked(). A press sets
 * m_pressed. A release emits only if a press came first and the release point lies inside the
 * widget's rect. Both events always pass on to the widget.
 */
#include "ui/ClickFilter.h"

#include <QMouseEvent>
#include <QWidget>

namespace duzadiz {

ClickFilter::ClickFilter(QWidget* control) : QObject(control) {
    control->installEventFilter(this);
}

bool ClickFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressed = true;
    } else {
        const bool inside =
            static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
        const bool click = m_pressed && inside;
        m_pressed = false;
        if (click)
            emit clicked();
    }
    return false;
}

} // namespace duzadiz
