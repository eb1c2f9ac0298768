#pragma once

class QApplication;

namespace duzadiz {

// The whole run on an application that already exists: the base style, the start-up colour
// scheme, the main window (which reads the settings while it is built), the About box, the
// message loop, and the end in which the main window writes the settings. A logout, a system
// shutdown and SIGTERM, SIGINT or SIGHUP end the run the same way.
// Returns the exit code: 0 after a normal end, 1 when the start-up failed; the error has then
// been shown in the standard error box.
int RunProgram(QApplication& app);

// Qt's own texts (the standard edit menu, dialog buttons) in Russian, like the rest of the
// window, from the translation carried in the program.
void InstallQtTranslation(QApplication& app);

} // namespace duzadiz
