// The generated assets against the manifest, the board geometry and the formats the game
// loads.
#include "game/BoardGeometry.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <mpg123.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = RIVERLINE_ASSET_DIR;

// One manifest row, kept as text. The size is compared only for PNG files, in the form width, "x",
// height.
struct Entry {
    std::string name, folder, size;
};

// Skips blank lines and # comments, then drops the first line left, which is the column header. A
// manifest that cannot be opened gives an empty list, so callers that loop over it need their own
// check on the count.
std::vector<Entry> readManifest() {
    std::ifstream in(RIVERLINE_MANIFEST);
    std::vector<Entry> entries;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            continue;
        }
        std::istringstream fields(line);
        Entry e;
        std::getline(fields, e.name, '\t');
        std::getline(fields, e.folder, '\t');
        std::getline(fields, e.size, '\t');
        entries.push_back(e);
    }
    return entries;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// On failure cairo returns an error surface, not null, so only the status tells whether the file
// loaded. EXPECT is used because ASSERT cannot return from a function with a result.
Surface loadPng(const fs::path& path) {
    Surface s(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    EXPECT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << path;
    return s;
}

// Un-premultiplied channels of the pixel at column x, row y from the top.
struct Pixel {
    int r, g, b, a;
};
// Cairo packs a pixel into a native-endian 32-bit word with alpha in the top byte. Rows are stride
// bytes apart, which may be more than width * 4, so the row is found in bytes before x indexes
// whole pixels.
Pixel pixelAt(cairo_surface_t* s, int x, int y) {
    const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    const int a = int(p >> 24);
    // Cairo stores colours multiplied by alpha. A stored 64 at alpha 128 gives 64 * 255 / 128 =
    // 127; alpha 0 holds no colour and would divide by zero, so it gives 0.
    auto un = [a](uint32_t v) { return a ? int(v * 255 / uint32_t(a)) : 0; };
    return {un((p >> 16) & 255), un((p >> 8) & 255), un(p & 255), a};
}
// Sum of the three colour differences, from 0 for equal colours to 765 for black against white.
// Alpha is ignored.
int distance(Pixel p, Pixel q) {
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
}

} // namespace

TEST(Assets, EveryManifestEntryExistsWithItsSizeAndNothingElseIsWritten) {
    const auto entries = readManifest();
    // An empty or truncated manifest would let the loop below pass with nothing checked.
    ASSERT_GT(entries.size(), 150u);
    std::set<fs::path> listed;
    for (const Entry& e : entries) {
        const fs::path path = kAssets / e.folder / e.name;
        listed.insert(path);
        // This has to stop the test, because file_size throws for a path that does not exist.
        ASSERT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_GT(fs::file_size(path), 0u) << path;
        if (path.extension() == ".png") {
            Surface s = loadPng(path);
            const std::string size = std::to_string(cairo_image_surface_get_width(s.get())) + "x" +
                                     std::to_string(cairo_image_surface_get_height(s.get()));
            EXPECT_EQ(size, e.size) << path;
        }
    }
    // The second pass goes the other way, from disk to manifest. Both sides build their paths from
    // kAssets, so they compare equal as plain paths; dot files are left out.
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        // The opening book and the content database come from their own build tools.
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.' &&
            entry.path().parent_path().filename() != "books" &&
            entry.path().filename() != "chesspuzzle.db") {
            EXPECT_TRUE(listed.count(entry.path())) << "not in the manifest: " << entry.path();
        }
    }
}

