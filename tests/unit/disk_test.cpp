// The text-line reader, the folder disk's refusal of anything that is not
// an ordinary game file, its writes and their failures, and the autosave's
// owner.
#include "platform/disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/folder_disk.h"

namespace yarne {
namespace {

TEST(TextLines, LongLinesAreCutAndTheLinesAfterThemKept) {
    const std::string huge(100000, 'x');
    const auto lines = TextLines(huge + "\r\nnext\n" + huge);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(kMaxTextLine, 'x'));
    EXPECT_EQ(lines[1], "next");
    EXPECT_EQ(lines[2], std::string(kMaxTextLine, 'x'));
}

TEST(TextLines, LineEndsAndTheEndOfFileMark) {
    EXPECT_EQ(TextLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(TextLines("a\n\r\n\n"), (std::vector<std::string>{"a", "", ""}));
    EXPECT_EQ(TextLines("a\r\nb\x1a\r\nc"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(TextLines("").empty());
}

TEST(TextLineReader, ReadsLinesOneByOne) {
    TextLineReader r("one\r\ntwo");
    EXPECT_FALSE(r.AtEnd());
    EXPECT_EQ(r.ReadLine(), "one");
    EXPECT_EQ(r.ReadLine(), "two");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.ReadLine(), "");
}

class FolderDiskFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/yarne-disk-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    std::string dir_;
};

TEST_F(FolderDiskFiles, AnOrdinaryFileIsReadWhole) {
    std::ofstream(Path("GAME.DA1"), std::ios::binary) << "2\r\n3\r\n";
    FolderDisk disk(dir_, dir_);
    EXPECT_TRUE(disk.GameFileExists("game.da1"));
    EXPECT_EQ(disk.ReadGameFile("GAME.DA1"), "2\r\n3\r\n");
    EXPECT_EQ(disk.WhyNoGameFile("GAME.DA2"), GameFileTrouble::Missing);
}

// Each of these stood in place of a game file and was taken for one.
TEST_F(FolderDiskFiles, WhatIsNoOrdinaryFileIsNoGameFile) {
    ASSERT_EQ(::mkfifo(Path("PIPE.DA1").c_str(), 0600), 0);
    std::filesystem::create_directory(Path("DIR.DA1"));
    std::filesystem::create_symlink("/dev/zero", Path("ZERO.DA1"));
    const struct {
        const char* Name;
        GameFileTrouble Why;
    } cases[] = {
        {"PIPE.DA1", GameFileTrouble::NotAFile},
        {"DIR.DA1", GameFileTrouble::Folder},
        {"ZERO.DA1", GameFileTrouble::NotAFile},
    };
    FolderDisk disk(dir_, dir_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(disk.GameFileExists(c.Name));  // must not wait on the pipe
        EXPECT_EQ(disk.ReadGameFile(c.Name), std::nullopt);
        EXPECT_EQ(disk.WhyNoGameFile(c.Name), c.Why);
    }
}

TEST_F(FolderDiskFiles, AFileFarLargerThanAnyGameIsRefused) {
    { std::ofstream(Path("BIG.D$$"), std::ios::binary) << ""; }
    std::filesystem::resize_file(Path("BIG.D$$"), kMaxGameFileBytes + 1);
    FolderDisk disk(dir_, dir_);
    EXPECT_EQ(disk.ReadGameFile("BIG.D$$"), std::nullopt);
    EXPECT_EQ(disk.WhyNoGameFile("BIG.D$$"), GameFileTrouble::TooLarge);

    std::filesystem::resize_file(Path("BIG.D$$"), kMaxGameFileBytes);
    auto bytes = disk.ReadGameFile("BIG.D$$");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), kMaxGameFileBytes);
}

