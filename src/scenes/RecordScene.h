#pragma once

#include "engine/LayerColor.h"
#include "engine/Label.h"
#include "notation/GameRecord.h"
#include "scenes/GameDelegate.h"

#include <memory>

class AnalysisPanel;
class Board;
class RecordPanel;

// A game record opened for review (from My games, the clipboard or a file): the board with
// the position shown, the move list and its step buttons under it, the players and the
// result above it, buttons to copy the game as PGN or the position as FEN, and the analysis
// of the position shown. In a landscape window all but the board stand in a side panel
// right of it. The back button and the back key pop it, back to the screen that pushed it.
//
// The layer is named RECORD_SCENE_LAYER. Main thread only.
class RecordScene : public rl::LayerColor, public GameDelegate {
public:
    static constexpr const char* kLayerName = "RECORD_SCENE_LAYER";
    static constexpr const char* kBackName = "RECORD_BACK";
    static constexpr const char* kCopyPgnName = "COPY_PGN";
    static constexpr const char* kCopyFenName = "COPY_FEN";
    static constexpr const char* kTitleName = "RECORD_TITLE";

    // A scene holding one RecordScene over the record; null when it cannot be built.
    static rl::Ptr<rl::Scene> createScene(const notation::GameRecord& record);

    RecordScene();
    ~RecordScene() override;
    bool initWith(const notation::GameRecord& record);

    // GameDelegate: the back key leaves.
    void onFirstKeyClick() override;
    void onDoubleKey() override {}

    void update(float dt) override;
    RecordPanel* getRecordPanel() const { return panel; }
    AnalysisPanel* getAnalysisPanel() const { return analysis; }
    // The record as PGN (in the move list's notation) and the position shown as FEN: what
    // the copy buttons put on the clipboard.
    std::string pgnText() const;
    std::string fenText() const;

private:
    void leave();

    notation::GameRecord record;
    std::unique_ptr<Board> board;
    RecordPanel* panel = nullptr;
    AnalysisPanel* analysis = nullptr;
    bool leaving = false;
};