// The names the screens, boards and loading screens ask for.
TEST(Assets, ManifestCoversEveryNameTheScreensRequest) {
    std::vector<std::string> names = {
        // start-up preload
        "attack_btn_25.png", "back_btn.png", "button_frame_1.png", "clear_level_btn.png",
        "policy_btn.png", "uk_circle.png", "vn_circle.png", "computer_icon.png", "empty_btn.png",
        "follow_arrow_btn.png", "rate_btn.png", "green_x0_mark.png", "human_icon.png",
        "menu_btn.png", "new_red.png", "more_game_btn.png", "new_game_frame.png", "ok_btn.png",
        "player_thinking_3.png", "popup_bg_50.png", "setting_bg.png", "sound_off.png",
        "sound_on.png", "ok_btn_empty.png", "ok_btn_small.png", "hot_red.png",
        "menu_frame_tall.png", "uk_flag.png", "vn_flag.png",
        // theme preload, fixed part
        "ok_circle_btn.png", "puzzle_frame.png", "undo_rect_btn.png", "left_wood_btn.png",
        "right_wood_btn.png", "single_check.png", "single_tap.png", "current_mark.png",
        // screens
        "replay_btn.png", "home_btn.png", "next_btn.png", "puzzle_select_btn.png",
        "setting_btn.png", "check_box.png", "uncheck_box.png", "top_bamboo.png", "crane_1.png",
        "crane_2.png",
        // sounds
        "Button_2.mp3", "BambooStickClash01.mp3", "event3.mp3", "event7.mp3", "Stinger11.mp3"};
    const char* stems[] = {"xe_", "phao_", "ma_", "tuong_", "xi_", "bo_", "tot_", "empty_"};
    // Each skin adds a board, a style picture and 8 * 2 = 16 piece images, so the six skins add 6
    // * 18 = 108 names.
    for (int skin = 1; skin <= 6; ++skin) {
        const std::string n = std::to_string(skin);
        names.push_back("chess_board_" + n + ".png");
        names.push_back("style_board_" + n + ".jpg");
        for (const char* stem : stems)
            for (const char* colour : {"do_", "xanh_"})
                names.push_back(std::string(stem) + colour + n + ".png");
    }
    for (int k = 0; k < 12; ++k)
        names.push_back("king_fx_5_" + std::to_string(k) + ".png");

    std::set<std::string> bare, withFolder;
    for (const Entry& e : readManifest()) {
        // The names above carry no folder, so a file name listed in two folders would be
        // ambiguous; insert reports the second one.
        EXPECT_TRUE(bare.insert(e.name).second) << "listed twice: " << e.name;
        withFolder.insert(e.folder + "/" + e.name);
    }
    for (const std::string& name : names)
        EXPECT_TRUE(bare.count(name)) << name;
    for (const char* font : {"fonts/Vbutlong.ttf", "fonts/UTM_Rockwell.ttf", "fonts/arial.ttf",
                             "fonts/Vbutlong-LICENSE.txt", "fonts/UTM_Rockwell-LICENSE.txt",
                             "fonts/arial-LICENSE.txt"})
        EXPECT_TRUE(withFolder.count(font)) << font;
}

// Has no members of its own: it only gives the TEST_P cases a fixture whose parameter is the skin
// number.
class BoardSkin : public testing::TestWithParam<int> {};

