#pragma once

#include "engine/Engine.h"
#include "scenes/GameDelegate.h"

#include <vector>

class UserModel;

// The puzzle chooser: the puzzles sixteen to a page as a four-by-four grid of numbered
// tiles, the solved ones checked and the current one on a gold plate (CURRENT_MARK_NAME),
// pages turned with a left and a right button that wrap both ways. A tile makes its puzzle
// current (discarding the stored puzzle game) and opens the puzzle screen; confirm opens it
// on the current puzzle; the back button ("BACK_BTN") and the back key store the model and
// return to the puzzle screen as it was left (the chooser replaced it).
//
// Every puzzle has a tile: when the count is not a multiple of sixteen the last page is
// partly filled, and a database without puzzles shows a notice instead of a page.
class PuzzleSelectScene : public rl::LayerColor, public GameDelegate {
public:
    static constexpr int TILES_PER_PAGE = 16;
    // Tag of everything drawPuzzles puts on the panel (the tiles and the page label).
    static constexpr int PAGE_TAG = 1475;
    static constexpr const char* CURRENT_MARK_NAME = "CURRENT_PUZZLE_MARK";

    static rl::Ptr<rl::Scene> createScene();

    bool init() override;
    void loadLayer();
    // Draws the tiles and the page label of the current page.
    void drawPuzzles();
    // Makes puzzle `index` (0-based) current, clears the stored puzzle game, commits and
    // opens the puzzle screen. The node is not used.
    void onPuzzleSelected(int index, rl::Node* node);
    void showPreviousPage();
    void showNextPage();

    void onFirstKeyClick() override;
    void onDoubleKey() override {}

    int getPage() const { return page; }
    int getPageCount() const { return pageCount; }
    const std::vector<rl::Button*>& getTileList() const { return tileList; }
    rl::Sprite* getPanel() const { return panel; }

private:
    // A numbered tile at `position`, checked when the puzzle is solved, on the gold plate when
    // it is the current one.
    void addTile(int number, rl::Vec2 position, bool solved, bool current);
    void openPuzzleScreen();
    void goBack();

    rl::Size visibleSize;
    UserModel* userModel = nullptr;
    rl::Sprite* panel = nullptr;
    rl::Button* confirmButton = nullptr;
    rl::Button* rightButton = nullptr;
    std::vector<rl::Button*> tileList;
    int puzzleCount = 0;
    int page = 1;
    int pageCount = 0;
    bool leaving = false; // set once going back, so a second press opens nothing more
};
