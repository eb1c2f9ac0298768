/*
 * Runs the command-line form of the password window: it parses argv into Options, lays them over
 * Choices taken from the window's settings file, reads keys from standard input and prints one
 * derived password per key. Control goes through ParseOptions, then the help, version and address
 * checks, then DefaultsFromSettings, then a read that depends on whether the input is a terminal,
 * and finally two walks over the same input, one checking every key and one deriving. Every
 * failure goes through Reporter, which writes the message and returns the exit code for RunCli to
 * return.
 */
#include "cli/CliMain.h"

#include "address/NormalizeUrl.h"
#include "cli/Utf8.h"
#include "engine/ByteText.h"
#include "engine/Derivation.h"
#include "engine/Regeneration.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#ifndef DUZADIZ_VERSION
// Used only when the build defines no version; printed by --version.
#define DUZADIZ_VERSION "1.1"
#endif

namespace duzadiz {

namespace {

constexpr std::string_view kProgramName = "duzadiz-cli";
constexpr std::string_view kPrompt = "Ключ: ";
// Ties the sizes written into the two messages below to the limits in CliMain.h, so changing
// either limit breaks the build until the messages follow.
static_assert(kMaxKeyBytes == 1048576 && kMaxInputBytes == 16777216, "the messages name them");
constexpr std::string_view kKeyTooLong = " длиннее 1 МиБ (1048576 байт)";
constexpr std::string_view kInputTooLong = "на стандартном вводе больше 16 МиБ (16777216 байт)";
// The window's list positions; every other value picks the last alphabet.
constexpr std::int32_t kLastAlphabet = 3;

// Printed unchanged to `out` by --help. Its defaults and ranges are typed in by hand rather than
// taken from kDefaultLength, kMinLength or kMaxLength, so changing those constants needs this text
// changed too.
constexpr std::string_view kHelp =
    R"(Использование: duzadiz-cli [параметры] АДРЕС

Выводит пароль для каждого ключа, по одному в строке, те же, что окно Duzadiz
даёт для этого адреса и этих ключей. Адрес сокращается так же, как в окне.

Ключи читаются со стандартного ввода в UTF-8, по ключу в строке (конец строки
LF или CR LF; пустая строка - пустой ключ), пять ключей - пять паролей.
Если ввод - терминал, читается один ключ, без отображения на экране;
Ctrl-D в пустой строке отменяет ввод. В командной строке ключ не передаётся:
там его видят все пользователи машины. Ключ - не длиннее 1 МиБ, весь ввод -
не больше 16 МиБ.

Параметры:
  -l, --length N        длина пароля, от 1 до 100
  -a, --alphabet N      алфавит, как в списке окна:
                          0 - Только цифры
                          1 - Цифры и латиница
                          2 - Цифры, латиница и знаки
                          3 - Цифры, латиница, знаки и кириллица
      --no-only-domain  не оставлять от адреса только домен
      --no-cut-dirs     не обрезать каталоги адреса
      --help            эта справка
      --version         версия программы
      --                конец параметров (для адреса, начинающегося с "-")
Значение можно писать и так: --length=16, -l16.

Без параметров действуют настройки окна из файла Duzadiz.ini рядом с
программой. Если в каталог программы нельзя писать, окно хранит настройки
в $XDG_CONFIG_HOME/duzadiz/Duzadiz.ini (по умолчанию ~/.config/duzadiz/),
и тогда они берутся оттуда, когда этот файл есть. Без файла - длина 12,
алфавит 2, "Только домен" и "Обрезать каталоги" включены. Параметр
сильнее настройки из файла.

Код выхода: 0 - пароли выведены; 2 - неверные параметры или ввод
(тогда не выводится ни одного пароля); 1 - ошибка чтения или вывода.

Примеры:
  printf '%s\n' "$KEY" | duzadiz-cli https://site.example/login
  duzadiz-cli -l 16 -a 1 site.example
)";

// The optionals stay empty unless the option was given, which lets RunCli tell an explicit value
// from a settings-file default. operands collects every non-option argument; more than one is
// rejected later.
struct Options {
    std::optional<std::int32_t> length;
    std::optional<std::int32_t> alphabet;
    bool noOnlyDomain = false;
    bool noCutDirs = false;
    std::vector<std::string_view> operands;
    bool help = false;
    bool version = false;
};

// What the options resolve to, after the settings file has given the defaults.
struct Choices {
    std::int32_t length = kDefaultLength;
    std::int32_t alphabet = 2;
    bool onlyDomain = true;
    bool cutDirs = true;
};

// Each method writes one message line prefixed with the program name and hands back the exit code,
// so callers can return its result in one step.
class Reporter {
public:
    explicit Reporter(std::ostream& err) : err_(err) {}