// Links planted where a save is written: at the name a save used to be
// written under first, at another case of it (dangling), and at the save's
// own name. The save must end up a plain file in its folder, and nothing
// outside the folder may be written or made.
TEST_F(FolderDiskFiles, ASaveIsNeverWrittenThroughALink) {
    const struct {
        const char* Link;
        bool Dangling;
    } cases[] = {
        {"AAAA.$AV.TMP", false},
        {"aaaa.$av.tmp", true},
        {"AAAA.$AV", false},
        {"aaaa.$av", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Link);
        const std::string outside = dir_ + "-outside";
        std::filesystem::remove_all(outside);
        std::filesystem::create_directory(outside);
        const std::string victim = outside + "/victim";
        if (!c.Dangling) std::ofstream(victim, std::ios::binary) << "precious";
        const std::string folder = Path("saves");
        std::filesystem::create_directory(folder);
        std::filesystem::create_symlink(victim, folder + "/" + c.Link);

        FolderDisk disk(dir_, folder);
        EXPECT_TRUE(disk.ReplaceSave("AAAA.$AV", "the save\r\n"));

        if (c.Dangling) {
            EXPECT_FALSE(std::filesystem::exists(victim));
        } else {
            std::ifstream in(victim, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), {}),
                  c.Dangling ? 0 : 1);
        std::string saved;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("AAAA.$AV.TMP") || name.starts_with("aaaa.$av.tmp")) continue;
            EXPECT_TRUE(entry.is_regular_file() && !entry.is_symlink()) << name;
            std::ifstream in(entry.path(), std::ios::binary);
            saved = std::string(std::istreambuf_iterator<char>(in), {});
        }
        EXPECT_EQ(saved, "the save\r\n");
        EXPECT_EQ(disk.ReadSave("AAAA.$AV"), "the save\r\n");
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(outside);
    }
}

TEST_F(FolderDiskFiles, AReplacedSaveLeavesNoOtherFileBehind) {
    FolderDisk disk(dir_, dir_);
    ASSERT_TRUE(disk.ReplaceSave("GAME1.$AV", "old"));
    ASSERT_TRUE(disk.ReplaceSave("game1.$av", "new"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"GAME1.$AV"});
    EXPECT_EQ(disk.ReadSave("GAME1.$AV"), "new");
    // A folder that cannot be written to: no save, and no message of the disk's own.
    FolderDisk nowhere(dir_, dir_ + "/no such folder");
    EXPECT_FALSE(nowhere.ReplaceSave("GAME1.$AV", "x"));
}

// The files a save of 1 to 3 characters may be: ordinary files of such
// names, whatever their extension, and nothing else.
TEST_F(FolderDiskFiles, ShortNamesAreTheOrdinaryFilesOfOneToThreeCharacters) {
    for (const char* name : {"A", "ab", "A.B", "ABCD", "X.$AV"}) std::ofstream(Path(name)) << "x";
    std::filesystem::create_directory(Path("B"));
    std::filesystem::create_symlink(Path("A"), Path("L"));
    FolderDisk disk(dir_, dir_);
    std::vector<std::string> names = disk.ListShortNames();
    std::sort(names.begin(), names.end());
    // A link to an ordinary file is listed as one; reading it is the save's own check.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A.B", "L", "ab"}));
}

// Where saves go, as a player writes it: "~" for the home folder.
TEST_F(FolderDiskFiles, TheSavesPlaceNamesTheHomeFolderWithATilde) {
    const char* home = std::getenv("HOME");
    const std::string kept = home ? home : "";
    std::filesystem::create_directory(Path("adventures"));
    ::setenv("HOME", dir_.c_str(), 1);
    const std::string inHome = FolderDisk(dir_, Path("adventures")).SavesPlace();
    const std::string homeItself = FolderDisk(dir_, dir_ + "/").SavesPlace();
    ::setenv("HOME", (dir_ + "/adv").c_str(), 1);  // a name that only begins the same
    const std::string outside = FolderDisk(dir_, Path("adventures")).SavesPlace();
    if (home)
        ::setenv("HOME", kept.c_str(), 1);
    else
        ::unsetenv("HOME");
    EXPECT_EQ(inHome, "~/adventures");
    EXPECT_EQ(homeItself, "~");
    EXPECT_EQ(outside, Path("adventures"));
}

