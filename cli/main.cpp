#include "cli/CliMain.h"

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

// Read by the signal handler; set before the handlers go in, cleared after they come out.
termios gSavedTerminal;
volatile std::sig_atomic_t gTerminalHidden = 0;

// The signals that end the program while the prompt waits; echo must come back first.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction gPreviousActions[std::size(kEndingSignals)];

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

bool HideTerminalInput(bool hide) {
    if (!hide) {
        const bool restored = tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTerminal) == 0;
        gTerminalHidden = 0;
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            sigaction(kEndingSignals[i], &gPreviousActions[i], nullptr);
        }
        return restored;
    }
    if (tcgetattr(STDIN_FILENO, &gSavedTerminal) != 0) {
        return false;
    }
    struct sigaction action {};
    action.sa_handler = RestoreTerminalAndDie;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        sigaction(kEndingSignals[i], &action, &gPreviousActions[i]);
    }
    gTerminalHidden = 1;
    termios hidden = gSavedTerminal;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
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
    std::ios::sync_with_stdio(false);
    duzadiz::CliEnvironment env;
    env.programDir = ProgramDirectory(argc > 0 ? argv[0] : nullptr);
    env.inputIsTerminal = isatty(STDIN_FILENO) == 1;
    env.hideInput = HideTerminalInput;
    return duzadiz::RunCli(argc, argv, std::cin, std::cout, std::cerr, env);
}
