#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

namespace duzadiz {

// What one run reads from standard input, so that its memory stays bounded: a key far
// past any real one, and the whole input, line ends included.
inline constexpr std::size_t kMaxKeyBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxInputBytes = std::size_t{16} << 20;

// Exit codes of duzadiz-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitIoError = 1;
inline constexpr int kExitBadInput = 2;

// What the command line needs from its surroundings, so that it can run inside a test.
struct CliEnvironment {
    // The window's settings file to take the defaults from; empty for the built-in ones.
    std::string settingsPath;
    // A key typed on a terminal is read with the echo off, one key per run.
    bool inputIsTerminal = false;
    // Turns the terminal's echo off (true) or back on (false); false when that failed.
    // Needed only when inputIsTerminal is set.
    std::function<bool(bool hide)> hideInput;
};

// The whole program: options and the address from argv, keys from `in`, one password per
// key on `out`, messages and the prompt on `err`. Returns the exit code.
int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err, const CliEnvironment& env);

} // namespace duzadiz
