#include "ui/Startup.h"

#include "ui/AboutBox.h"
#include "ui/AppStyle.h"
#include "ui/ErrorBox.h"
#include "ui/Placement.h"
#include "ui/SignalWatcher.h"
#include "ui/Unit1.h"
#include "ui/schemes/StyleManager.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QTranslator>
#include <exception>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void InitTranslationResources() {
    Q_INIT_RESOURCE(translations);
}

namespace duzadiz {

namespace {

// Keeps a program-wide window pointer set exactly while its window exists.
template <class Window>
class Published {
public:
    Published(Window*& global, Window* window) : m_global(global) { m_global = window; }
    ~Published() { m_global = nullptr; }
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

private:
    Window*& m_global;
};

} // namespace

void InstallQtTranslation(QApplication& app) {
    InitTranslationResources();
    auto* translator = new QTranslator(&app);
    // Read in place from the program's own data.
    if (translator->load(QStringLiteral(":/translations/qtbase_ru.qm")))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

int RunProgram(QApplication& app) {
    InstallQtTranslation(app);
    QApplication::setStyle(CreateAppStyle());
    try {
        // Every loop, modal ones included, ends at once; the windows are then destroyed
        // below in the same order as after a close, so the settings are written.
        SignalWatcher watcher;
        QObject::connect(&watcher, &SignalWatcher::terminationRequested, &app,
                         [] { QCoreApplication::exit(0); });

        // No window exists yet, so every window is built in this scheme.
        TrySetStyle(QStringLiteral("Amethyst Kamri"), true);

        // The constructor reads the settings and applies the key mask before the first show.
        TForm1 form;
        const Published<TForm1> formName(Form1, &form);
        // A child window of the main window gets no taskbar entry of its own; as a local
        // declared after the main window it is still destroyed first.
        TAboutBox about(&form);
        const Published<TAboutBox> aboutName(AboutBox, &about);

        CentreOnFirstShow(&form);
        form.show();
        // A signal that came while the start-up was still running ends the run here.
        if (!watcher.requested())
            app.exec();

        // Off the screen first, then the main window's destructor writes the settings while
        // its controls still hold their values. ProgramDir outlives it.
        about.hide();
        form.hide();
        return 0;
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorBox(QString());
    }
    return 1;
}

} // namespace duzadiz
