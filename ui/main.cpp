#include "ui/Startup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return duzadiz::RunProgram(app);
}