TEST_F(FolderDiskFiles, APipeInPlaceOfASaveIsNoSave) {
    ASSERT_EQ(::mkfifo(Path("GAME1.$AV").c_str(), 0600), 0);
    FolderDisk disk(dir_, dir_);
    EXPECT_EQ(disk.ReadSave("GAME1.$AV"), std::nullopt);
}

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What stands in place of a save's temporary between its writing and its
// rename, put there by the test.
enum class Swap { Folder, LinkOutside, OtherFile };

class SwappingDisk : public FolderDisk {
  public:
    SwappingDisk(const std::string& folder, Swap swap, std::string outside)
        : FolderDisk(folder, folder), swap_(swap), outside_(std::move(outside)) {}

  protected:
    void BeforeRename(const std::string& temporary) override {
        std::filesystem::remove(temporary);
        switch (swap_) {
            case Swap::Folder:
                std::filesystem::create_directory(temporary);
                break;
            case Swap::LinkOutside:
                std::filesystem::create_symlink(outside_, temporary);
                break;
            case Swap::OtherFile:
                std::ofstream(temporary, std::ios::binary) << "not the save";
                break;
        }
    }

  private:
    Swap swap_;
    std::string outside_;
};

// The temporary swapped for something else before it is renamed: whatever
// ends up under the name, the save was not written, and an old save stands
// whole where the swap could not replace it.
TEST_F(FolderDiskFiles, ASaveSwappedBeforeItsRenameIsNoSave) {
    const std::string outside = Path("outside");
    std::ofstream(outside, std::ios::binary) << "precious";
    const struct {
        Swap With;
        bool OldSave;
    } cases[] = {
        {Swap::Folder, false},     {Swap::Folder, true},     {Swap::LinkOutside, false},
        {Swap::LinkOutside, true}, {Swap::OtherFile, false}, {Swap::OtherFile, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.With) * 2 + c.OldSave);
        const std::string folder = Path("saves");
        std::filesystem::create_directory(folder);
        if (c.OldSave) std::ofstream(folder + "/GAME1.$AV", std::ios::binary) << "old save";
        SwappingDisk disk(folder, c.With, outside);
        EXPECT_FALSE(disk.ReplaceSave("GAME1.$AV", "the save\r\n"));
        EXPECT_FALSE(disk.LastTrouble().empty());
        if (c.OldSave && c.With == Swap::Folder) {
            EXPECT_EQ(Contents(folder + "/GAME1.$AV"), "old save");
        }
        EXPECT_NE(disk.ReadSave("GAME1.$AV"), "the save\r\n");
        EXPECT_EQ(Contents(outside), "precious");
        std::filesystem::remove_all(folder);
    }
}

// The system's own words for why a save or a removal failed.
TEST_F(FolderDiskFiles, AFailedWriteOrRemovalTellsWhy) {
    FolderDisk disk(dir_, dir_);
    EXPECT_EQ(disk.LastTrouble(), "");
    // A folder standing at the save's name.
    std::filesystem::create_directory(Path("GAME1.$AV"));
    EXPECT_FALSE(disk.ReplaceSave("GAME1.$AV", "x"));
    EXPECT_EQ(disk.LastTrouble(), std::strerror(EISDIR));
    EXPECT_FALSE(disk.RemoveSave("GAME1.$AV"));
    EXPECT_EQ(disk.LastTrouble(), std::strerror(EISDIR));
    EXPECT_TRUE(std::filesystem::is_directory(Path("GAME1.$AV")));
    EXPECT_EQ(NamesIn(dir_), std::set<std::string>{"GAME1.$AV"});  // no temporary left
    // No folder at all.
    FolderDisk nowhere(dir_, Path("no such folder"));
    EXPECT_FALSE(nowhere.ReplaceSave("GAME1.$AV", "x"));
    EXPECT_EQ(nowhere.LastTrouble(), std::strerror(ENOENT));
    // No file of the name is no failure.
    EXPECT_TRUE(disk.RemoveSave("GAME2.$AV"));
}

