/*
 * Checks the shipped content from two sides: what the built database holds, and how the builder
 * that makes it treats bad source files. The first tests open a copy of the database through the
 * shared SQLiteHelper and compare its puzzles, presets and captions with the TSV sources, the
 * rules grid and the captions used in src/. The last test copies shortened sources to a temporary
 * folder, damages one line per case, runs buildContentDb and looks at the error text and the
 * output file.
 */
#include "DataTestEnv.h"

#include "ContentDb.h"
#include "ForgoPresets.h"
#include "SetupBoard.h"
#include "Tsv.h"

#include "data/SQLiteHelper.h"
#include "data/SavedStrings.h"
#include "game/Fen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using datatest::TempDirs;

const std::string CONTENT = std::string(RIVERLINE_SOURCE_DIR) + "/content";

struct Puzzle {
    int id;
    std::string fen;
    std::string moves;
};

// Joins the two halves of each puzzle by position: the FEN comes from the source row, the moves
// from the database under the id row index + 1. It also expects the database count to equal the
// number of rows, so an extra or missing puzzle is noticed in each test that calls this.
std::vector<Puzzle> shippedPuzzles() {
    TempDirs dirs;
    fs::copy_file(datatest::builtDatabase(), dirs.assets + "/chesspuzzle.db");
    SQLiteHelper* helper = SQLiteHelper::getInstance();
    helper->openDatabase("chesspuzzle.db");
    std::vector<contentdb::TsvRow> rows;
    std::string error;
    contentdb::readTsv(CONTENT + "/puzzles.tsv",
                       {"id", "fen", "mate_in", "first_move_iccs", "source", "name", "license"},
                       rows, error);
    std::vector<Puzzle> out;
    for (const auto& row : rows) {
        const int id = static_cast<int>(out.size()) + 1;
        out.push_back({id, row.fields[1], helper->getPuzzleStr(id)});
    }
    EXPECT_EQ(helper->getCount(), static_cast<int>(out.size()));
    return out;
}

TEST(Content, PuzzleCountIsAPositiveMultipleOfSixteen) {
    const auto puzzles = shippedPuzzles();
    // 160 puzzles fill ten pages of sixteen. The exact count has to be changed here when puzzles
    // are added, and the new count must still fill whole pages.
    EXPECT_EQ(puzzles.size(), 160u);
    EXPECT_EQ(puzzles.size() % contentdb::PUZZLES_PER_PAGE, 0u);
}

TEST(Content, EverySetupRebuildsItsPositionQuietly) {
    for (const Puzzle& p : shippedPuzzles()) {
        FenPosition target;
        std::string error;
        ASSERT_TRUE(parseFen(p.fen, target, error)) << p.id;
        // Each setup begins from a fresh start position; carrying the grid over would replay one
        // puzzle on top of another.
        contentdb::Cells cells = contentdb::startCells();
        ASSERT_TRUE(contentdb::replaySetup(cells, p.moves, error)) << p.id << ": " << error;
        EXPECT_EQ(cells, target.cells) << "puzzle " << p.id;
    }
}

TEST(Content, EveryAllowedSetOfPresetsReplaysCleanly) {
    TempDirs dirs;
    fs::copy_file(datatest::builtDatabase(), dirs.assets + "/chesspuzzle.db");
    SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
    std::map<std::string, std::string> presets;
    for (std::string_view code : savedstrings::FORGO_CODES) {
        presets[std::string(code)] = SQLiteHelper::getInstance()->getForgoStr(std::string(code));
        // Sixteen characters at four per move are four moves, two for each side. Red is therefore
        // to move again after any number of presets, which is what lets them be joined.
        EXPECT_EQ(presets[std::string(code)].size(), 16u) << code;
    }
    std::string error;
    EXPECT_TRUE(contentdb::verifyForgoPresets(presets, error)) << error;
}

