#pragma once

#include "engine/Engine.h"
#include "game/Cell.h"
#include "game/PositionEditor.h"
#include "game/SetupGame.h"
#include "scenes/BoardOnScreen.h"
#include "scenes/GameDelegate.h"
#include "scenes/PopUpDelegate.h"

#include <optional>
#include <string>

class EditorTray;

// The board editor: the board of the player's theme with the position being set up, the
// tray of both sides' pieces under it, and the controls (clear, start position, flip, side
// to move, paste and copy a FEN, resume the stored set-up game, play as red or as black
// against the computer, two players). Only a position checkReachable accepts, with a legal
// move for the side to move, can be played: otherwise the reason is shown under the tray
// and the play buttons are off.
//
// Placing: tap a tray piece, then cells (the kind stays chosen while any is left); tap a
// piece on the board, then another cell to move it or the tray to take it off; or drag
// from the tray or a cell to a cell, or from a cell off the board. A piece put on an
// occupied cell sends the one there back to its tray. Each cell is a node named after its
// ICCS square ("CELL_e0"), each tray slot after its piece ("TRAY_RED_CHARIOT").
//
// The editor opens on the start of the stored set-up game, or the bare board. Main thread
// only.
class EditorScene : public rl::LayerGradient,
                    public GameDelegate,
                    public BoardOnScreen,
                    public PopUpDelegate {
public:
    static constexpr const char* kLayerName = "EDITOR_LAYER";
    static constexpr const char* kReplaceGameText =
        "Start a new game? The game in progress will be lost.";
    static constexpr const char* kQuestionName = "EDITOR_QUESTION";

    // A scene holding one editor named kLayerName.
    static rl::Ptr<rl::Scene> createScene();
    static std::string cellName(Cell cell);

    bool init() override;

    const PositionEditor& getEditor() const { return editor; }
    // The reason shown, "" when the position can be played.
    const std::string& getFault() const { return fault; }

    // PopUpDelegate: the answer to the question before a new game replaces the stored one.
    void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) override;

    // GameDelegate: the back key returns to the menu.
    void onFirstKeyClick() override;
    void onDoubleKey() override {}

    // BoardOnScreen: the position being set up.
    std::string getBoardFen() const override { return editor.fen(); }
    rl::Vec2 getCellPoint(int col, int row) const override;
    bool getSelectedCell(int& col, int& row) const override;
    bool isCellOffered(int, int) const override { return false; }

private:
    // What a touch is over: a cell, a tray slot or nothing.
    struct Target {
        std::optional<Cell> cell;
        int slot = -1;
        bool operator==(const Target&) const = default;
    };

    void buildBoard();
    void buildControls();
    rl::Button* addControl(const char* name, const std::string& title, rl::Vec2 centre);
    void listenForTouches();
    Target targetAt(rl::Vec2 point) const;
    rl::Vec2 cellLocal(Cell cell) const;
    void onTap(const Target& target);
    void onDrop(const Target& from, const Target& to);
    void clearSelection();
    // Pieces, counts, selection, side, the reason and the play buttons from the editor.
    void refresh();
    // A new game from the position; when the stored set-up game has moves, after asking.
    // Starts a game from the position; with `analyse`, a two-player game with its analysis
    // shown.
    void play(SetupPlayers players, bool analyse = false);
    void startNewGame(SetupPlayers players);
    void resume();
    void paste();
    void openGame(SetupPlayers players);

    PositionEditor editor;
    std::string fault;
    rl::Size visibleSize;
    int skin = 1;
    rl::Sprite* board = nullptr;
    EditorTray* tray = nullptr;
    rl::Node* pieces = nullptr;
    rl::Sprite* cellMark = nullptr;
    rl::Sprite* slotMark = nullptr;
    rl::Sprite* ghost = nullptr;
    rl::Label* status = nullptr;
    rl::Button* sideButton = nullptr;
    rl::Button* resumeButton = nullptr;
    // Play Red, Play Black, Two Players, Analyse: on only while the position is playable.
    std::array<rl::Button*, 4> playButtons{};
    bool askedAnalysis = false;
    rl::Ptr<rl::EventListenerTouchOneByOne> touchListener;
    Target touchStart;
    int selectedSlot = -1;
    SetupPlayers askedFor = SetupPlayers::TwoPlayers;
    std::optional<Cell> selectedCell;
};