    int BadInput(std::string_view message) {
        err_ << kProgramName << ": " << message << '\n';
        return kExitBadInput;
    }

    // A mistake in the command line itself, with a pointer to the help.
    int BadUsage(std::string_view message) {
        BadInput(message);
        err_ << "Справка: " << kProgramName << " --help\n";
        return kExitBadInput;
    }

    int IoError(std::string_view message) {
        err_ << kProgramName << ": " << message << '\n';
        return kExitIoError;
    }

private:
    std::ostream& err_;
};

// Wraps a value in guillemets, so an empty argument or one with spaces stays visible in the
// message.
std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

// Plain decimal digits only: a sign, a blank or a hex prefix is a mistake here.
std::optional<std::int32_t> ParseNumber(std::string_view text, std::int32_t low,
                                        std::int32_t high) {
    if (text.empty() || text.size() > 9) {
        // Ten or more digits may overflow; leading zeros that long are no real use.
        return std::nullopt;
    }
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // There are at most nine digits, so value stays below 1,000,000,000 and fits in int32. For
        // example, "016" gives 16, which then passes the range check for a length.
        value = value * 10 + (c - '0');
    }
    // The range is checked after parsing, so "0" for --length fails here with the option's own
    // message.
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// One row per option that takes a number: both spellings, the accepted range, the error text and a
// pointer to the Options member to fill. This lets ParseOptions handle every value option in one
// loop.
struct ValueOption {
    std::string_view shortName;
    std::string_view longName;
    std::int32_t low;
    std::int32_t high;
    std::string_view what;
    std::optional<std::int32_t> Options::*target;
};

// The ranges must match what the `what` texts say; changing kMinLength, kMaxLength or
// kLastAlphabet needs the text changed too.
constexpr ValueOption kValueOptions[] = {
    {"-l", "--length", kMinLength, kMaxLength, "длина должна быть целым числом от 1 до 100",
     &Options::length},
    {"-a", "--alphabet", 0, kLastAlphabet, "алфавит должен быть числом от 0 до 3",
     &Options::alphabet},
};

// An option without a value; it is set to true through the member pointer when its exact name
// appears.
struct FlagOption {
    std::string_view name;
    bool Options::*target;
};

constexpr FlagOption kFlagOptions[] = {
    {"--no-only-domain", &Options::noOnlyDomain},
    {"--no-cut-dirs", &Options::noCutDirs},
    {"--help", &Options::help},
    {"--version", &Options::version},
};

// Returns an exit code when the command line is wrong. --help and --version stop the
// parse, so that whatever follows them cannot turn them into an error.
std::optional<int> ParseOptions(int argc, const char* const* argv, Options& options,
                                Reporter& report) {
    // After "--", every argument becomes an operand even if it starts with "-", so an address such
    // as "-x.example" can be given.
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" or anything not starting with "-" is an operand.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        bool matched = false;
        for (const FlagOption& flag : kFlagOptions) {
            if (arg == flag.name) {
                options.*flag.target = true;
                matched = true;
            } else if (arg.starts_with(flag.name) && arg[flag.name.size()] == '=') {
                return report.BadUsage("параметр " + Quoted(flag.name) + " не принимает значения");
            }
        }
        // Checked after every argument, so "--help --bogus" prints the help, while "--bogus
        // --help" fails on the first argument.
        if (options.help || options.version) {
            return std::nullopt;
        }
        // Runs only if no flag matched. Three spellings are tried for each option: a separate
        // value ("-l 16", "--length 16"), "--length=16", and the attached short form "-l16".
        for (std::size_t k = 0; !matched && k < std::size(kValueOptions); ++k) {
            const ValueOption& option = kValueOptions[k];
            std::string_view value;
            if (arg == option.shortName || arg == option.longName) {
                if (i + 1 >= argc) {
                    return report.BadUsage("параметру " + Quoted(arg) + " нужно значение");
                }
                // The next argument is taken as the value whatever it looks like, so "-l --help"
                // reports a bad length instead of showing the help.
                value = argv[++i];
            } else if (arg.starts_with(option.longName) && arg[option.longName.size()] == '=') {
                value = arg.substr(option.longName.size() + 1);
            } else if (arg.starts_with(option.shortName) && !arg.starts_with("--")) {
                // For example, "-l16" gives "16" and "-lx" gives "x", which ParseNumber rejects.
                value = arg.substr(option.shortName.size());
            } else {
                continue;
            }
            const auto number = ParseNumber(value, option.low, option.high);
            if (!number) {
                return report.BadUsage(std::string(option.what) + ": " + Quoted(value));
            }
            // A repeated option overwrites the earlier one, so the last value given wins.
            options.*option.target = number;
            matched = true;
        }
        if (!matched) {
            return report.BadUsage("неизвестный параметр " + Quoted(arg));
        }
    }
    return std::nullopt;
}

