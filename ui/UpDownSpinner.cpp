/*
 * Steps a number held in a plain line edit, using two auto-repeating arrow buttons and the field's
 * Up/Down keys. Program calls to setPosition clamp to the range and write the field without
 * emitting anything. User steps all go through step(), which starts from the field's current text,
 * clamps, writes back and emits clicked only when the position really moved.
 */
#include "ui/UpDownSpinner.h"

#include "engine/Regeneration.h"
#include "ui/Text.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace duzadiz {

UpDownSpinner::UpDownSpinner(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    // Neither the widget nor its buttons take focus, so clicking an arrow leaves the focus where
    // it was, normally in the field.
    setFocusPolicy(Qt::NoFocus);
    for (QToolButton* b : {m_up, m_down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setAutoRaise(false);
    }
    m_up->setObjectName(QStringLiteral("upDownUp"));
    m_down->setObjectName(QStringLiteral("upDownDown"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAccessibleName(QStringLiteral("Больше"));
    m_down->setAccessibleName(QStringLiteral("Меньше"));
    connect(m_up, &QToolButton::clicked, this, [this] { step(Arrow::Up); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(Arrow::Down); });
}

void UpDownSpinner::setBuddy(QLineEdit* field) {
    if (QLineEdit* old = buddy())
        old->removeEventFilter(this);
    m_buddy = field;
    // The guard is reset when the field is destroyed, so buddy() then returns null and nothing
    // writes into a dead field.
    m_buddyAlive = field;
    if (field)
        field->installEventFilter(this);
}

void UpDownSpinner::setRange(int minimum, int maximum) {
    m_min = minimum;
    // A maximum below the minimum collapses the range to the minimum, e.g. setRange(10, 5) gives
    // 10..10.
    m_max = std::max(minimum, maximum);
    m_position = std::clamp(m_position, m_min, m_max);
}

void UpDownSpinner::setPosition(int position) {
    m_position = std::clamp(position, m_min, m_max);
    writePosition();
}

bool UpDownSpinner::step(Arrow arrow) {
    const int from = valueToStepFrom();
    const int to = std::clamp(from + (arrow == Arrow::Up ? 1 : -1), m_min, m_max);
    // At a bound, e.g. position 100 with maximum 100 and Up, nothing is written or emitted.
    if (to == from)
        return false;
    m_position = to;
    writePosition();
    emit clicked(arrow);
    return true;
}

int UpDownSpinner::valueToStepFrom() const {
    if (!buddy())
        return m_position;
    // A value typed but not yet confirmed is where the user expects the step to start.
    const std::int32_t typed = ParseLength(ToU16View(m_buddy->text()), m_position);
    // The typed value is clamped before stepping, e.g. "250" in range 0..100 starts at 100, so
    // Down gives 99.
    return std::clamp<std::int64_t>(typed, m_min, m_max);
}

void UpDownSpinner::writePosition() {
    if (QLineEdit* field = buddy())
        field->setText(QString::number(m_position));
}

bool UpDownSpinner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buddyAlive.data() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad arrows carry KeypadModifier, so they step too; arrows with Shift or Ctrl reach
        // the field unchanged.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up) {
                step(Arrow::Up);
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                step(Arrow::Down);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownSpinner::resizeEvent(QResizeEvent*) {
    // An odd height gives the extra pixel to the down button, e.g. 21 splits into 10 and 11.
    const int upHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upHeight);
    m_down->setGeometry(0, upHeight, width(), height() - upHeight);
}

} // namespace duzadiz
