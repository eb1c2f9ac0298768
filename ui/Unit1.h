#pragma once

#include "ui/UpDownSpinner.h"
#include "ui_Unit1.h"

#include <QPointer>
#include <QWidget>

class QMenu;
class QAction;
namespace duzadiz {
class TrayIcon;
}

// The folder of the program file; the settings file lies in it.
extern QString ProgramDir;

class TForm1;
extern TForm1* Form1;

// The main window. Its controls are the program's state: every handler reads its inputs
// from them when it runs and writes its results back into them.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Address field (normalisation, paste, copy, case).
    void Edit1Change(QObject* Sender);
    void URL1Click(QObject* Sender);
    void Button1Click(QObject* Sender);
    void N1Click(QObject* Sender);
    void N2Click(QObject* Sender);
    void N4Click(QObject* Sender);
    void N5Click(QObject* Sender);
    void CheckBox1Click(QObject* Sender);
    void CheckBox2Click(QObject* Sender);

    // Regeneration and its triggers.
    virtual void N6Click(QObject* Sender);
    void Edit2Change(QObject* Sender);
    void Edit4Change(QObject* Sender);
    void Edit6Change(QObject* Sender);
    void Edit8Change(QObject* Sender);
    void Edit10Change(QObject* Sender);
    void ComboBox1Select(QObject* Sender);
    void Edit12Exit(QObject* Sender);
    void UpDown1Click(QObject* Sender, duzadiz::UpDownSpinner::Arrow Button);

    // Key visibility, copy and clear.
    void CheckBox3Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void Button5Click(QObject* Sender);
    void Button6Click(QObject* Sender);
    void BitBtn1Click(QObject* Sender);

    // Options: the settings file, the defaults and the colour scheme.
    void Readini1Click(QObject* Sender);
    void Writeini1Click(QObject* Sender);
    void Button7Click(QObject* Sender);
    void ComboBox2Change(QObject* Sender);

    // About box and the links.
    void Button8Click(QObject* Sender);
    void Image1Click(QObject* Sender);
    void Memo1Click(QObject* Sender);

    // Minimising to the notification area.
    void ApplicationEvents1Minimize(QObject* Sender);
    void CTrayIcon1Click(QObject* Sender);

    void GeneratePasswords();

    QMenu* PopupMenu1;
    QAction* N1;
    QAction* N2;
    QAction* N3;
    QAction* N4;
    QAction* N5;
    duzadiz::TrayIcon* CTrayIcon1;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    void BindEvents();
    template <class Source, class Signal>
    void Bind(Source* source, Signal signal, void (TForm1::*handler)(QObject*));
    void CopyPassword(QLineEdit* field);
    void SetAddressCase(bool upper);
    void AddressPaste();
    // Runs the length field's exit rule when the window's focus leaves it, however it went.
    void FocusMovedTo(QObject* now);

    QPointer<QWidget> m_focusControl;
    bool m_watchingFocusChild = false;
};
