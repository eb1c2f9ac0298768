// The yardstick for the program's start-up: the least a Qt Widgets window can be.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(572, 449);
    auto* field = new QLineEdit(&window);
    field->setGeometry(16, 29, 377, 21);
    window.show();
    return app.exec();
}
