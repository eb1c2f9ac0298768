#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace duzadiz {

// An up-down spinner bound to a plain text field. Qt's spin boxes refuse texts that the
// length rules must accept ("abc", "$A", " 7"), so the field stays an ordinary line edit
// and this control only steps the number in it.
//
// Setting the position by program limits it to the range, writes it into the field and
// emits nothing. A user's step (an arrow, or Up/Down in the field) starts from the field's
// value limited to the range, writes the new position and emits clicked() only when the
// position really moved.
class UpDownSpinner : public QWidget {
    Q_OBJECT

public:
    enum class Arrow { Up, Down };

    explicit UpDownSpinner(QWidget* parent = nullptr);

    void setBuddy(QLineEdit* field);
    QLineEdit* buddy() const { return m_buddyAlive ? m_buddy : nullptr; }

    void setRange(int minimum, int maximum);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }

    int position() const { return m_position; }
    void setPosition(int position);

    // One user step; true when the position moved.
    bool step(Arrow arrow);

signals:
    void clicked(duzadiz::UpDownSpinner::Arrow arrow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int valueToStepFrom() const;
    void writePosition();

    // The field, and a guard that only ever looks at it as a QObject: the field may be
    // half destroyed when its last events reach the filter.
    QLineEdit* m_buddy = nullptr;
    QPointer<QObject> m_buddyAlive;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
};

} // namespace duzadiz