// The window's current options, as it would show them after reading its settings file.
Choices DefaultsFromSettings(const std::string& settingsPath) {
    // Starts from SettingsValues' own defaults. An empty path or a file that cannot be read leaves
    // them in place, so the run goes on with built-in values rather than failing.
    SettingsValues values;
    if (!settingsPath.empty()) {
        if (const auto bytes = ReadFileBytes(settingsPath)) {
            values = ApplySettings(values, ReadSettings(*bytes));
        }
    }
    Choices choices;
    choices.length = ParseLength(values.lengthText, kDefaultLength);
    // A negative stored charset falls to kLastAlphabet, 3; a non-negative one is taken as it
    // stands.
    choices.alphabet = values.charset >= 0 ? values.charset : kLastAlphabet;
    choices.onlyDomain = values.onlyDomain;
    choices.cutDirs = values.cutDirs;
    return choices;
}

// Takes the next line off `text`: splits at LF, drops the CR of a CR LF, and counts a
// last line without LF. False when nothing is left.
bool NextLine(std::string_view& text, std::string_view& line) {
    if (text.empty()) {
        return false;
    }
    const auto end = text.find('\n');
    line = text.substr(0, end);
    // The last piece without an LF is taken whole and keeps any CR, since a CR is dropped only
    // before an LF. Traced: "a\r\nb" gives "a" then "b"; "a\n" gives only "a", because the empty
    // rest ends the walk; "\n" alone gives one empty key.
    if (end == std::string_view::npos) {
        text = {};
    } else {
        text.remove_prefix(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
    }
    return true;
}

enum class ReadResult { Ok, TooLong, Failed };

// Reads everything, but never more than `limit` bytes.
ReadResult ReadAll(std::istream& in, std::string& text, std::size_t limit) {
    char buffer[4096];
    // read fails on the last short block, but gcount still holds its bytes, so the second test
    // keeps them. The loop ends when a read yields nothing.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each append, so at most one block past the limit is held. Exactly 16777216
        // bytes pass; one byte more gives TooLong.
        if (text.size() > limit) {
            return ReadResult::TooLong;
        }
    }
    // eof together with fail is the normal end; only badbit counts as a read error.
    return in.bad() ? ReadResult::Failed : ReadResult::Ok;
}

// Echo stays off only while the terminal line is read, whatever way the read ends.
class HiddenInput {
public:
    // hidden_ stays false when no hideInput callback is set or the callback reports failure, and
    // the destructor then leaves the terminal alone.
    explicit HiddenInput(const CliEnvironment& env) : env_(env) {
        hidden_ = env_.hideInput && env_.hideInput(true);
    }
    ~HiddenInput() {
        if (hidden_) {
            env_.hideInput(false);
        }
    }
    bool Hidden() const { return hidden_; }

private:
    const CliEnvironment& env_;
    bool hidden_ = false;
};

} // namespace

