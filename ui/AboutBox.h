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

    // Built on the first showing; null until then.
    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;

public slots:
    int exec() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();

    std::optional<QPoint> m_lastPosition;
};

extern TAboutBox* AboutBox;