constexpr const char* kNoOtherUser = "the tests cannot run as another user";

// Runs `check` in a child process as a player who owns nothing here (the
// tests may run as root, whom no folder's permissions stop); the child's
// report, or "" when it found nothing wrong.
std::string AsAnotherUser(const std::function<std::string()>& check) {
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string report;
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            report = kNoOtherUser;
        else
            report = check();
        if (!report.empty()) (void)!::write(pipe[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string report;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return report;
}

TEST_F(FolderDiskFiles, AReadOnlyFolderTellsWhy) {
    {
        FolderDisk disk(dir_, dir_);
        ASSERT_TRUE(disk.ReplaceSave("GAME1.AUTOSAVE", "kept"));
    }
    ::chmod(dir_.c_str(), 0555);
    const std::string report = AsAnotherUser([this] {
        FolderDisk disk(dir_, dir_);
        const std::string denied = std::strerror(EACCES);
        std::string report;
        if (disk.ReplaceSave("GAME1.$AV", "x") || disk.LastTrouble() != denied)
            report += "a save said \"" + disk.LastTrouble() + "\"; ";
        if (disk.RemoveSave("GAME1.AUTOSAVE") || disk.LastTrouble() != denied)
            report += "a removal said \"" + disk.LastTrouble() + "\"; ";
        return report;
    });
    ::chmod(dir_.c_str(), 0700);
    if (report == kNoOtherUser) GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
    EXPECT_EQ(NamesIn(dir_), std::set<std::string>{"GAME1.AUTOSAVE"});
}

// --- The autosave's owner ---

TEST_F(FolderDiskFiles, OneDiskAtATimeOwnsTheAutosave) {
    auto first = std::make_unique<FolderDisk>(dir_, dir_);
    FolderDisk second(dir_, dir_);
    EXPECT_TRUE(first->ClaimAutosave("GAME1.AUTOSAVE"));
    EXPECT_TRUE(first->ClaimAutosave("GAME1.AUTOSAVE"));  // still its own
    EXPECT_FALSE(second.ClaimAutosave("GAME1.AUTOSAVE"));
    EXPECT_TRUE(second.ClaimAutosave("GAME2.AUTOSAVE"));  // another game's
    // The lock file is an ordinary file beside the autosave, never listed.
    const std::string lock = Path("GAME1.AUTOSAVE" + std::string(kLockSuffix));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(lock)));
    EXPECT_TRUE(first->ListSaves().empty());
    // Letting go removes the lock file; the next claim is the other's.
    first.reset();
    EXPECT_FALSE(std::filesystem::exists(lock));
    EXPECT_TRUE(second.ClaimAutosave("GAME1.AUTOSAVE"));
}

// Another program's lock (any program's flock) keeps the autosave from this
// one; its lock file, gone from under it, is not taken for a lock held.
TEST_F(FolderDiskFiles, AnotherProgramsLockIsHeld) {
    const std::string lock = Path("GAME1.AUTOSAVE" + std::string(kLockSuffix));
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    FolderDisk disk(dir_, dir_);
    EXPECT_FALSE(disk.ClaimAutosave("GAME1.AUTOSAVE"));
    ::unlink(lock.c_str());  // the file that program locked is gone: a new one is free
    EXPECT_TRUE(disk.ClaimAutosave("GAME1.AUTOSAVE"));
    ::close(fd);
}

