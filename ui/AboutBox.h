#pragma once

#include <QDialog>
#include <QPoint>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

// The About box: one dialog for the whole run, shown again where it was last closed.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    void CommentsClick(QObject* Sender);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QPushButton* OKButton;

public slots:
    int exec() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QPoint> m_lastPosition;
    bool m_commentsPressed = false;
};

extern TAboutBox* AboutBox;
