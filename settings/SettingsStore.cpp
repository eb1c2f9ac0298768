#include "settings/SettingsStore.h"

#include "settings/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace duzadiz {

namespace {

// As the kernel allows, so that a loop of links ends.
constexpr int kMaxLinkHops = 40;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now, so that an error of the close itself is seen.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return close(fd) == 0;
    }

private:
    int fd_;
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Joined(const std::string& folder, std::string_view name) {
    return folder + (folder.ends_with('/') ? "" : "/") + std::string(name);
}

bool IsAbsolute(const std::optional<std::string>& path) {
    return path && path->starts_with('/');
}

// Where a write to `path` lands: the regular file at the end of its links, or the missing
// file they point to; nothing when that is a device, a FIFO, a socket or a folder.
std::optional<std::string> WriteTarget(std::string path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) {
            return errno == ENOENT ? std::optional(path) : std::nullopt;
        }
        if (S_ISREG(info.st_mode)) {
            return path;
        }
        if (!S_ISLNK(info.st_mode)) {
            return std::nullopt;
        }
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t size = readlink(path.c_str(), target.data(), target.size());
        if (size <= 0 || static_cast<std::size_t>(size) >= target.size()) {
            return std::nullopt; // changed under us
        }
        target.resize(static_cast<std::size_t>(size));
        path = target.starts_with('/') ? target : Joined(FolderOf(path), target);
    }
    return std::nullopt;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new, empty file beside `target` that no one else created; -1 when none can be made.
int CreateTemporary(const std::string& target, std::string& name) {
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + "." + std::to_string(random() % 1000000000u);
        // 0666 so that, for a new file, the user's umask decides as for any other file.
        const int fd =
            open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool RegularOrMissing(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? S_ISREG(info.st_mode) : errno == ENOENT;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::string> HomeFolder() {
    auto home = Environment("HOME");
    if (IsAbsolute(home)) {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
        return std::string(entry->pw_dir);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
    // Non-blocking, so that a FIFO with no writer cannot hold the start-up; the type is
    // checked on what was opened, so nothing can be swapped in after the check.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[4096];
    while (bytes.size() < kMaxSettingsFileBytes) {
        const std::size_t wanted = std::min(sizeof buffer, kMaxSettingsFileBytes - bytes.size());
        const ssize_t got = read(file.Get(), buffer, wanted);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    const auto target = WriteTarget(path);
    if (!target) {
        return false;
    }
    struct stat old {};
    const bool replacing = stat(target->c_str(), &old) == 0;
    // A file made read-only stays as it is, as it would for a plain overwrite; root passes
    // this check, and the mode is carried over below.
    if (replacing && access(target->c_str(), W_OK) != 0) {
        return false;
    }
    std::string temporary;
    Descriptor file(CreateTemporary(*target, temporary));
    if (file.Get() < 0) {
        return false;
    }
    bool done = true;
    if (replacing) {
        struct stat made {};
        if (fstat(file.Get(), &made) == 0 &&
            (made.st_uid != old.st_uid || made.st_gid != old.st_gid)) {
            // Only root may give a file away; anyone else keeps the new file as their own.
            [[maybe_unused]] const int ignored = fchown(file.Get(), old.st_uid, old.st_gid);
        }
        done = fchmod(file.Get(), old.st_mode & 07777) == 0;
    }
    done = done && WriteAll(file.Get(), bytes) && fsync(file.Get()) == 0;
    done = file.Close() && done;
    // Checked once more at the last moment: a special file put there meanwhile stays.
    done = done && RegularOrMissing(*target) && rename(temporary.c_str(), target->c_str()) == 0;
    if (!done) {
        unlink(temporary.c_str());
    }
    return done;
}

SettingsLocation LocateSettings(const SettingsSurroundings& where,
                                bool (*exists)(const std::string& path)) {
    const std::string beside =
        where.programDir.empty() ? std::string() : Joined(where.programDir, kSettingsFileName);
    if (where.programDirWritable) {
        return {beside, beside};
    }
    std::string base;
    if (IsAbsolute(where.xdgConfigHome)) {
        base = *where.xdgConfigHome;
    } else if (IsAbsolute(where.home)) {
        base = Joined(*where.home, ".config");
    } else {
        return {beside, {}};
    }
    const std::string own = Joined(Joined(base, "duzadiz"), kSettingsFileName);
    return {exists(own) ? own : beside, own};
}

SettingsLocation LocateSettings(const std::string& programDir) {
    SettingsSurroundings where;
    where.programDir = programDir;
    where.programDirWritable = !programDir.empty() && access(programDir.c_str(), W_OK) == 0;
    where.xdgConfigHome = Environment("XDG_CONFIG_HOME");
    where.home = HomeFolder();
    return LocateSettings(where, Exists);
}

bool MakeParentFolders(const std::string& path) {
    const std::string folder = FolderOf(path);
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        // Private to the user, as a folder of their configuration should be.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool SaveSettings(const SettingsLocation& where, std::string_view bytes) {
    return !where.writePath.empty() && MakeParentFolders(where.writePath) &&
           ReplaceFile(where.writePath, bytes);
}

} // namespace duzadiz
