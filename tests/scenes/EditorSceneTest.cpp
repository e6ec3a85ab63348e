// The board editor, headless: pieces dragged and tapped into place, the reason a position
// cannot be played, the clipboard, and the game that starts from the position.
#include "scenes/EditorScene.h"
#include "BoardScreenFixture.h"
#include "HeadlessApp.h"
#include "SceneTestSupport.h"
#include "data/UserModel.h"
#include "engine/Application.h"
#include "engine/SceneQuery.h"
#include "game/PieceType.h"
#include "game/SetupBoard.h"
#include "scenes/GameScene.h"

namespace rl::test {
namespace {

// Works the editor through node names: trays, cells such as CELL_e5, and buttons. Results are read
// back as a FEN, as the status text, or from the model. open() sets the editor pointer that fen()
// and the direct cell checks use, so it comes first in a test.
class EditorSceneTest : public ContentSceneTest {
protected:
    void SetUp() override {
        ContentSceneTest::SetUp();
        model->setLanguage(LANGUAGE_ENGLISH);
        // An empty set-up string means no game to resume, and the empty ordinary game lets a test
        // check that the editor leaves it alone.
        model->setSetupGameStr("");
        model->setGameStr("");
    }
    EditorScene& open() {
        app.runScene(EditorScene::createScene().get());
        app.frames(1);
        editor = runningLayer<EditorScene>();
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    // A missing node is reported under its name and gives the origin, so the test goes on without
    // dereferencing null.
    Vec2 at(const std::string& name) const {
        const Node* node = app.findByName<Node>(name);
        EXPECT_NE(node, nullptr) << name;
        return node ? scene_query::worldCenter(node) : Vec2{};
    }
    void tapName(const std::string& name) {
        app.tap(at(name));
        app.frames(1);
    }
    // The source is a node name but the target is a point, so a piece can be dropped anywhere, off
    // the board too. A frame runs between the move and the release, so the editor sees the drag
    // before it ends.
    void drag(const std::string& from, Vec2 to) {
        app.touchDown(at(from));
        app.touchMove(to);
        app.frames(1);
        app.touchUp(to);
        app.frames(1);
    }
    Button* button(const char* name) const { return app.findByName<Button>(name); }
    std::string fen() const { return editor->getBoardFen(); }
    std::string status() const { return app.findByName<Label>("EDITOR_STATUS")->getString(); }

    EditorScene* editor = nullptr;
};

TEST_F(EditorSceneTest, PiecesAreDraggedOnOverAndOffTheBoard) {
    open();
    // A cleared board still holds both generals, on d9 and e0. They stand on different files, so
    // they do not face each other and the position is playable at once.
    EXPECT_EQ(fen(), "3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1");
    EXPECT_EQ(status(), "Ready to play");
    drag("TRAY_BLACK_HORSE", at("CELL_c7"));
    // A cell is column then row, both from 0: the letter counts from a and the digit from red's
    // side, so c7 is {2, 7}.
    EXPECT_EQ(editor->getEditor().at(Cell{2, 7}), GREEN_MA);
    drag("CELL_c7", at("CELL_e5"));
    EXPECT_EQ(editor->getEditor().at(Cell{2, 7}), EMPTY_GRID);
    EXPECT_EQ(editor->getEditor().at(Cell{4, 5}), GREEN_MA);
    // A piece dragged onto another sends that one back to its tray.
    drag("TRAY_RED_CANNON", at("CELL_e5"));
    EXPECT_EQ(editor->getEditor().at(Cell{4, 5}), RED_PHAO);
    // A side has two horses, so two left means that the replaced one is back in its tray.
    EXPECT_EQ(editor->getEditor().left(GREEN_MA), 2);
    // Off the board: onto the controls' area.
    drag("CELL_e5", at("EDITOR_STATUS"));
    EXPECT_EQ(fen(), "3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1");
    // A tray kind none of which is left cannot be dragged out.
    drag("TRAY_RED_GENERAL", at("CELL_f0"));
    // The red general is on e0 already, so its tray is empty and f0 must stay empty.
    EXPECT_EQ(editor->getEditor().at(Cell{5, 0}), EMPTY_GRID);
}

TEST_F(EditorSceneTest, AnUnplayablePositionSaysWhyAndKeepsThePlayButtonsOff) {
    open();
    tapName("TRAY_RED_SOLDIER");
    tapName("CELL_e1");
    // A red soldier starts on row 3 and never moves backwards, so it cannot stand on row 1.
    EXPECT_EQ(status(), "red soldier behind its river bank on e1");
    for (const char* name : {"PLAY_RED", "PLAY_BLACK", "PLAY_TWO"}) {
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    }
    tapName("PLAY_RED");
    // The same layer must still be running; a newly built editor would not pass.
    EXPECT_EQ(runningLayer<EditorScene>(), editor) << "no game from it";
    // Mended: the soldier goes back to the tray.
    tapName("CELL_e1");
    // The tapping order is reversed: cell first and then tray takes the piece off, where tray
    // first and then cell puts it on.
    tapName("TRAY_RED_SOLDIER");
    EXPECT_EQ(fen(), "3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1");
    EXPECT_EQ(status(), "Ready to play");
    EXPECT_TRUE(button("PLAY_RED")->isEnabled());
    // The side to move, flip and the start position.
    tapName("EDITOR_SIDE");
    EXPECT_EQ(button("EDITOR_SIDE")->getTitleText(), "Black to move");
    // Flipping turns the board by half a turn and swaps the colours and the side to move. The
    // black general on d9 becomes red's on f0 (column 8 - 3 = 5), red's on e0 becomes black's on
    // e9, and black to move becomes w.
    tapName("EDITOR_FLIP");
    EXPECT_EQ(fen(), "4k4/9/9/9/9/9/9/9/9/5K3 w - - 0 1");
    tapName("EDITOR_START");
    EXPECT_EQ(fen(), START_FEN);
    tapName("EDITOR_CLEAR");
    EXPECT_EQ(fen(), "3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1");
}

TEST_F(EditorSceneTest, TheClipboardCarriesTheFenBothWays) {
    open();
    Application* host = Application::getInstance();
    // The spaces and the line break around the FEN must not stop it from being read.
    host->setClipboardText("  3k5/9/9/9/9/9/9/9/9/R3K4 b - - 0 1\n");
    tapName("EDITOR_PASTE");
    EXPECT_EQ(fen(), "3k5/9/9/9/9/9/9/9/9/R3K4 b - - 0 1");
    tapName("TRAY_BLACK_ADVISOR");
    tapName("CELL_e8");
    tapName("EDITOR_COPY");
    EXPECT_EQ(host->getClipboardText(), "3k5/4a4/9/9/9/9/9/9/9/R3K4 b - - 0 1");
    // Empty text, text that is no FEN and two FENs at once are all refused. A refused paste leaves
    // the board and the side to move as they were and gives the reason in the status.
    for (const char* text :
         {"", "not a fen", "3k5/9/9/9/9/9/9/9/9/R3K4 b\n3k5/9/9/9/9/9/9/9/9/R3K4 b"}) {
        host->setClipboardText(text);
        tapName("EDITOR_PASTE");
        EXPECT_EQ(fen(), "3k5/4a4/9/9/9/9/9/9/9/R3K4 b - - 0 1") << text;
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix and leaves the reason open.
        EXPECT_EQ(status().rfind("Cannot paste: ", 0), 0u) << status();
    }
}

// A stored set-up game with moves is replaced only after asking.
TEST_F(EditorSceneTest, ANewGameAsksBeforeItReplacesTheStoredOne) {
    // The stored form is the way of playing, the start FEN and the moves, divided by bars. The
    // move a0a1 in the last field is what makes this a game worth asking about.
    const std::string stored = "two|3k5/9/9/9/9/9/9/9/9/R3K4 w - - 0 1|a0a1";
    model->setSetupGameStr(stored);
    open();
    EXPECT_TRUE(button("EDITOR_RESUME")->isVisible());
    tapName("EDITOR_CLEAR");
    tapName("PLAY_TWO");
    ASSERT_NE(app.findByName("questionNo"), nullptr);
    app.advance(0.3f);
    tapName("questionNo");
    app.advance(0.5f);
    EXPECT_EQ(app.findByName(EditorScene::kQuestionName), nullptr);
    // Answering no keeps the stored game and its move, although the board in the editor has
    // already been cleared.
    EXPECT_EQ(model->getSetupGameStr(), stored);
    EXPECT_EQ(runningLayer<EditorScene>(), editor);
    tapName("PLAY_TWO");
    app.advance(0.3f);
    tapName("questionYes");
    app.advance(0.5f);
    // The last field is empty because the new game has no moves yet, and the chariot is gone
    // because the start is the cleared board.
    EXPECT_EQ(model->getSetupGameStr(), "two|3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1|");
    EXPECT_EQ(model->getGameMode(), MODE_TWO_PLAYER);
}

// The game it opens has the computer to move: a robot worker runs.
using EditorSceneRobotTest = EditorSceneTest;

TEST_F(EditorSceneRobotTest, PlayStoresTheSetUpGameAndOpensItsBoard) {
    open();
    EXPECT_FALSE(button("EDITOR_RESUME")->isVisible());
    tapName("TRAY_RED_CHARIOT");
    tapName("CELL_a0");
    tapName("PLAY_BLACK");
    // The first field is the person's side. The FEN has red to move, so the computer opens the
    // game.
    EXPECT_EQ(model->getSetupGameStr(), "black|3k5/9/9/9/9/9/9/9/9/R3K4 w - - 0 1|");
    EXPECT_EQ(model->getGameMode(), MODE_SINGLE_PLAYER);
    // The mode is the same as for an ordinary game against the computer; this flag and the board's
    // type tell the two apart.
    EXPECT_TRUE(model->getIsSetupGameOn());
    ASSERT_TRUE(scenetest::runUntil(app, [] { return runningMainLayer<GameScene>() != nullptr; }));
    GameScene* game = runningMainLayer<GameScene>();
    auto* board = dynamic_cast<SetupBoard*>(game->getBoard());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getGame().startFen(), "3k5/9/9/9/9/9/9/9/9/R3K4 w - - 0 1");
    EXPECT_EQ(model->getGameStr(), "") << "the ordinary game stays as it was";
    // The editor opens again on the stored game's start, with the way back into it.
    open();
    EXPECT_EQ(fen(), "3k5/9/9/9/9/9/9/9/9/R3K4 w - - 0 1");
    EXPECT_TRUE(button("EDITOR_RESUME")->isVisible());
}

// Playing black against the computer, the person resigns black's game, not red's.
TEST_F(EditorSceneRobotTest, ResigningAsBlackLosesForBlack) {
    open();
    tapName("EDITOR_START");
    tapName("PLAY_BLACK");
    ASSERT_TRUE(scenetest::runUntil(app, [] { return runningMainLayer<GameScene>() != nullptr; }));
    GameScene* game = runningMainLayer<GameScene>();
    // The computer, red, moves first.
    ASSERT_TRUE(scenetest::runUntil(
        app, [game] { return game->getBoard()->getGame().plies().size() == 1; }, 3000));
    // The count of plies shows that the move is in the game's record; the extra frames let the
    // screen run on before the back key is pressed.
    app.frames(70);
    app.back();
    app.frames(1);
    ASSERT_NE(app.findByName("resignBtn"), nullptr);
    app.tap(app.findByName("resignBtn"));
    app.advance(0.3f);
    ASSERT_NE(app.findByName("questionYes"), nullptr);
    app.tap(app.findByName("questionYes"));
    app.advance(0.3f);
    app.frames(1);
    // The code calls the black side green, so this names the person's side, and the event must
    // count the game as the computer's win.
    EXPECT_NE(app.findByText("Green resigned"), nullptr);
    EXPECT_TRUE(sent("Computer_Win"));
}

} // namespace
} // namespace rl::test
