/*
 * Runs RunCli in-process with string streams and an injected CliEnvironment, then checks its exit
 * code, standard output and error output. Expected passwords come from WindowPasswords, given the
 * same address, keys and options, so each test checks that the command line and the window agree
 * rather than checking fixed strings. The tests cover option parsing, splitting piped input into
 * keys, size limits, help and version, a failing output stream, defaults taken from a settings
 * file, and reading a key from a terminal. In the terminal tests the hideInput callback records
 * each request to turn echo off or on.
 */
#include "cli/CliMain.h"

#include "CliTestSupport.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace duzadiz {
namespace {

using testing_support::TempDir;
using testing_support::WindowPasswords;

// The outcome of one run: exit code plus everything written to each stream.
struct Result {
    int code;
    std::string out;
    std::string err;
};

// Puts the program name in front of the arguments, as a real argv has it. The pointers come from
// `args`, which the caller keeps alive until RunCli returns.
Result RunWith(const std::vector<std::string>& args, const std::string& input,
               const CliEnvironment& env = {}) {
    std::vector<const char*> argv{"duzadiz-cli"};
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    // argc counts the program name, so one address gives 2.
    const int code = RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err, env);
    return {code, out.str(), err.str()};
}

// The window with its initial options: both address options on, length 12, alphabet 2.
TEST(CliAgreesWithWindow, OnAddressesKeysAndOptions) {
    // Options and address as typed, plus the settings the window would need to show the same
    // passwords.
    struct Case {
        std::vector<std::string> options;
        std::string address;
        std::string key;
        bool cutDirs;
        bool onlyDomain;
        std::u16string length;
        std::int32_t alphabet;
    };
    // Covers values attached to their option ("-a1"), the "=" form, and the "--" that lets an
    // address beginning with "-" be taken as the operand. It also covers an empty key and an empty
    // address.
    const Case cases[] = {
        {{}, "https://site.example/login", "secret", true, true, u"12", 2},
        {{}, "scheme://пример.example/путь", "ключ", true, true, u"12", 2},
        {{"-a", "3"}, "https://shop.site.example/a/b/", "Пароль Ёж", true, true, u"12", 3},
        {{"--alphabet=0", "-l", "100"}, "site.example", "k", true, true, u"100", 0},
        {{"-a1", "-l1"}, "site.example", "k", true, true, u"1", 1},
        {{"--length=30"}, "site.example", "€ и «кавычки»", true, true, u"30", 2},
        // Only-domain alone finds the double slash that cutting directories would remove.
        {{"--no-cut-dirs"}, "site.example/x//y", "key", false, true, u"12", 2},
        {{"--no-only-domain"}, "scheme://site.example/dir", "key", true, false, u"12", 2},
        {{"--no-only-domain", "--no-cut-dirs", "-a", "3", "-l", "16"},
         "scheme://сайт.example/dir?q=1",
         "key",
         false,
         false,
         u"16",
         3},
        // A key character outside the code page takes part as the window's substitute.
        {{}, "site.example", "ключ😀", true, true, u"12", 2},
        {{}, "site.example", "", true, true, u"12", 2},
        {{}, "", "key", true, true, u"12", 2},
        {{"--"}, "-site.example", "key", true, true, u"12", 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.options;
        args.push_back(c.address);
        // A single line of input, so exactly one key reaches the derivation.
        const Result result = RunWith(args, c.key + "\n");
        SCOPED_TRACE(c.address + " " + testing::PrintToString(c.options));
        // On failure the error text is printed with the code.
        EXPECT_EQ(result.code, kExitOk) << result.err;
        EXPECT_EQ(result.out, WindowPasswords(c.address, {c.key}, c.cutDirs, c.onlyDomain, c.length,
                                              c.alphabet));
        EXPECT_EQ(result.err, "");
    }
}

// Five lines become the five keys in order, including an empty one and a duplicate.
TEST(CliAgreesWithWindow, OnFiveKeysAsTheFiveSlots) {
    const std::vector<std::string> keys{"один", "two", "", "один", "Пять"};
    // CR LF and LF line ends mixed, and a last line without a line end.
    const Result result = RunWith({"https://site.example/page"}, "один\r\ntwo\n\r\nодин\nПять");
    EXPECT_EQ(result.code, kExitOk) << result.err;
    EXPECT_EQ(result.out, WindowPasswords("https://site.example/page", keys, true, true, u"12", 2));
}

// A line end closes a line without starting a new key: "a\n" is one key, while "a\n\n" is "a" plus
// an empty key. Seven lines are all accepted.
TEST(CliInput, LineEnds) {
    struct Case {
        std::string input;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"\n", {""}},
        {"a\n\n", {"a", ""}},
        {"a\r\nb\r\n", {"a", "b"}},
        // Only a CR right before the LF belongs to the line end.
        {"a\rb\n", {"a\rb"}},
        {"a\r\r\n", {"a\r"}},
        {"1\n2\n3\n4\n5\n6\n7\n", {"1", "2", "3", "4", "5", "6", "7"}},
    };
    for (const Case& c : cases) {
        const Result result = RunWith({"site.example"}, c.input);
        EXPECT_EQ(result.code, kExitOk) << testing::PrintToString(c.input);
        EXPECT_EQ(result.out, WindowPasswords("site.example", c.keys, true, true, u"12", 2))
            << testing::PrintToString(c.input);
    }
}

