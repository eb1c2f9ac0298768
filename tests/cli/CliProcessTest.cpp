// The real program as a separate process: its own folder lookup, pipes, exit codes, its
// links, and the terminal's echo around the prompt.
#include "CliTestSupport.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <pty.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace duzadiz {
namespace {

using testing_support::TempDir;
using testing_support::WindowPasswords;

constexpr auto kPatience = std::chrono::seconds(20);

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Starts `program` with the given descriptors as its standard input, output and error.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, int in, int out,
            int err) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

// The wait status, or nothing (and the child killed) when it takes too long.
std::optional<int> Wait(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

class CliProcess : public testing::Test {
protected:
    struct Result {
        int exitCode = -1;
        std::string out;
        std::string err;
    };

    // Runs the program with `input` fed through a pipe.
    Result RunPiped(const std::string& program, const std::vector<std::string>& args,
                    const std::string& input) {
        const int out =
            open((dir_.Path() / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err =
            open((dir_.Path() / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        int pipeEnds[2];
        // The child must not hold the write end, or its input never ends.
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe failed";
            return {};
        }
        const pid_t pid = Spawn(program, args, pipeEnds[0], out, err);
        close(pipeEnds[0]);
        close(out);
        close(err);
        EXPECT_GT(pid, 0) << "could not start " << program;
        if (pid <= 0) {
            close(pipeEnds[1]);
            return {};
        }
        // Keys are a few bytes: far less than a pipe holds, so this cannot block.
        const ssize_t written = write(pipeEnds[1], input.data(), input.size());
        EXPECT_EQ(written, static_cast<ssize_t>(input.size()));
        close(pipeEnds[1]);
        const auto status = Wait(pid);
        Result result;
        if (!status) {
            ADD_FAILURE() << "the program did not end";
        } else if (WIFEXITED(*status)) {
            result.exitCode = WEXITSTATUS(*status);
        }
        result.out = ReadFile(dir_.Path() / "stdout");
        result.err = ReadFile(dir_.Path() / "stderr");
        return result;
    }

    // A copy of the program in its own folder, so that a settings file can lie beside it.
    std::string CopyOfProgram() {
        const auto copy = dir_.Path() / "bin" / "duzadiz-cli";
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy_file(DUZADIZ_CLI_PATH, copy);
        return copy.string();
    }

    TempDir dir_;
};

TEST_F(CliProcess, DerivesWithTheSettingsFileBesideIt) {
    const std::string program = CopyOfProgram();
    dir_.Write("bin/Duzadiz.ini", "ONLY_DOMAIN=1\r\nCUT_DIRS=0\r\nPASS_LEN=20\r\nCHARSET=7\r\n");
    const std::string address = "https://site.example/a//b";
    const Result result = RunPiped(program, {address}, "первый\r\nsecond");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, WindowPasswords(address, {"первый", "second"}, false, true, u"20", -1));
    EXPECT_EQ(result.err, "");
}

// A settings file that is no regular file gives the built-in defaults at once.
TEST_F(CliProcess, SpecialSettingsFileGivesTheDefaults) {
    const std::string program = CopyOfProgram();
    const std::string settings = (dir_.Path() / "bin" / "Duzadiz.ini").string();
    ASSERT_EQ(mkfifo((dir_.Path() / "fifo").c_str(), 0600), 0);
    std::vector<std::string> targets{"fifo"};
    // The number of the system's zero device: endless bytes, were it read.
    if (mknod((dir_.Path() / "zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0) {
        targets.push_back("zero");
    }
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        std::filesystem::remove(settings);
        std::filesystem::create_symlink(dir_.Path() / target, settings);
        const Result result = RunPiped(program, {"site.example"}, "key\n");
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, WindowPasswords("site.example", {"key"}, true, true, u"12", 2));
    }
}

TEST_F(CliProcess, BadInputExitsWithTwoAndNoPassword) {
    const Result badKey = RunPiped(DUZADIZ_CLI_PATH, {"site.example"}, "fine\n\xC0\x80\n");
    EXPECT_EQ(badKey.exitCode, 2);
    EXPECT_EQ(badKey.out, "");
    EXPECT_NE(badKey.err, "");

    const Result noKey = RunPiped(DUZADIZ_CLI_PATH, {"site.example"}, "");
    EXPECT_EQ(noKey.exitCode, 2);
    EXPECT_EQ(noKey.out, "");
}

TEST(CliBinary, DoesNotLinkQt) {
    const std::string command = std::string("ldd '") + DUZADIZ_CLI_PATH + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string libraries;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) {
        libraries += buffer;
    }
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << libraries;
    EXPECT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
}

// The program on a pseudo-terminal of its own; the test looks at the terminal's modes
// through the same device.
class CliOnTerminal : public CliProcess {
protected:
    void SetUp() override {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        fcntl(master_, F_SETFD, FD_CLOEXEC);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(slave_, 0);
        termios modes{};
        ASSERT_EQ(tcgetattr(slave_, &modes), 0);
        ASSERT_TRUE(modes.c_lflag & ECHO);
    }
    void TearDown() override {
        if (slave_ >= 0) {
            close(slave_);
        }
        if (master_ >= 0) {
            close(master_);
        }
    }

    pid_t Start() {
        const int out =
            open((dir_.Path() / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err =
            open((dir_.Path() / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const pid_t pid = Spawn(DUZADIZ_CLI_PATH, {"site.example"}, slave_, out, err);
        close(out);
        close(err);
        return pid;
    }

    // Once the prompt is out, the echo is already off.
    bool PromptShown() {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (ReadFile(dir_.Path() / "stderr").find("Ключ: ") != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    bool EchoOn() const {
        termios modes{};
        tcgetattr(slave_, &modes);
        return (modes.c_lflag & ECHO) != 0;
    }

    // What the terminal showed: an echoed key would be here.
    std::string Shown() const {
        std::string shown;
        const int flags = fcntl(master_, F_GETFL);
        fcntl(master_, F_SETFL, flags | O_NONBLOCK);
        char buffer[256];
        ssize_t n;
        while ((n = read(master_, buffer, sizeof buffer)) > 0) {
            shown.append(buffer, static_cast<std::size_t>(n));
        }
        fcntl(master_, F_SETFL, flags);
        return shown;
    }

    int master_ = -1;
    int slave_ = -1;
};

TEST_F(CliOnTerminal, KeyIsNotShownAndEchoComesBack) {
    const pid_t pid = Start();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(PromptShown());
    EXPECT_FALSE(EchoOn());
    const std::string typed = "тайна\n";
    ASSERT_EQ(write(master_, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    const auto status = Wait(pid);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_EQ(ReadFile(dir_.Path() / "stdout"),
              WindowPasswords("site.example", {"тайна"}, true, true, u"12", 2));
    EXPECT_TRUE(EchoOn());
    EXPECT_EQ(Shown().find("тайна"), std::string::npos);
}

TEST_F(CliOnTerminal, EchoComesBackWhenInterruptedAtThePrompt) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const pid_t pid = Start();
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(PromptShown());
        EXPECT_FALSE(EchoOn());
        kill(pid, signal);
        const auto status = Wait(pid);
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal);
        EXPECT_TRUE(EchoOn());
        EXPECT_EQ(ReadFile(dir_.Path() / "stdout"), "");
    }
}

// A shell with job control on a pseudo-terminal of its own, as a user has it.
class CliUnderShell : public CliProcess {
protected:
    void SetUp() override {
        shell_ = forkpty(&master_, nullptr, nullptr, nullptr);
        ASSERT_GE(shell_, 0);
        if (shell_ == 0) {
            setenv("PS1", "$ ", 1);
            setenv("TERM", "dumb", 1);
            setenv("LC_ALL", "C", 1); // the shell's "Stopped" untranslated
            execl("/bin/bash", "bash", "--norc", "--noprofile", "-i", nullptr);
            _exit(127);
        }
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        ASSERT_TRUE(WaitFor([this] { return shown_.find("$ ") != std::string::npos; }));
    }
    void TearDown() override {
        Type("exit\n");
        if (!Wait(shell_)) {
            ADD_FAILURE() << "the shell did not end";
        }
        close(master_);
    }

    void Type(const std::string& text) {
        ASSERT_EQ(write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // Reads what the terminal shows until `done` holds; false when time runs out.
    template <class Done>
    bool WaitFor(Done done, std::chrono::seconds patience = kPatience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            char buffer[512];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) {
                shown_.append(buffer, static_cast<std::size_t>(n));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        return true;
    }
    bool Shows(const std::string& text) {
        return WaitFor([&] { return shown_.find(text) != std::string::npos; });
    }

    // The prompt's own modes: lines as usual, echo off. The shell's line editor turns
    // line mode off, and the shell itself has echo on.
    bool PromptModes() const {
        termios modes{};
        return tcgetattr(master_, &modes) == 0 && (modes.c_lflag & ICANON) &&
               !(modes.c_lflag & ECHO);
    }

    pid_t shell_ = -1;
    int master_ = -1;
    std::string shown_;
};

TEST_F(CliUnderShell, KeyStaysHiddenAfterStopAndContinue) {
    const std::string out = (dir_.Path() / "stdout").string();
    Type(std::string(DUZADIZ_CLI_PATH) + " site.example > " + out + "\n");
    ASSERT_TRUE(Shows("Ключ: "));
    ASSERT_TRUE(WaitFor([this] { return PromptModes(); }));

    Type("\x1a");
    ASSERT_TRUE(Shows("Stopped"));
    shown_.clear();
    Type("fg\n");
    EXPECT_TRUE(WaitFor([this] { return PromptModes(); }, std::chrono::seconds(5)))
        << "echo is not off again after fg";
    Type("тайна\n");
    ASSERT_TRUE(Shows("$ ")) << shown_;
    const std::string shownByTheProgram = shown_;
    Type("echo ended-$?\n");
    ASSERT_TRUE(Shows("ended-0")) << shown_;
    shown_ = shownByTheProgram;
    EXPECT_EQ(shown_.find("тайна"), std::string::npos) << shown_;
    EXPECT_EQ(ReadFile(out), WindowPasswords("site.example", {"тайна"}, true, true, u"12", 2));
}

// The real program as an unprivileged user, from a folder that user cannot write.
class CliAsNobody : public CliProcess {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root to run as nobody";
        }
        // The test's folder is private; these two must be reachable for nobody.
        chmod(dir_.Path().c_str(), 0755);
        program_ = CopyOfProgram();
    }

    // setpriv runs the program in its own process, under the same id.
    std::vector<std::string> AsNobody(const std::vector<std::string>& environment,
                                      const std::vector<std::string>& args) const {
        std::vector<std::string> all{
            "--reuid=65534", "--regid=65534", "--clear-groups", "--", "/usr/bin/env", "-i"};
        all.insert(all.end(), environment.begin(), environment.end());
        all.push_back(program_);
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }

    std::string program_;
};

// Without a file of the user's own, the administrator's beside the program; with one,
// the user's, wherever the configuration folder is said to be.
TEST_F(CliAsNobody, ReadsTheUsersOwnFileWhereTheFolderIsReadOnly) {
    dir_.Write("bin/Duzadiz.ini", "PASS_LEN=20\r\n");
    const auto config = dir_.Path() / "config";
    const auto home = dir_.Path() / "home";
    const struct {
        std::vector<std::string> environment;
        std::filesystem::path ownFile; // empty: none
        const char16_t* length;
    } cases[] = {
        {{"XDG_CONFIG_HOME=" + config.string()}, {}, u"20"},
        {{"XDG_CONFIG_HOME=" + config.string()}, config / "duzadiz/Duzadiz.ini", u"30"},
        {{"XDG_CONFIG_HOME=relative", "HOME=" + home.string()},
         home / ".config/duzadiz/Duzadiz.ini",
         u"30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.environment));
        std::filesystem::remove_all(config);
        std::filesystem::remove_all(home);
        if (!c.ownFile.empty()) {
            std::filesystem::create_directories(c.ownFile.parent_path());
            std::ofstream(c.ownFile, std::ios::binary) << "PASS_LEN=30\r\n";
        }
        const Result result =
            RunPiped("/usr/bin/setpriv", AsNobody(c.environment, {"site.example"}), "key\n");
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, WindowPasswords("site.example", {"key"}, true, true, c.length, 2));
    }
}

// No core file, and its memory closed to other processes of the same user: the files
// under /proc of a process that may not be dumped belong to root.
TEST_F(CliAsNobody, KeepsItsMemoryToItself) {
    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid =
        Spawn("/usr/bin/setpriv", AsNobody({}, {"site.example"}), pipeEnds[0], sink, sink);
    close(pipeEnds[0]);
    close(sink);
    ASSERT_GT(pid, 0);
    const std::string proc = "/proc/" + std::to_string(pid);
    // Waiting at its input, once it runs as the program rather than as setpriv.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    struct stat status {};
    while (std::chrono::steady_clock::now() < deadline &&
           !(ReadFile(proc + "/comm") == "duzadiz-cli\n" &&
             stat((proc + "/status").c_str(), &status) == 0 && status.st_uid == 0)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(status.st_uid, 0u)
        << "its /proc files belong to the user, so others may read its memory";
    const std::string limits = ReadFile(proc + "/limits");
    EXPECT_NE(limits.find("Max core file size        0                    0"), std::string::npos)
        << limits;
    close(pipeEnds[1]);
    EXPECT_TRUE(Wait(pid));
}

} // namespace
} // namespace duzadiz
