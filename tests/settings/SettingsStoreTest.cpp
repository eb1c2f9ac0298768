// The settings file on a real file system: special files, links, modes and owners, and
// where the file lies. Device nodes are made inside the test's own folder.
#include "settings/SettingsStore.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace duzadiz {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

class SettingsStore : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "duzadiz-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    struct stat Stat(const std::string& name) const {
        struct stat info {};
        EXPECT_EQ(lstat(Path(name).c_str(), &info), 0) << name;
        return info;
    }

    // The special files a settings path may turn out to be, each made here; a device only
    // where the test may make one. Name to what a stat of it shows.
    std::vector<std::pair<std::string, mode_t>> MakeSpecialFiles() const {
        std::vector<std::pair<std::string, mode_t>> made;
        EXPECT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
        made.emplace_back("fifo", S_IFIFO);
        fs::create_directory(Path("folder"));
        made.emplace_back("folder", S_IFDIR);
        // The same numbers as the system's null and zero devices.
        if (mknod(Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
            mknod(Path("zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0) {
            made.emplace_back("null", S_IFCHR);
            made.emplace_back("zero", S_IFCHR);
        }
        const std::size_t count = made.size();
        for (std::size_t i = 0; i < count; ++i) {
            fs::create_symlink(made[i].first, Path("link-to-" + made[i].first));
            made.emplace_back("link-to-" + made[i].first, made[i].second);
        }
        return made;
    }

    fs::path dir_;
};

TEST_F(SettingsStore, ReaderTakesOnlyRegularFilesAndNeverBlocks) {
    for (const auto& [name, type] : MakeSpecialFiles()) {
        SCOPED_TRACE(name);
        auto reading =
            std::async(std::launch::async, [&, name = name] { return ReadFileBytes(Path(name)); });
        if (reading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
            ADD_FAILURE() << "the reader blocked";
            // A writer lets the stuck open return, so the test can end.
            close(open(Path("fifo").c_str(), O_WRONLY | O_NONBLOCK));
        }
        EXPECT_EQ(reading.get(), std::nullopt);
    }
}

TEST_F(SettingsStore, ReaderFollowsLinksToRegularFilesAndStopsAtTheBound) {
    Write("Duzadiz.ini", "PASS_LEN=20\r\n");
    fs::create_symlink("Duzadiz.ini", Path("link"));
    EXPECT_EQ(ReadFileBytes(Path("link")), "PASS_LEN=20\r\n");

    const std::string big = std::string(kMaxSettingsFileBytes, 'x') + "CHARSET=1\r\n";
    Write("big.ini", big);
    EXPECT_EQ(ReadFileBytes(Path("big.ini")), big.substr(0, kMaxSettingsFileBytes));
}

TEST_F(SettingsStore, WriterLeavesSpecialFilesAlone) {
    const auto made = MakeSpecialFiles();
    for (const auto& [name, type] : made) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ReplaceFile(Path(name), "ONLY_DOMAIN=1\r\n"));
        EXPECT_EQ(Stat(name).st_mode & S_IFMT, name.starts_with("link-") ? S_IFLNK : type);
        if (name.starts_with("link-")) {
            EXPECT_EQ(Stat(name.substr(8)).st_mode & S_IFMT, type);
        }
    }
    // Nothing but what was made: no temporary file left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(made.size()));
}

TEST_F(SettingsStore, WriterReplacesWhatALinkLeadsTo) {
    Write("real.ini", "old");
    fs::create_symlink("real.ini", Path("Duzadiz.ini"));
    fs::create_symlink(Path("missing.ini"), Path("dangling.ini"));

    EXPECT_TRUE(ReplaceFile(Path("Duzadiz.ini"), "new"));
    EXPECT_TRUE(fs::is_symlink(Path("Duzadiz.ini")));
    EXPECT_EQ(Read("real.ini"), "new");

    // A link to nothing makes the file it names, as a missing file is made.
    EXPECT_TRUE(ReplaceFile(Path("dangling.ini"), "made"));
    EXPECT_TRUE(fs::is_symlink(Path("dangling.ini")));
    EXPECT_EQ(Read("missing.ini"), "made");
}