// What stands at the lock file's name and is no ordinary file is not
// opened through, nor taken for the lock: the autosave is not claimed.
TEST_F(FolderDiskFiles, NoLockIsTakenThroughALinkOrAFolder) {
    const std::string lockName = "GAME1.AUTOSAVE" + std::string(kLockSuffix);
    const std::string victim = Path("victim");
    const struct {
        const char* What;
        std::function<void()> Plant;
    } cases[] = {
        {"a dangling link", [&] { std::filesystem::create_symlink(victim, Path(lockName)); }},
        {"a link to a file",
         [&] {
             std::ofstream(victim) << "precious";
             std::filesystem::create_symlink(victim, Path(lockName));
         }},
        {"a folder", [&] { std::filesystem::create_directory(Path(lockName)); }},
        {"a pipe", [&] { ::mkfifo(Path(lockName).c_str(), 0600); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::filesystem::remove_all(Path(lockName));
        std::filesystem::remove(victim);
        c.Plant();
        const bool victimWas = std::filesystem::exists(victim);
        {
            FolderDisk disk(dir_, dir_);
            EXPECT_FALSE(disk.ClaimAutosave("GAME1.AUTOSAVE"));
        }
        EXPECT_EQ(std::filesystem::exists(victim), victimWas);
        if (victimWas) {
            EXPECT_EQ(Contents(victim), "precious");
        }
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(Path(lockName))));
    }
}

// Only the autosave's own temporaries, ordinary files named as its writes
// name them, go; and only while this disk owns the autosave.
TEST_F(FolderDiskFiles, TheAutosavesLeftoversAreRemovedByItsOwnerAlone) {
    const std::string outside = dir_ + "-outside";
    std::ofstream(outside) << "precious";
    const std::set<std::string> stale = {"GAME1.AUTOSAVE.TMP0123abcd",
                                         "game1.autosave.TMPffffffff"};
    for (const std::string& name : stale) std::ofstream(Path(name)) << "part of a game";
    const std::set<std::string> kept = {
        "GAME1.AUTOSAVE",               // the autosave itself
        "GAME1.AUTOSAVE.TMP0123abc",    // not of the pattern: too short,
        "GAME1.AUTOSAVE.TMP0123abcde",  // too long,
        "GAME1.AUTOSAVE.TMP0123ABCD",   // upper-case digits,
        "GAME1.AUTOSAVE.tmp0123abcd",   // another tag,
        "GAME1.AUTOSAVEXTMP0123abcd",
        "GAME2.AUTOSAVE.TMP0123abcd",  // another game's autosave
        "GAME1.$AV.TMP0123abcd",       // a SAVE's, maybe being written now
        "GAME1.AUTOSAVE.TMP00000000",  // a link
        "GAME1.AUTOSAVE.TMP11111111",  // a folder
    };
    for (const std::string& name : kept) {
        if (name.ends_with("00000000"))
            std::filesystem::create_symlink(outside, Path(name));
        else if (name.ends_with("11111111"))
            std::filesystem::create_directory(Path(name));
        else
            std::ofstream(Path(name)) << "keep";
    }
    std::set<std::string> all = kept;
    all.insert(stale.begin(), stale.end());

    FolderDisk owner(dir_, dir_);
    FolderDisk other(dir_, dir_);
    other.RemoveLeftovers("GAME1.AUTOSAVE");  // claims nothing: removes nothing
    EXPECT_EQ(NamesIn(dir_), all);
    ASSERT_TRUE(owner.ClaimAutosave("GAME1.AUTOSAVE"));
    ASSERT_FALSE(other.ClaimAutosave("GAME1.AUTOSAVE"));
    other.RemoveLeftovers("GAME1.AUTOSAVE");
    EXPECT_EQ(NamesIn(dir_).size(), all.size() + 1);  // and the lock file

    owner.RemoveLeftovers("GAME1.AUTOSAVE");
    std::set<std::string> left = kept;
    left.insert("GAME1.AUTOSAVE" + std::string(kLockSuffix));
    EXPECT_EQ(NamesIn(dir_), left);
    EXPECT_EQ(Contents(outside), "precious");
    std::filesystem::remove(outside);
}

}  // namespace
}  // namespace yarne
