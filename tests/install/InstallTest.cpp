// The installed game, run as a user would: `cmake --install` into a temporary DESTDIR, the
// prefix moved elsewhere, the programs started from there with no hint of the build tree.
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/Texture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace rl {
namespace {

namespace fs = std::filesystem;

using Outcome = test::ProgramRun;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a program with the environment of the tests, less the variables that point the
// programs at an asset folder, plus `extraEnv` ("NAME=VALUE"); `input` is its stdin.
Outcome run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {},
            const std::string& input = "") {
    static test::TempDir io("riverline-install-io");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "RIVERLINE_", 10) != 0 && std::strncmp(*e, "DESTDIR=", 8) != 0) {
            env.push_back(*e);
        }
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    return test::runProgram(args, io, io.write("stdin.txt", input), env);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// The build installed into DESTDIR/usr, then moved to another folder: the prefix the
// programs must find their data in, relative to themselves.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new test::TempDir("riverline-install");
        const Outcome install =
            run({RIVERLINE_CMAKE, "--install", RIVERLINE_BUILD_DIR, "--prefix", "/usr"},
                {"DESTDIR=" + root_->file("stage")});
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
        fs::create_directories(root_->file("elsewhere"));
        fs::rename(root_->file("stage/usr"), root_->file("elsewhere/riverline"));
        prefix_ = fs::canonical(root_->file("elsewhere/riverline"));
    }
    static void TearDownTestSuite() {
        delete root_;
        root_ = nullptr;
    }

    static fs::path prefix() { return prefix_; }
    static std::string bin(const std::string& program) { return prefix_ / "bin" / program; }
    static std::string work(const std::string& name) { return root_->file(name); }

private:
    static test::TempDir* root_;
    static fs::path prefix_;
};

test::TempDir* Installed::root_ = nullptr;
fs::path Installed::prefix_;

TEST_F(Installed, LaysOutTheDesktopTree) {
    const char* files[] = {
        "bin/riverline",
        "bin/riverline-cli",
        "share/riverline/books/BOOK.DAT",
        "share/riverline/chesspuzzle.db",
        "share/riverline/fonts/arial.ttf",
        "share/riverline/image/ui/button_frame_1.png",
        "share/riverline/image/chess_boards/chess_board_1.png",
        "share/riverline/sounds/Button_2.mp3",
        "share/doc/riverline/NOTICE.md",
        "share/doc/riverline/LICENSE",
        "share/doc/riverline/arial-LICENSE.txt",
        "share/doc/riverline/Vbutlong-LICENSE.txt",
        "share/doc/riverline/UTM_Rockwell-LICENSE.txt",
        "share/applications/riverline.desktop",
        "share/metainfo/" RIVERLINE_APP_ID ".metainfo.xml",
        "share/man/man6/riverline.6",
        "share/man/man6/riverline-cli.6",
    };
    for (const char* file : files) {
        EXPECT_TRUE(fs::is_regular_file(prefix() / file)) << file;
    }
    // The icon theme holds each size under its own name; the asset tree holds only the
    // window's icon and none of the build's stamp files.
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = prefix() / "share/icons/hicolor" / dim / "apps/riverline.png";
        auto texture = Texture::createWithSurface(IMG_Load(icon.c_str()), icon);
        ASSERT_TRUE(texture) << icon;
        EXPECT_EQ(texture->getWidth(), size) << icon;
        EXPECT_EQ(texture->getHeight(), size) << icon;
    }
    std::vector<std::string> icons;
    for (const auto& entry : fs::directory_iterator(prefix() / "share/riverline/icons")) {
        icons.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(icons, std::vector<std::string>{"riverline-64.png"});
    for (const auto& entry : fs::recursive_directory_iterator(prefix() / "share/riverline")) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    }
}

