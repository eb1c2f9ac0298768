#pragma once

// The settings file on disk: where it lies, how it is read and how it is replaced.
// Shared by the window and duzadiz-cli, so both make the same choices.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace duzadiz {

// A real file is about 80 bytes; whatever lies beyond this is ignored.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20;

// The first kMaxSettingsFileBytes of the file, or nothing when it cannot be opened or is
// not a regular file (a FIFO, a device, a folder), also when a link leads to one.
// Never blocks on what it opens.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Puts `bytes` in place of the file at `path` as a whole or not at all: a new file beside
// it, renamed over it. A link is followed to the regular file (or the missing one) it
// leads to; anything else, or a file the user may not write, is left alone. The new file
// keeps the old one's permission bits and, where the process may set them, its owner.
// False when nothing was written.
bool ReplaceFile(const std::string& path, std::string_view bytes);

// Where one run reads its options and where it writes them; writePath is empty when there
// is nowhere to write.
struct SettingsLocation {
    std::string readPath;
    std::string writePath;
    bool operator==(const SettingsLocation&) const = default;
};

// What the choice depends on, gathered once at start.
struct SettingsSurroundings {
    std::string programDir;          // empty when unknown
    bool programDirWritable = false; // access(programDir, W_OK) for the real user
    std::optional<std::string> xdgConfigHome;
    std::optional<std::string> home; // $HOME, else the password database's home
    bool operator==(const SettingsSurroundings&) const = default;
};

// Beside the program when its folder is writable; otherwise the user's own file, read
// when it exists and else the one beside the program (an administrator's defaults).
// `exists` answers for the user's file.
SettingsLocation LocateSettings(const SettingsSurroundings& where,
                                bool (*exists)(const std::string& path));

// The same for this process: its environment, its user and the file system.
SettingsLocation LocateSettings(const std::string& programDir);

// Creates the folders of `path` that are missing, for the user alone; false when the
// folder is not there afterwards.
bool MakeParentFolders(const std::string& path);

// The writer's whole job: the folder made as needed, then the file replaced.
bool SaveSettings(const SettingsLocation& where, std::string_view bytes);

} // namespace duzadiz