TEST_F(SettingsStore, ReplacedFileKeepsItsModeAndOwner) {
    for (const mode_t mode : {0600, 0640, 0444}) {
        SCOPED_TRACE(mode);
        Write("Duzadiz.ini", "old");
        ASSERT_EQ(chmod(Path("Duzadiz.ini").c_str(), mode), 0);
        if (access(Path("Duzadiz.ini").c_str(), W_OK) != 0) {
            // A file the user made read-only is not theirs to replace.
            EXPECT_FALSE(ReplaceFile(Path("Duzadiz.ini"), "new"));
            EXPECT_EQ(Read("Duzadiz.ini"), "old");
        } else {
            EXPECT_TRUE(ReplaceFile(Path("Duzadiz.ini"), "new"));
            EXPECT_EQ(Read("Duzadiz.ini"), "new");
        }
        EXPECT_EQ(Stat("Duzadiz.ini").st_mode & 07777, mode);
        ASSERT_EQ(chmod(Path("Duzadiz.ini").c_str(), 0600), 0);
    }
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    Write("Duzadiz.ini", "old");
    ASSERT_EQ(chown(Path("Duzadiz.ini").c_str(), kNobody, kNobody), 0);
    EXPECT_TRUE(ReplaceFile(Path("Duzadiz.ini"), "new"));
    EXPECT_EQ(Stat("Duzadiz.ini").st_uid, kNobody);
    EXPECT_EQ(Stat("Duzadiz.ini").st_gid, kNobody);
}

TEST_F(SettingsStore, UserFolderIsMadeForTheUserAlone) {
    const std::string path = Path("config/duzadiz/Duzadiz.ini");
    ASSERT_TRUE(MakeParentFolders(path));
    EXPECT_EQ(Stat("config/duzadiz").st_mode & 07777, 0700u);
    EXPECT_TRUE(SaveSettings({path, path}, "CHARSET=1\r\n"));
    EXPECT_EQ(Read("config/duzadiz/Duzadiz.ini"), "CHARSET=1\r\n");

    Write("plain", "");
    EXPECT_FALSE(SaveSettings({"", Path("plain/duzadiz/Duzadiz.ini")}, "x"));
    EXPECT_FALSE(SaveSettings({Path("Duzadiz.ini"), ""}, "x"));
}

TEST(SettingsLocation, BesideTheProgramOrTheUsersOwnFile) {
    const auto present = [](const std::string&) { return true; };
    const auto absent = [](const std::string&) { return false; };
    using Exists = bool (*)(const std::string&);
    const std::string beside = "/opt/duzadiz/bin/Duzadiz.ini";
    const std::string own = "/home/u/.cfg/duzadiz/Duzadiz.ini";
    const std::string usual = "/home/u/.config/duzadiz/Duzadiz.ini";
    const struct {
        SettingsSurroundings where;
        Exists exists;
        SettingsLocation expected;
    } cases[] = {
        // A writable folder: the portable use, whatever the user's file.
        {{"/opt/duzadiz/bin", true, "/home/u/.cfg", "/home/u"}, present, {beside, beside}},
        {{"/opt/duzadiz/bin/", true, std::nullopt, std::nullopt}, present, {beside, beside}},
        // Not writable: the user's file, read once it exists, else the administrator's.
        {{"/opt/duzadiz/bin", false, "/home/u/.cfg", "/home/u"}, present, {own, own}},
        {{"/opt/duzadiz/bin", false, "/home/u/.cfg", "/home/u"}, absent, {beside, own}},
        {{"/opt/duzadiz/bin", false, std::nullopt, "/home/u"}, absent, {beside, usual}},
        {{"/opt/duzadiz/bin", false, "", "/home/u"}, absent, {beside, usual}},
        {{"/opt/duzadiz/bin", false, "relative/cfg", "/home/u"}, present, {usual, usual}},
        // Nowhere of the user's own: read what the administrator left, write nothing.
        {{"/opt/duzadiz/bin", false, std::nullopt, std::nullopt}, present, {beside, ""}},
        {{"/opt/duzadiz/bin", false, "cfg", "home"}, present, {beside, ""}},
        // The program's folder unknown.
        {{"", false, "/home/u/.cfg", "/home/u"}, absent, {"", own}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where.programDir + " " + c.where.xdgConfigHome.value_or("(unset)"));
        EXPECT_EQ(LocateSettings(c.where, c.exists), c.expected);
    }
}

} // namespace
} // namespace duzadiz