// Every caption the screens pass through UserModel::getText, and every literal handed to it
// anywhere in src/, has a Vietnamese text.
TEST(Content, TextTableCoversEveryCaption) {
    // Listed by hand because the scan below finds only string literals written directly in a
    // getText call; a caption that reaches it through a variable has to be added here.
    std::set<std::string> captions = {"Single Player",
                                      "Two Players",
                                      "Endgame",
                                      "Forgo Pieces",
                                      "Setting",
                                      "Rate",
                                      "Resume",
                                      "New Game",
                                      "LEVEL",
                                      "SKIN",
                                      "Moves 1st",
                                      "Computer",
                                      "Human",
                                      "EASY",
                                      "NORMAL",
                                      "HARD",
                                      "VERY HARD",
                                      "MASTER",
                                      "GRAND MASTER",
                                      "Select An Endgame",
                                      "Configure The Board",
                                      "You Win!",
                                      "Computer Win!",
                                      "Red Win!",
                                      "Green Win!",
                                      "Draw!",
                                      "Human win!",
                                      "computer win!",
                                      "Set Up",
                                      "Clear",
                                      "Start",
                                      "Flip",
                                      "Red to move",
                                      "Black to move",
                                      "Paste FEN",
                                      "Copy FEN",
                                      "FEN copied",
                                      "Cannot paste:",
                                      "Play Red",
                                      "Play Black",
                                      "Ready to play"};
    // Group 1 is the text between the quotes, so getText("Flip") yields Flip. The \s* also accepts
    // line breaks, so a call wrapped after its parenthesis is still found.
    const std::regex literal(R"(getText\(\s*"([^"]*)\"\s*\))");
    for (const auto& entry :
         fs::recursive_directory_iterator(std::string(RIVERLINE_SOURCE_DIR) + "/src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") {
            continue;
        }
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The match iterators point into this string, so it needs a name and must outlive the
        // loop.
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
            captions.insert((*it)[1].str());
        }
    }
    TempDirs dirs;
    fs::copy_file(datatest::builtDatabase(), dirs.assets + "/chesspuzzle.db");
    SQLiteHelper* helper = SQLiteHelper::getInstance();
    helper->openDatabase("chesspuzzle.db");
    // Loads the captions that getTexts() and getText() are asked for below.
    helper->getLanguageData();
    std::set<std::string> vietnamese;
    for (const auto& [key, text] : helper->getTexts()) {
        // insert() reports false for a text already in the set, so two captions translated alike
        // fail here.
        EXPECT_TRUE(vietnamese.insert(text).second) << "two keys share \"" << text << "\"";
    }
    for (const std::string& caption : captions) {
        EXPECT_NE(helper->getText(caption), "") << "no Vietnamese text for \"" << caption << "\"";
    }
}

// The builder refuses a bad source with the file, the line and the fault.
TEST(Content, BuilderRefusesBadInput) {
    struct Case {
        const char* file;
        int line; // the line whose text is replaced (1 = header); 0 appends
        const char* text;
        // A part of the expected error; an empty string means that the build must succeed.
        const char* fault;
    };
    const Case cases[] = {
        {"puzzles.tsv", 1, "id\tfen", "puzzles.tsv:1: header"},
        {"puzzles.tsv", 3, "2\tnot a fen\t2\tb5c7\tx\t\tx", "puzzles.tsv:3: bad FEN"},
        {"puzzles.tsv", 3, "7\t4k4/9/9/9/9/9/9/9/9/4K4 w - - 0 1\t2\ta\tx\t\tx",
         "puzzles.tsv:3: id 7 out of sequence"},
        {"puzzles.tsv", 3, "2\t4k4/9/9/9/9/9/9/9/9/4K4 b - - 0 1\t2\ta\tx\t\tx",
         "puzzles.tsv:3: red must be to move"},
        {"puzzles.tsv", 3, "2\t4k4/9/9/9/9/9/9/9/9/3K5 w - - 0 1\t2\ta\tx\t\tx\textra",
         "puzzles.tsv:3: 8 fields"},
        {"puzzles.tsv", 3, "2\t3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1\t2\ta\tx\t\tx", ""},
        {"puzzles.tsv", 3, "2\t4k4/9/9/9/9/9/9/9/9/4K4 w - - 0 1\t2\ta\tx\t\tx",
         "puzzles.tsv:3: a general is attacked or the generals face each other"},
        {"puzzles.tsv", 0, "17\t4k4/4aP3/3a5/1r4R2/9/9/9/r8/3K5/9 w - - 0 1\t2\ta\tx\t\tx",
         "puzzles.tsv: 17 puzzles, not a positive multiple of 16"},
        {"forgo.tsv", 2, "XDT\ta0\te6\td0e1", "forgo.tsv:2: capturer on e6"},
        {"forgo.tsv", 2, "XDT\tb0\ta6\td0e1", "forgo.tsv:2: code XDT does not name"},
        {"forgo.tsv", 2, "XDT\ta0\ta6\ta0a1", "forgo.tsv:2: tempo move"},
        {"forgo.tsv", 3, "XDT\ta0\ta6\td0e1", "forgo.tsv:3: second preset for XDT"},
        {"forgo.tsv", 2, "XDT\ta0\ta6\td0d8", "forgo.tsv: XDT: move 1: leaves a general attacked"},
        {"texts.tsv", 3, "Single Player\tHai", "texts.tsv:3: \"Single Player\" already on line 2"},
        {"texts.tsv", 3, "Two Players\tChơi với máy",
         "texts.tsv:3: \"Chơi với máy\" already the text of line 2"},
        {"texts.tsv", 3, "Two Players\t", "texts.tsv:3: empty caption"},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy, so no fault can leak into the next one.
        TempDirs dirs;
        const std::string dir = dirs.assets + "/content";
        fs::create_directories(dir);
        // One page of puzzles keeps each build short.
        for (const char* name : {"puzzles.tsv", "forgo.tsv", "texts.tsv"}) {
            std::ifstream in(CONTENT + "/" + name);
            std::ofstream out(dir + "/" + name);
            int kept = 0;
            // Keeps at most 17 lines, the header and sixteen rows. The appended puzzle is then the
            // seventeenth, as its expected message says.
            for (std::string line; std::getline(in, line) && kept <= 16; ++kept) {
                out << line << '\n';
            }
        }
        std::vector<std::string> lines;
        {
            std::ifstream in(dir + "/" + c.file);
            for (std::string line; std::getline(in, line);) {
                lines.push_back(line);
            }
        }
        const std::string fault = c.fault;
        if (c.line == 0) {
            lines.push_back(c.text);
        } else {
            lines[c.line - 1] = c.text;
        }
        {
            // The enclosing block closes the stream, which flushes the changed file to disk before
            // buildContentDb reads it.
            std::ofstream out(dir + "/" + c.file, std::ios::trunc);
            for (const std::string& line : lines) {
                out << line << '\n';
            }
        }
        std::string error;
        const std::string db = dirs.writable + "/out.db";
        const bool built = contentdb::buildContentDb(dir, db, error);
        if (fault.empty()) {
            EXPECT_TRUE(built) << c.text << ": " << error;
            continue;
        }
        EXPECT_FALSE(built) << c.text;
        // A substring search, since the message may go on after the expected part.
        EXPECT_NE(error.find(fault), std::string::npos) << "got: " << error;
        // A refused build must not leave a database behind, not even a partial one.
        EXPECT_FALSE(fs::exists(db));
    }
}

} // namespace
