// How long the window takes for what a user does most: a keystroke in a key field until
// all five passwords are written, a paste that the address options cut (five
// regenerations), and a switch of the colour scheme.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "ui/AppStyle.h"
#include "ui/Unit1.h"
#include "ui/schemes/StyleManager.h"

class WindowBench : public QObject {
    Q_OBJECT

private slots:
    void keystrokeInAKeyField() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Edit1->setText(QStringLiteral("accounts.site.example"));
        form.Edit4->setText(QStringLiteral("another key"));
        bool odd = false;
        QBENCHMARK {
            // Typing and deleting, so that every round really changes the text.
            if ((odd = !odd))
                QTest::keyClick(form.Edit2, Qt::Key_A);
            else
                QTest::keyClick(form.Edit2, Qt::Key_Backspace);
        }
        QVERIFY(!form.Edit11->text().isEmpty());
    }

    void pasteOfAnAddressThatIsCut() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (QLineEdit* key : {form.Edit2, form.Edit4, form.Edit6, form.Edit8, form.Edit10})
            key->setText(QStringLiteral("sixteen char key"));
        const QString address = QStringLiteral("https://login.site.example/a/b/c/d/e.html");
        QCOMPARE(address.size(), 41);
        QGuiApplication::clipboard()->setText(address);
        QBENCHMARK {
            form.Edit1->clear();
            form.Button1Click(&form);
        }
        QCOMPARE(form.Edit1->text(), QStringLiteral("login.site.example"));
    }

    void schemeSwitchOfTheMainWindow() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        bool dark = false;
        QBENCHMARK {
            form.ComboBox2->setCurrentIndex((dark = !dark) ? 2 : 0);
            form.ComboBox2Change(&form);
            // Done means restyled and laid out, ready to paint.
            for (QWidget* w : form.findChildren<QWidget*>())
                w->ensurePolished();
            QCoreApplication::processEvents();
        }
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(duzadiz::CreateAppStyle());
    duzadiz::TrySetStyle(QStringLiteral("Amethyst Kamri"), false);
    WindowBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_window.moc"
