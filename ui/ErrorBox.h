#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace duzadiz {

// The program file's name without its folder, cut at the first full stop, every character
// after the first in lower case.
QString ApplicationTitle(const QString& programFilePath);

// The message as the error box shows it: a full stop is added when the last character
// sorts after ".".
QString ErrorBoxText(const QString& message);

// The standard error box: the message, an error icon, an OK button, the application title.
void ShowErrorBox(const QString& message);

// Every handler runs through this: an error that escapes it is shown and the program goes
// on, since Qt lets no exception pass through its event loop.
template <class F>
void RunGuarded(F&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowErrorBox(QString());
    }
}

} // namespace duzadiz