TEST_F(Installed, TheGameDrawsFromTheMovedPrefix) {
    const std::string shot = work("frame.png");
    const Outcome game = run({bin("riverline"), "--headless", "--frames", "5", "--screenshot", shot,
                              "--data-dir", work("data"), "--verbose"});
    ASSERT_EQ(game.exitCode, 0) << game.err;
    EXPECT_NE(game.err.find("assets: " + (prefix() / "share/riverline").string() + ","),
              std::string::npos)
        << game.err;
    auto frame = Texture::createWithSurface(IMG_Load(shot.c_str()), shot);
    ASSERT_TRUE(frame);
    // Not blank: more than a few percent of the frame differs from its corner.
    const Color4B corner = frame->getPixel(0, 0);
    int other = 0;
    for (int y = 0; y < frame->getHeight(); y += 2) {
        for (int x = 0; x < frame->getWidth(); x += 2) {
            other += !(frame->getPixel(x, y) == corner);
        }
    }
    EXPECT_GT(other, frame->getWidth() * frame->getHeight() / 4 / 50);
}

TEST_F(Installed, TheToolsRunFromTheMovedPrefix) {
    const Outcome perft = run({bin("riverline-cli"), "perft", "startpos", "3"});
    ASSERT_EQ(perft.exitCode, 0) << perft.err;
    ASSERT_FALSE(lines(perft.out).empty());
    EXPECT_EQ(lines(perft.out).back(), "79666");
}

// The first moves the book holds for the start position.
std::set<std::string> bookMovesFromTheStart() {
    std::set<std::string> moves;
    std::ifstream in(RIVERLINE_OPENINGS);
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '\t') {
            std::string move = line.substr(1, line.find('\t', 1) - 1);
            moves.insert(move);
            // The start position is its own mirror, so the book also holds each move's
            // mirror image (files a-i reflected).
            if (move.size() == 4) {
                move[0] = static_cast<char>('a' + 'i' - move[0]);
                move[2] = static_cast<char>('a' + 'i' - move[2]);
                moves.insert(move);
            }
        }
    }
    return moves;
}

TEST_F(Installed, TheUciEnginePlaysABookMoveFromTheInstalledBook) {
    const std::string session = "setoption name Engine value XQWLight\nuci\n"
                                "position startpos\ngo depth 5\n";
    const Outcome withBook = run({bin("riverline-cli"), "uci"}, {}, session);
    ASSERT_EQ(withBook.exitCode, 0) << withBook.err;
    ASSERT_NE(withBook.out.find("id name Riverline XQWLight"), std::string::npos)
        << "riverline-cli uci offers no XQWLight engine (the engine's registration must be "
           "linked into the program):\n"
        << withBook.out;
    std::string best;
    bool searched = false;
    for (const std::string& line : lines(withBook.out)) {
        if (line.rfind("bestmove ", 0) == 0) {
            best = line.substr(9);
        }
        searched = searched || line.rfind("info depth", 0) == 0;
    }
    const std::set<std::string> book = bookMovesFromTheStart();
    ASSERT_FALSE(book.empty());
    EXPECT_TRUE(book.count(best) && !searched)
        << "not a book move (is the book in share/riverline read?):\n"
        << withBook.out;

    // The same session over an asset folder without a book searches instead: the book
    // played above came through the lookup, not from the build tree.
    const Outcome noBook =
        run({bin("riverline-cli"), "uci"}, {"RIVERLINE_ASSET_DIR=" + work("no-assets")}, session);
    EXPECT_NE(noBook.out.find("\ninfo depth"), std::string::npos) << noBook.out << noBook.err;
}

