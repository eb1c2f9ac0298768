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
#include <spawn.h>
#include <sstream>
#include <string>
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

} // namespace
} // namespace duzadiz