// Nothing is written to `out` before every key has been checked, so a bad-input exit comes with no
// passwords.
int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
           std::ostream& err, const CliEnvironment& env) {
    Reporter report(err);
    Options options;
    if (const auto failed = ParseOptions(argc, argv, options, report)) {
        return *failed;
    }
    // Help and version are handled before the operand checks, so they work with a missing or extra
    // address.
    if (options.help) {
        out << kHelp << std::flush;
        return out ? kExitOk : report.IoError("не удалось вывести справку");
    }
    if (options.version) {
        out << kProgramName << ' ' << DUZADIZ_VERSION << '\n' << std::flush;
        return out ? kExitOk : report.IoError("не удалось вывести версию");
    }
    // The operands are not echoed: a key put there by mistake should go no further.
    if (options.operands.empty()) {
        return report.BadUsage("не указан адрес");
    }
    if (options.operands.size() > 1) {
        return report.BadUsage("указано больше одного адреса (ключ в командной строке не "
                               "принимается, он читается со стандартного ввода)");
    }
    // Decoded to UTF-16 because NormalizeUrl and ToSystemBytes work on UTF-16.
    const auto address = DecodeUtf8(options.operands.front());
    if (!address) {
        return report.BadInput("адрес не в кодировке UTF-8");
    }

    // Command-line values are laid over the settings-file defaults one by one, so only the options
    // actually given take effect.
    Choices choices = DefaultsFromSettings(env.settingsPath);
    if (options.length) {
        choices.length = *options.length;
    }
    if (options.alphabet) {
        choices.alphabet = *options.alphabet;
    }
    if (options.noOnlyDomain) {
        choices.onlyDomain = false;
    }
    if (options.noCutDirs) {
        choices.cutDirs = false;
    }

    std::string input;
    if (env.inputIsTerminal) {
        // Scoped to this block: the echo comes back when the block closes, before any password is
        // printed, including on the early returns below.
        const HiddenInput hidden(env);
        if (!hidden.Hidden()) {
            return report.IoError("не удалось отключить отображение ввода на терминале");
        }
        err << kPrompt << std::flush;
        // Reads only one line. Its CR is not stripped, and its length is checked later together
        // with the other keys.
        std::getline(in, input);
        // The Enter was not echoed either.
        err << '\n' << std::flush;
        if (in.bad()) {
            return report.IoError("ошибка чтения ключа");
        }
        // Only Ctrl-D on an empty line cancels. An empty line ended by Enter is not at eof and
        // becomes the empty key, and a non-empty line ended by EOF is kept.
        if (in.eof() && input.empty()) {
            return report.BadInput("ключ не введён");
        }
    } else {
        switch (ReadAll(in, input, kMaxInputBytes)) {
        case ReadResult::Ok:
            break;
        case ReadResult::TooLong:
            return report.BadInput(std::string(kInputTooLong));
        case ReadResult::Failed:
            return report.IoError("ошибка чтения стандартного ввода");
        }
        // A single LF passes and gives one empty key; only zero bytes is an error.
        if (input.empty()) {
            return report.BadInput("на стандартном вводе нет ни одного ключа");
        }
    }

    // Each key, with its line number; a terminal gives one line, an empty one the empty
    // key, as an empty key field is in the window. The input is walked twice rather than
    // held a second time as keys.
    const auto forEachKey = [&](const auto& use) {
        if (env.inputIsTerminal) {
            return use(std::string_view(input), std::size_t{1});
        }
        std::string_view rest = input;
        std::string_view line;
        // The callback returns false to stop the walk early, and forEachKey then returns false as
        // well.
        for (std::size_t number = 1; NextLine(rest, line); ++number) {
            if (!use(line, number)) {
                return false;
            }
        }
        return true;
    };
    const auto where = [&](std::size_t number) {
        return env.inputIsTerminal ? std::string("ключ")
                                   : "ключ в строке " + std::to_string(number);
    };

    // Every key is checked before the first password goes out.
    std::optional<int> failed;
    // Stops at the first bad key, so only that key is reported, by the line number from where().
    forEachKey([&](std::string_view line, std::size_t number) {
        if (line.size() > kMaxKeyBytes) {
            failed = report.BadInput(where(number) + std::string(kKeyTooLong));
        } else if (!DecodeUtf8(line)) {
            failed = report.BadInput(where(number) + " не в кодировке UTF-8");
        }
        return !failed;
    });
    if (failed) {
        return *failed;
    }

    // Normalised once, outside the per-key walk, since the result does not depend on the key.
    // Characters missing from the code page become '?' here and in each key.
    const std::string addressBytes =
        ToSystemBytes(NormalizeUrl(*address, choices.cutDirs, choices.onlyDomain));
    forEachKey([&](std::string_view line, std::size_t) {
        // The dereference relies on the checking pass above having decoded every line
        // successfully.
        const std::string key = ToSystemBytes(*DecodeUtf8(line));
        out << EncodeUtf8(DerivePassword(addressBytes, key, choices.alphabet, choices.length))
            << '\n';
        return true;
    });
    // A write error may first show at the flush, so the stream is tested after it. Passwords
    // already written stay written.
    out.flush();
    if (!out) {
        return report.IoError("не удалось вывести пароли");
    }
    return kExitOk;
}

} // namespace duzadiz
