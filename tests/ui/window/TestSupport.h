/*
 * Shared pieces for the window tests. CountingForm is the main window with each call to N6Click
 * counted. Expected gives the password the engine derives for an address and key. ShowActive shows
 * a window and waits until it is active. The test-main macro gives every test the program's base
 * style and start-up scheme before it runs.
 */
#pragma once

#include "engine/ByteText.h"
#include "engine/Derivation.h"
#include "tests/ui/FileSupport.h"
#include "ui/AppStyle.h"
#include "ui/Text.h"
#include "ui/Unit1.h"
#include "ui/schemes/StyleManager.h"

#include <QApplication>
#include <QList>
#include <QTest>

namespace duzadiz::test {

// The window with its regenerations counted.
class CountingForm : public TForm1 {
public:
    int regenerations = 0;

    // Counts the call and then runs the window's own handler, so the window behaves exactly as it
    // does without the counter.
    void N6Click(QObject* sender) override {
        ++regenerations;
        TForm1::N6Click(sender);
    }

    // The two lists are in matching order, so entry i of KeyFields pairs with entry i of
    // PasswordFields.
    QList<QLineEdit*> KeyFields() const { return {Edit2, Edit4, Edit6, Edit8, Edit10}; }
    QList<QLineEdit*> PasswordFields() const { return {Edit3, Edit5, Edit7, Edit9, Edit11}; }
};

// The defaults of choice 2 and length 12 match CHARSET=2 and PASS_LEN=12 in a default settings
// file. Address and key go to the engine as system bytes, and the result is turned back into a
// QString.
inline QString Expected(const QString& address, const QString& key, int choice = 2,
                        int length = 12) {
    return ToQString(DerivePassword(ToSystemBytes(ToU16View(address)),
                                    ToSystemBytes(ToU16View(key)), choice, length));
}

inline void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace duzadiz::test

// The program's own base style and start-up scheme, as the program has them.
#define DUZADIZ_WINDOW_TEST_MAIN(TestClass)                                                        \
    int main(int argc, char** argv) {                                                              \
        QApplication app(argc, argv);                                                              \
        QApplication::setStyle(duzadiz::CreateAppStyle());                                         \
        duzadiz::TrySetStyle(QStringLiteral("Amethyst Kamri"), false);                             \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
