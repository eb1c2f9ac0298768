#include "cli/CliMain.h"
#include "engine/ProcessGuard.h"
#include "settings/SettingsStore.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <limits.h>
#include <string>
#include <string_view>
#include <termios.h>
#include <unistd.h>

namespace {

// Read by the signal handlers; set before the handlers go in, cleared after they come out.
termios gSavedTerminal;
volatile std::sig_atomic_t gTerminalHidden = 0;

// The signals that end the program while the prompt waits; echo must come back first.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// The signals that stop it (Ctrl-Z, or a read or mode change from the background): the
// shell sees the terminal as it was, and echo goes off again once the job goes on.
constexpr int kStoppingSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
struct sigaction gPreviousEnding[std::size(kEndingSignals)];
struct sigaction gPreviousStopping[std::size(kStoppingSignals)];

termios HiddenModes() {
    termios hidden = gSavedTerminal;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
    return hidden;
}

extern "C" void RestoreTerminalAndDie(int signal) {
    if (gTerminalHidden) {
        tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTerminal);
        // The shell's next prompt should not start on the line of ours.
        [[maybe_unused]] const auto written = write(STDERR_FILENO, "\n", 1);
    }
    // Die by the same signal, so the caller sees why.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

extern "C" void RestoreTerminalAndStop(int signal) {
    const int savedErrno = errno;
    // The stopping signals stay blocked here, so that setting the modes from the
    // background cannot itself stop the program half way.
    if (gTerminalHidden) {
        tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTerminal);
    }
    struct sigaction ours {};
    sigaction(signal, nullptr, &ours);
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(signal, &stop, nullptr);
    sigset_t just{};
    sigemptyset(&just);
    sigaddset(&just, signal);
    sigprocmask(SIG_UNBLOCK, &just, nullptr);
    std::raise(signal); // stops here until the job goes on
    sigprocmask(SIG_BLOCK, &just, nullptr);
    sigaction(signal, &ours, nullptr);
    if (gTerminalHidden) {
        const termios hidden = HiddenModes();
        tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    }
    errno = savedErrno;
}

template <std::size_t N>
void Install(const int (&signals)[N], void (*handler)(int), int flags,
             struct sigaction (&previous)[N]) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    for (const int signal : kStoppingSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    for (std::size_t i = 0; i < N; ++i) {
        sigaction(signals[i], &action, &previous[i]);
    }
}

template <std::size_t N>
void Uninstall(const int (&signals)[N], const struct sigaction (&previous)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        sigaction(signals[i], &previous[i], nullptr);
    }
}

bool HideTerminalInput(bool hide) {
    if (!hide) {
        const bool restored = tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTerminal) == 0;
        gTerminalHidden = 0;
        Uninstall(kEndingSignals, gPreviousEnding);
        Uninstall(kStoppingSignals, gPreviousStopping);
        return restored;
    }
    if (tcgetattr(STDIN_FILENO, &gSavedTerminal) != 0) {
        return false;
    }
    Install(kEndingSignals, RestoreTerminalAndDie, 0, gPreviousEnding);
    // Restarted, so that the read of the key goes on after the job is continued.
    Install(kStoppingSignals, RestoreTerminalAndStop, SA_RESTART, gPreviousStopping);
    gTerminalHidden = 1;
    const termios hidden = HiddenModes();
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden) != 0) {
        HideTerminalInput(false);
        return false;
    }
    return true;
}

std::string FolderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    return slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
}

std::string Resolved(const std::string& path) {
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// The folder of the running program file, where the window keeps its settings.
std::string ProgramDirectory(const char* argv0) {
    char buffer[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (size > 0) {
        return FolderOf(std::string_view(buffer, static_cast<std::size_t>(size)));
    }
    // Without /proc: a path in argv[0], or the PATH entry the shell found us in.
    const std::string name = argv0 ? argv0 : "";
    if (name.empty()) {
        return {};
    }
    if (name.find('/') != std::string::npos) {
        return FolderOf(Resolved(name));
    }
    const char* searchPath = std::getenv("PATH");
    std::string_view dirs = searchPath ? searchPath : "";
    while (!dirs.empty()) {
        const auto colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return FolderOf(Resolved(candidate));
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    duzadiz::GuardKeysInMemory();
    std::ios::sync_with_stdio(false);
    duzadiz::CliEnvironment env;
    // The same file the window would read, wherever that is for this user.
    env.settingsPath =
        duzadiz::LocateSettings(ProgramDirectory(argc > 0 ? argv[0] : nullptr)).readPath;
    env.inputIsTerminal = isatty(STDIN_FILENO) == 1;
    env.hideInput = HideTerminalInput;
    return duzadiz::RunCli(argc, argv, std::cin, std::cout, std::cerr, env);
}
