#pragma once

#include "data/MyGamesStore.h"
#include "engine/LayerColor.h"
#include "scenes/GameDelegate.h"

#include <memory>
#include <string>
#include <vector>

// "My games": the kept games, newest first, a page of rows at a time (the date, the mode or
// the engine and level, the result and the number of moves), each opened in review by a tap
// and with buttons to copy it (PGN) or delete it; above them the statistics against the
// computer, wins, draws and losses per engine and level. Pushed over the menu; the back
// button and the back key pop it.
//
// Names for scripts: MY_GAMES_LAYER, MY_GAME_<n> (the n-th row on the page, from 0),
// MY_GAME_COPY_<n>, MY_GAME_DELETE_<n>, MY_GAMES_OLDER, MY_GAMES_NEWER, MY_GAMES_BACK,
// MY_GAMES_STATS. Main thread only.
class MyGamesScene : public rl::LayerColor, public GameDelegate {
public:
    static constexpr const char* kLayerName = "MY_GAMES_LAYER";
    static constexpr int kRowsPerPage = 8;

    static rl::Ptr<rl::Scene> createScene();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    // GameDelegate: the back key leaves.
    void onFirstKeyClick() override;
    void onDoubleKey() override {}

    // The text of a row: "2026-12-25 17:30  XQWLight Easy  Win  (24 moves)".
    static std::string rowText(const StoredGame& game, std::size_t moves);
    // A line of the statistics: "XQWLight Easy: 2 won, 1 drawn, 3 lost".
    static std::string statisticsText(const EngineLevelStatistics& line);

    const std::vector<StoredGame>& shownGames() const { return games; }

private:
    // Reads the store again and draws the page.
    void reload();
    void drawPage();
    void open(std::size_t index);
    void copy(std::size_t index);
    void remove(std::size_t index);
    void leave();

    std::unique_ptr<MyGamesStore> store;
    std::string storeError;
    std::vector<StoredGame> games;
    std::vector<EngineLevelStatistics> statistics;
    std::size_t page = 0;
    rl::Node* content = nullptr;
    bool leaving = false;
};