// Every mistake ends with code 2, a message, and not a single password, even for the
// keys that were fine.
TEST(CliInput, BadInputPrintsNoPassword) {
    // Arguments and piped input for one run that must be refused.
    struct Case {
        std::vector<std::string> args;
        std::string input;
    };
    // Lengths outside 1 to 100, or written with a sign, a space, trailing letters or no digits,
    // are refused. 4294967308 is 2^32 + 12, which would become the valid length 12 if truncated to
    // 32 bits. Alphabets outside 0 to 3, values on flag options, a missing or extra operand, and
    // bytes that are not valid UTF-8 in an argument or a key are refused too.
    const Case cases[] = {
        {{"--bogus", "site.example"}, "k\n"},
        {{"-x", "site.example"}, "k\n"},
        {{"--length"}, "k\n"},
        {{"site.example", "-a"}, "k\n"},
        {{"-l", "0", "site.example"}, "k\n"},
        {{"-l", "101", "site.example"}, "k\n"},
        {{"-l", "-5", "site.example"}, "k\n"},
        {{"-l", "+5", "site.example"}, "k\n"},
        {{"-l", " 5", "site.example"}, "k\n"},
        {{"-l", "5x", "site.example"}, "k\n"},
        {{"-l", "$A", "site.example"}, "k\n"},
        {{"-l", "", "site.example"}, "k\n"},
        {{"-l4294967308", "site.example"}, "k\n"},
        {{"--length=", "site.example"}, "k\n"},
        {{"--length=abc", "site.example"}, "k\n"},
        {{"-a", "4", "site.example"}, "k\n"},
        {{"-a", "-1", "site.example"}, "k\n"},
        {{"--alphabet=x", "site.example"}, "k\n"},
        {{"--no-cut-dirs=1", "site.example"}, "k\n"},
        {{"--lengthy=5", "site.example"}, "k\n"},
        {{}, "k\n"},
        {{"-l", "16"}, "k\n"},
        {{"site.example", "s3cr3t"}, "k\n"},
        {{"\xC3(", "site.example"}, "k\n"},
        {{"site.\xFF"}, "k\n"},
        {{"site.example"}, ""},
        {{"site.example"}, "good\n\xC0\xAF\n"},
        {{"site.example"}, "good\nalso good\n\xED\xA0\x80"},
        // Memory stays bounded: a key too long, and too much input even of short keys.
        {{"site.example"}, "good\n" + std::string(kMaxKeyBytes + 1, 'k') + "\n"},
        {{"site.example"}, std::string(kMaxInputBytes + 1, '\n')},
    };
    // Each case is a separate RunCli call, so one failure cannot affect the next case.
    for (const Case& c : cases) {
        const Result result = RunWith(c.args, c.input);
        const std::string what = testing::PrintToString(c.args) + testing::PrintToString(c.input);
        EXPECT_EQ(result.code, kExitBadInput) << what;
        // Nothing reaches standard output even when earlier keys were valid, so the whole input is
        // checked before any password is written.
        EXPECT_EQ(result.out, "") << what;
        // Every message starts with the program's name.
        EXPECT_TRUE(result.err.starts_with("duzadiz-cli: ")) << what << result.err;
        // An extra operand may well be a key typed in the wrong place.
        EXPECT_EQ(result.err.find("s3cr3t"), std::string::npos) << what;
    }
}

