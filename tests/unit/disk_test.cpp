// The text-line reader and the folder disk's refusal of anything that is
// not an ordinary game file.
#include "platform/disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

TEST_F(FolderDiskFiles, APipeInPlaceOfASaveIsNoSave) {
    ASSERT_EQ(::mkfifo(Path("GAME1.$AV").c_str(), 0600), 0);
    FolderDisk disk(dir_, dir_);
    EXPECT_EQ(disk.ReadSave("GAME1.$AV"), std::nullopt);
}

}  // namespace
}  // namespace yarne