TEST_P(BoardSkin, GridLinesPassThroughEveryTablePoint) {
    const int s = GetParam();
    Surface board =
        loadPng(kAssets / "image/chess_boards" / ("chess_board_" + std::to_string(s) + ".png"));
    cairo_surface_t* img = board.get();
    // The size checks stop the test before any pixel is read, since pixelAt does no bounds check
    // of its own.
    ASSERT_EQ(cairo_image_surface_get_width(img), 1440);
    // Same margin below row 0 as above row 9.
    ASSERT_EQ(cairo_image_surface_get_height(img), ROW_Y[s][0] + ROW_Y[s][9]);

    // The colour at the first crossing is the reference for the whole board, so the test needs no
    // table of line colours per skin.
    const Pixel line = pixelAt(img, COLUMN_X[s][0], ROW_Y[s][0]);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 9; ++c) {
            // The crossing and its four direct neighbours must all have the line's colour, within
            // a total of 6. That catches a grid drawn a pixel or two away from the table the
            // pieces are placed by.
            const int x = COLUMN_X[s][c], y = ROW_Y[s][r];
            for (auto [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                EXPECT_LE(distance(pixelAt(img, x + dx, y + dy), line), 6)
                    << "skin " << s << " cell " << c << "," << r << " offset " << dx << "," << dy;
            // Three pixels off both lines (and off the palace diagonals) is board surface.
            EXPECT_GE(distance(pixelAt(img, x + 6, y + 3), line), 60)
                << "skin " << s << " cell " << c << "," << r;
        }
}

TEST_P(BoardSkin, PiecesAreSquareDiscsOfTheCellSpacing) {
    const int s = GetParam();
    // Nine columns span eight gaps, and a piece is 95% of one gap. A span of 1280 would give a gap
    // of 160 and a piece of 152 pixels.
    const int expected = int(std::lround(0.95 * (COLUMN_X[s][8] - COLUMN_X[s][0]) / 8.0));
    const std::string n = std::to_string(s);
    for (const char* kind : {"xe_", "phao_", "ma_", "tuong_", "xi_", "bo_", "tot_", "empty_"})
        for (const char* colour : {"do_", "xanh_"}) {
            const std::string name = std::string(kind) + colour + n + ".png";
            Surface piece = loadPng(kAssets / ("image/piece_" + n) / name);
            EXPECT_EQ(cairo_image_surface_get_width(piece.get()), expected) << name;
            EXPECT_EQ(cairo_image_surface_get_height(piece.get()), expected) << name;
            // The empty_ images must match the size too, but their pixels are not checked here.
            if (std::string(kind) != "empty_") {
                // Opaque at the centre, transparent in the corners: a disc.
                EXPECT_EQ(pixelAt(piece.get(), expected / 2, expected / 2).a, 255) << name;
                EXPECT_EQ(pixelAt(piece.get(), 1, 1).a, 0) << name;
            }
        }
}

// Range excludes its end, so this runs skins 1 to 6, the same ones the name test loops over.
INSTANTIATE_TEST_SUITE_P(Skins, BoardSkin, testing::Range(1, 7));

TEST(Assets, HitAreasAreFullyTransparent) {
    for (const char* name : {"empty_btn.png", "clear_level_btn.png"}) {
        // ASSERT ends the test at the first visible pixel, where EXPECT could report thousands.
        Surface s = loadPng(kAssets / "image/ui" / name);
        const int w = cairo_image_surface_get_width(s.get());
        const int h = cairo_image_surface_get_height(s.get());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(pixelAt(s.get(), x, y).a, 0) << name;
    }
}

// The page arrows are one outline, mirrored: the left one must point left. Only the outline
// is compared; the wood grain differs on purpose.
TEST(Assets, LeftWoodArrowIsTheRightOneMirrored) {
    Surface left = loadPng(kAssets / "image/ui/left_wood_btn.png");
    Surface right = loadPng(kAssets / "image/ui/right_wood_btn.png");
    const int w = cairo_image_surface_get_width(left.get());
    const int h = cairo_image_surface_get_height(left.get());
    // The right image is read with the left one's width and height, so unequal sizes would index
    // outside it.
    ASSERT_EQ(w, cairo_image_surface_get_width(right.get()));
    ASSERT_EQ(h, cairo_image_surface_get_height(right.get()));
    // Column x on the left is compared with column w - 1 - x on the right, so at width 200 column
    // 0 meets column 199. An alpha difference of up to 64 is allowed for softened edges.
    int mismatches = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (std::abs(pixelAt(left.get(), x, y).a - pixelAt(right.get(), w - 1 - x, y).a) > 64)
                ++mismatches;
    EXPECT_EQ(mismatches, 0);
    // Above the shaft near the left edge only a left-pointing head covers the point.
    EXPECT_GT(pixelAt(left.get(), 70, 36).a, 200);
    EXPECT_EQ(pixelAt(right.get(), 70, 36).a, 0);
}

TEST(Assets, EverySoundDecodesAsMp3ShorterThanTwoSeconds) {
    // The library is initialised before the first handle is made and shut down only after the last
    // one is deleted.
    mpg123_init();
    for (const char* name :
         {"Button_2.mp3", "BambooStickClash01.mp3", "event3.mp3", "event7.mp3", "Stinger11.mp3"}) {
        int err = 0;
        mpg123_handle* h = mpg123_new(nullptr, &err);
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(mpg123_open(h, (kAssets / "sounds" / name).c_str()), MPG123_OK) << name;
        long rate = 0;
        int channels = 0, encoding = 0;
        // Asking for the format before reading also takes the decoder's new-format notice, which
        // the first read would otherwise return instead of MPG123_OK and so end the loop early.
        ASSERT_EQ(mpg123_getformat(h, &rate, &channels, &encoding), MPG123_OK) << name;
        std::vector<unsigned char> buffer(1 << 16);
        size_t bytes = 0, done = 0;
        int rc;
        while ((rc = mpg123_read(h, buffer.data(), buffer.size(), &done)) == MPG123_OK)
            bytes += done;
        // The call that ends the loop may still have delivered data, which the loop body did not
        // count.
        bytes += done;
        EXPECT_EQ(rc, MPG123_DONE) << name;
        // Bytes are divided by the size of one sample across all channels, then by the rate. For
        // 16-bit stereo at 44100 Hz, 176400 bytes are 176400 / 4 / 44100 = 1 second.
        const double seconds =
            double(bytes) / double(mpg123_encsize(encoding) * channels) / double(rate);
        EXPECT_GT(seconds, 0.1) << name;
        EXPECT_LT(seconds, 2.0) << name;
        mpg123_close(h);
        mpg123_delete(h);
    }
    mpg123_exit();
}

// Runs the generator a second time into a folder of its own and compares each manifest file byte
// for byte with the built assets, so any output that depends on time, order or chance shows up.
TEST(AssetsSlow, TwoGeneratorRunsWriteTheSameBytes) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path again =
        fs::temp_directory_path() / ("riverline-assets-" + std::to_string(::getpid()));
    std::ifstream argsFile(RIVERLINE_ASSETGEN_ARGS_FILE);
    // The arguments are stored as one list separated by semicolons. Each is quoted for the shell,
    // so a;b becomes 'a' 'b' and spaces inside an argument survive.
    std::string args, word;
    while (std::getline(argsFile, word, ';'))
        args += " '" + word + "'";
    const std::string command = std::string("'") + RIVERLINE_ASSETGEN + "' --out '" +
                                again.string() + "'" + args + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // A missing file reads as an empty string, so a file that only one run wrote shows up as a
    // difference.
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    size_t compared = 0;
    for (const Entry& e : readManifest()) {
        EXPECT_EQ(read(again / e.folder / e.name), read(kAssets / e.folder / e.name))
            << e.folder << "/" << e.name;
        ++compared;
    }
    EXPECT_GT(compared, 150u);
    // Differences above are reported with EXPECT, so this cleanup is reached even when files do
    // not match.
    fs::remove_all(again);
}