// A key of exactly kMaxKeyBytes is accepted, and its CR LF does not count toward the limit.
TEST(CliInput, KeyUpToTheBoundIsTaken) {
    const std::string longest(kMaxKeyBytes, 'k');
    const Result result = RunWith({"site.example"}, "short\r\n" + longest + "\r\n");
    EXPECT_EQ(result.code, kExitOk) << result.err;
    EXPECT_EQ(result.out,
              WindowPasswords("site.example", {"short", longest}, true, true, u"12", 2));

    // One byte more is refused, even on a last line with no line end.
    const Result over = RunWith({"site.example"}, "short\n" + longest + "k");
    EXPECT_EQ(over.code, kExitBadInput);
    EXPECT_NE(over.err.find("строке 2"), std::string::npos) << over.err;
}

// Version output is checked exactly, with a single trailing newline.
TEST(CliInput, HelpAndVersion) {
    const Result version = RunWith({"--version"}, "");
    EXPECT_EQ(version.code, kExitOk);
    EXPECT_EQ(version.out, "duzadiz-cli 1.1\n");

    // Help wins over what follows it, and reads no key.
    const Result help = RunWith({"site.example", "--help", "--bogus"}, "k\n");
    EXPECT_EQ(help.code, kExitOk);
    EXPECT_NE(help.out.find("--length"), std::string::npos);
    EXPECT_NE(help.out.find("--no-cut-dirs"), std::string::npos);
    EXPECT_EQ(help.err, "");
}

// The badbit makes every write to `out` fail, so producing passwords fails. The run must end with
// kExitIoError and a message instead of success.
TEST(CliOutput, AFailedWriteIsNotSuccess) {
    const char* argv[] = {"duzadiz-cli", "site.example"};
    std::istringstream in("k\n");
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(RunCli(2, argv, in, out, err, {}), kExitIoError);
    EXPECT_NE(err.str(), "");
}

// Points the run's settingsPath at "Duzadiz.ini" in a temporary folder, so each case controls the
// file's contents or removes it. Each TEST_F gets a new fixture and so its own folder.
class CliSettings : public testing::Test {
protected:
    CliEnvironment Env() const {
        CliEnvironment env;
        env.settingsPath = (dir_.Path() / "Duzadiz.ini").string();
        return env;
    }
    void WriteSettings(const std::string& bytes) const { dir_.Write("Duzadiz.ini", bytes); }

    TempDir dir_;
};

// The window's current options are the defaults; each option given wins over the file.
TEST_F(CliSettings, FileGivesTheDefaultsAndOptionsWin) {
    // The settings file's text and options, with the settings the window would end up using.
    struct Case {
        const char* file; // nullptr: no settings file at all
        std::vector<std::string> options;
        bool cutDirs;
        bool onlyDomain;
        std::u16string length;
        std::int32_t alphabet;
    };
    // Keys missing from the file keep the built-in defaults: CUT_DIRS stays on in the fourth case.
    // Length 250 becomes 100, "abc" becomes 1 and " 7" is read as 7, although " 5" is refused on
    // the command line. CHARSET=7 or -1 gives alphabet -1, and an option on the command line
    // replaces only its own field.
    const Case cases[] = {
        {nullptr, {}, true, true, u"12", 2},
        {"ONLY_DOMAIN=1\r\nCUT_DIRS=1\r\nPASS_LEN=12\r\nCHARSET=2\r\nSHOW_KEYS=0\r\n"
         "COLOR_SCHEME=0\r\n",
         {},
         true,
         true,
         u"12",
         2},
        {"ONLY_DOMAIN=0\r\nCUT_DIRS=0\r\nPASS_LEN=30\r\nCHARSET=0\r\nSHOW_KEYS=1\r\n"
         "COLOR_SCHEME=6\r\n",
         {},
         false,
         false,
         u"30",
         0},
        {"ONLY_DOMAIN=0\nPASS_LEN=30\nCHARSET=1\n", {}, true, false, u"30", 1},
        // The window clamps the stored length and drops an unknown alphabet to no
        // selection, which derives with the fourth alphabet.
        {"PASS_LEN=250\r\nCHARSET=7\r\n", {}, true, true, u"100", -1},
        {"PASS_LEN=abc\r\nCHARSET=-1\r\n", {}, true, true, u"1", -1},
        {"PASS_LEN= 7\r\n", {}, true, true, u"7", 2},
        {"ONLY_DOMAIN=0\r\nCUT_DIRS=0\r\nPASS_LEN=30\r\nCHARSET=0\r\n",
         {"-l", "8", "-a", "3"},
         false,
         false,
         u"8",
         3},
        {"PASS_LEN=30\r\nCHARSET=7\r\n", {"--alphabet=1"}, true, true, u"30", 1},
        {"PASS_LEN=30\r\nCHARSET=0\r\n",
         {"--no-cut-dirs", "--no-only-domain"},
         false,
         false,
         u"30",
         0},
    };
    // The double slash makes the cut-directories and only-domain flags give different hosts.
    const std::string address = "scheme://shop.site.example/a//b";
    for (const Case& c : cases) {
        // Clears the previous case's file so that a case without a file really has none; removing
        // a missing file only returns false.
        std::filesystem::remove(dir_.Path() / "Duzadiz.ini");
        if (c.file) {
            WriteSettings(c.file);
        }
        std::vector<std::string> args = c.options;
        args.push_back(address);
        // Two keys, so the defaults apply to more than one password.
        const Result result = RunWith(args, "ключ\nkey\n", Env());
        SCOPED_TRACE(testing::PrintToString(c.file ? c.file : "(no file)") +
                     testing::PrintToString(c.options));
        EXPECT_EQ(result.code, kExitOk) << result.err;
        EXPECT_EQ(result.out, WindowPasswords(address, {"ключ", "key"}, c.cutDirs, c.onlyDomain,
                                              c.length, c.alphabet));
    }
}

