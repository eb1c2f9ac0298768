#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <exception>

#include "ui/AboutBox.h"
#include "ui/AppStyle.h"
#include "ui/ErrorBox.h"
#include "ui/Unit1.h"
#include "ui/schemes/StyleManager.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(duzadiz::CreateAppStyle());
    try {
        duzadiz::TrySetStyle(QStringLiteral("Amethyst Kamri"), true);
        TForm1 form;
        Form1 = &form;
        TAboutBox about;
        AboutBox = &about;
        form.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, form.size(),
                                      form.screen()->availableGeometry())
                      .topLeft());
        form.show();
        const int code = app.exec();
        AboutBox = nullptr;
        return code;
    } catch (const std::exception& e) {
        duzadiz::ShowErrorBox(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        duzadiz::ShowErrorBox(QString());
    }
    return 1;
}