TEST_F(Installed, TheLauncherEntryAndMetainfoValidate) {
    if (std::string(DESKTOP_FILE_VALIDATE).empty() || std::string(APPSTREAMCLI).empty()) {
        GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed";
    }
    const Outcome desktop =
        run({DESKTOP_FILE_VALIDATE, prefix() / "share/applications/riverline.desktop"});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.out << desktop.err;
    EXPECT_EQ(desktop.out + desktop.err, "");
    // The tree check also ties the metainfo to the launcher entry and the icon.
    const Outcome tree = run({APPSTREAMCLI, "validate-tree", "--no-net", prefix()});
    EXPECT_EQ(tree.exitCode, 0) << tree.out << tree.err;
    const Outcome metainfo = run({APPSTREAMCLI, "validate", "--no-net",
                                  prefix() / "share/metainfo/" RIVERLINE_APP_ID ".metainfo.xml"});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out << metainfo.err;
}

// Every option of `riverline --help` and every command of `riverline-cli --help` is on
// the installed page, and the pages format without warnings.
TEST_F(Installed, TheManPagesFollowTheHelpText) {
    struct Page {
        std::string program, page;
    };
    for (const Page& p :
         {Page{"riverline", "riverline.6"}, Page{"riverline-cli", "riverline-cli.6"}}) {
        const Outcome help = run({bin(p.program), "--help"});
        ASSERT_EQ(help.exitCode, 0) << help.err;
        const std::string page = readFile(prefix() / "share/man/man6" / p.page);
        int entries = 0;
        for (const std::string& line : lines(help.out)) {
            if (line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ') {
                std::string term = line.substr(2, line.find(' ', 2) - 2), escaped;
                for (char c : term) {
                    escaped += c == '-' ? std::string("\\-") : std::string(1, c);
                }
                EXPECT_NE(page.find("\\fB" + escaped), std::string::npos) << p.page << ": " << term;
                ++entries;
            }
        }
        EXPECT_GE(entries, 5) << p.program << " --help:\n" << help.out;
        if (!std::string(GROFF).empty()) {
            const Outcome groff =
                run({GROFF, "-man", "-ww", "-z", prefix() / "share/man/man6" / p.page});
            EXPECT_EQ(groff.exitCode, 0) << groff.err;
            EXPECT_EQ(groff.err, "") << p.page;
        }
    }
}

// `cpack -G DEB` from the build tree: a package of the installed tree that declares the
// shared libraries the programs load.
TEST(InstalledPackage, CpackBuildsADebWithItsRuntimeDependencies) {
    if (std::string(DPKG_DEB).empty()) {
        GTEST_SKIP() << "dpkg-deb is not installed";
    }
    test::TempDir out("riverline-deb");
    const Outcome cpack =
        run({RIVERLINE_CPACK, "-G", "DEB", "--config",
             std::string(RIVERLINE_BUILD_DIR) + "/CPackConfig.cmake", "-B", out.path()});
    ASSERT_EQ(cpack.exitCode, 0) << cpack.out << cpack.err;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(out.path())) {
        if (entry.path().extension() == ".deb") {
            deb = entry.path();
        }
    }
    ASSERT_FALSE(deb.empty()) << cpack.out;
    const Outcome depends = run({DPKG_DEB, "--field", deb, "Depends"});
    ASSERT_EQ(depends.exitCode, 0) << depends.err;
    for (const char* library : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0",
                                "libsdl2-mixer-2.0-0", "libsqlite3-0"}) {
        EXPECT_NE(depends.out.find(library), std::string::npos) << depends.out;
    }
    const Outcome suggests = run({DPKG_DEB, "--field", deb, "Suggests"});
    EXPECT_NE(suggests.out.find("fairy-stockfish"), std::string::npos) << suggests.out;
    const Outcome contents = run({DPKG_DEB, "--contents", deb});
    for (const char* file :
         {"./usr/bin/riverline", "./usr/bin/riverline-cli", "./usr/share/riverline/books/BOOK.DAT",
          "./usr/share/applications/riverline.desktop",
          "./usr/share/icons/hicolor/256x256/apps/riverline.png"}) {
        EXPECT_NE(contents.out.find(std::string(file) + "\n"), std::string::npos) << file;
    }
}

} // namespace
} // namespace rl