// Reading fails on a folder, and the run still succeeds with the built-in defaults.
TEST_F(CliSettings, UnreadableFileLeavesTheBuiltInDefaults) {
    // A folder in the file's place cannot be read as a file.
    std::filesystem::create_directory(dir_.Path() / "Duzadiz.ini");
    const Result result = RunWith({"site.example/x"}, "k\n", Env());
    EXPECT_EQ(result.code, kExitOk);
    EXPECT_EQ(result.out, WindowPasswords("site.example/x", {"k"}, true, true, u"12", 2));
}

// A key typed on a terminal: echo off around the read, one key per run.
class CliTerminal : public testing::Test {
protected:
    // Marks the input as a terminal and installs a hideInput that records each request and returns
    // `hideWorks`. The lambda holds `this`, so the environment must not outlive the fixture.
    CliEnvironment Env(bool hideWorks = true) {
        CliEnvironment env;
        env.inputIsTerminal = true;
        env.hideInput = [this, hideWorks](bool hide) {
            calls_.push_back(hide);
            return hideWorks;
        };
        return env;
    }

    // Each request in order: true turns echo off, false turns it back on.
    std::vector<bool> calls_;
};

// Only the first line is read from a terminal, and the second is left untouched. The prompt and
// the newline after it go to the error stream. Echo is turned off once and restored once.
TEST_F(CliTerminal, ReadsOneKeyWithEchoOff) {
    const Result result = RunWith({"site.example"}, "ключ\nnot read\n", Env());
    EXPECT_EQ(result.code, kExitOk);
    EXPECT_EQ(result.out, WindowPasswords("site.example", {"ключ"}, true, true, u"12", 2));
    EXPECT_EQ(result.err, "Ключ: \n");
    EXPECT_EQ(calls_, (std::vector<bool>{true, false}));
}

// An empty line is accepted as the empty key, not as missing input.
TEST_F(CliTerminal, EmptyLineIsTheEmptyKey) {
    const Result result = RunWith({"site.example"}, "\n", Env());
    EXPECT_EQ(result.code, kExitOk);
    EXPECT_EQ(result.out, WindowPasswords("site.example", {""}, true, true, u"12", 2));
}

// Both no input at all and an invalid key end in kExitBadInput, and echo is still restored.
TEST_F(CliTerminal, EndOfInputOrBadKeyRestoresEchoAndPrintsNothing) {
    for (const std::string input : {"", "\xFF\n"}) {
        calls_.clear();
        const Result result = RunWith({"site.example"}, input, Env());
        EXPECT_EQ(result.code, kExitBadInput);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(calls_, (std::vector<bool>{true, false}));
    }
}

// When echo cannot be turned off, the run fails with kExitIoError before the prompt is shown. No
// request to restore echo follows.
TEST_F(CliTerminal, RefusesToReadWhenEchoCannotBeTurnedOff) {
    const Result result = RunWith({"site.example"}, "ключ\n", Env(false));
    EXPECT_EQ(result.code, kExitIoError);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.find("Ключ: "), std::string::npos);
    EXPECT_EQ(calls_, (std::vector<bool>{true}));
}

} // namespace
} // namespace duzadiz
