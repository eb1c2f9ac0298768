/*
 * Protects key memory before Qt starts, then runs the program.
 */
#include "engine/ProcessGuard.h"
#include "ui/Startup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    duzadiz::GuardKeysInMemory();
    QApplication app(argc, argv);
    return duzadiz::RunProgram(app);
}
