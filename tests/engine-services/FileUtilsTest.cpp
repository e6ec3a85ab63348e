/*
 * Tests how FileUtils turns a name into a path and reads the file behind it. Each test gets its
 * own temporary asset root on the shared instance; SetUp copies the whole instance and TearDown
 * assigns it back, so search paths set here do not reach other tests. The tests then compare
 * resolved paths or file contents.
 */
#include "engine/FileUtils.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rl {
namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = *files_;
        files_->setAssetRoot(root_.path());
    }
    void TearDown() override { *files_ = saved_; }

    test::TempDir root_;
    FileUtils* files_ = FileUtils::getInstance();
    FileUtils saved_ = *FileUtils::getInstance();
};

TEST_F(FileUtilsTest, FirstSearchFolderHoldingTheFileWins) {
    // The piece folders stand out of numeric order on purpose: order is the list's, not
    // the alphabet's.
    root_.write("image/piece_3/king.png", "3");
    root_.write("image/piece_2/king.png", "2");
    root_.write("image/piece_2/pawn.png", "2");
    root_.write("image/ui/pawn.png", "ui");
    root_.write("fonts/arial.ttf", "font");
    root_.write("top.txt", "root");
    // For pawn.png the search passes piece_3, which holds only king.png, and stops at piece_2
    // before it reaches image/ui.
    files_->setSearchPaths(
        {"sounds", "image/piece_1", "image/piece_3", "image/piece_2", "image/ui", "fonts"});

    struct Case {
        const char* name;
        const char* expected; // relative to the root; "" = not found
    };
    const Case cases[] = {
        {"king.png", "image/piece_3/king.png"},
        {"pawn.png", "image/piece_2/pawn.png"},
        {"arial.ttf", "fonts/arial.ttf"},
        {"fonts/arial.ttf", "fonts/arial.ttf"}, // names with a folder: the root, last
        {"top.txt", "top.txt"},
        {"absent.png", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string expected = *c.expected ? root_.file(c.expected) : "";
        EXPECT_EQ(files_->fullPathForFilename(c.name), expected) << c.name;
        EXPECT_EQ(files_->isFileExist(c.name), *c.expected != '\0') << c.name;
    }
    EXPECT_EQ(files_->getStringFromFile("pawn.png"), "2");
}

TEST_F(FileUtilsTest, AbsoluteFoldersAndNamesAreTakenAsTheyAre) {
    test::TempDir elsewhere;
    std::string outside = elsewhere.write("extra/sound.wav", "wav");
    files_->setSearchPaths({"image"});
    // Appended to the list, not replacing it: image stays first, which gives the two entries
    // counted below.
    files_->addSearchPath(elsewhere.file("extra"));

    EXPECT_EQ(files_->fullPathForFilename("sound.wav"), outside);
    EXPECT_EQ(files_->fullPathForFilename(outside), outside);
    // An absolute name is still checked on disk, so a file that is not there gives an empty path.
    EXPECT_EQ(files_->fullPathForFilename(elsewhere.file("missing.wav")), "");
    EXPECT_EQ(files_->getSearchPaths().size(), 2u);
}

TEST_F(FileUtilsTest, ReadsBinaryDataWhole) {
    // The length 5 must be given: without it the string would end at the embedded zero byte and
    // hold only "a".
    std::string bytes("a\0b\xff\n", 5);
    root_.write("blob.bin", bytes);
    auto data = files_->getDataFromFile("blob.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_TRUE(files_->getDataFromFile("none.bin").empty());
    EXPECT_EQ(files_->getStringFromFile("none.bin"), "");
}

TEST_F(FileUtilsTest, WritableFolderIsCreatedOnDemandAndEndsWithSlash) {
    std::string dir = root_.file("data/nested");
    files_->setWritablePath(dir);
    EXPECT_EQ(files_->getWritablePath(), dir + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

} // namespace
} // namespace rl
