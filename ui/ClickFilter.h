#pragma once

#include <QObject>

class QWidget;

namespace duzadiz {

// Gives a control that has no click of its own one: a left press and release inside it,
// also when the mouse moved in between (a drag that selects text still counts).
class ClickFilter : public QObject {
    Q_OBJECT

public:
    explicit ClickFilter(QWidget* control);

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_pressed = false;
};

} // namespace duzadiz
