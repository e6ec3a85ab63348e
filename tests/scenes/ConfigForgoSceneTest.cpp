// The handicap configuration screen and its demonstration board, headless, driven by taps
// as a player would.
#include "scenes/ConfigForgoScene.h"
#include "BoardScreenFixture.h"
#include "HeadlessApp.h"
#include "SceneTestSupport.h"
#include "ai/AIRobot.h"
#include "data/SQLiteHelper.h"
#include "data/UserModel.h"
#include "engine/Engine.h"
#include "engine/UserDefault.h"
#include "game/DemoBoard.h"
#include "game/Hand.h"
#include "game/Piece.h"
#include "platform/PluginHelper.h"
#include "scenes/ForgoScene.h"
#include "scenes/GameSaver.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"

#include <algorithm>

namespace rl::test {
namespace {

// The codes name the fourteen boxes, the red pieces' in the first row and the green pieces' in the
// second. Each row ends with that side's central soldier, TDD or TXX, the two that exclude each
// other.
constexpr const char* ALL_CODES[] = {"XDT", "MDT", "MDP", "XDP", "PDT", "PDP", "TDD",
                                     "XXT", "MXT", "MXP", "XXP", "PXT", "PXP", "TXX"};

// Drives the configuration screen by box codes and board cells, and reads the outcome from the
// boxes, the pieces' buttons and the model's forgone string. The helpers go through the screen
// pointer, so open() has to come first. Calling open() again builds another screen over the same
// model, which is how the tests imitate a later visit.
class ConfigForgoSceneTest : public ContentSceneTest {
protected:
    void SetUp() override {
        ContentSceneTest::SetUp();
        model->setLanguage(LANGUAGE_ENGLISH);
        model->setGameMode(MODE_FORGO);
        model->setBoardType(1);
        // With both strings empty a test starts from no choice and no stored handicap game. A test
        // that needs a stored choice sets it before open(), because the screen takes it up when it
        // is built.
        model->setForgoStr("");
        model->setForgoGameStr("");
    }

    // The frame has to pass before the lookup, which searches the running scene. The reference
    // belongs to this screen's board, so fetch it again after another open().
    DemoBoard& open() {
        auto scene = ConfigForgoScene::createScene();
        app.runScene(scene.get());
        app.frames(1);
        screen = runningLayer<ConfigForgoScene>();
        return *screen->getBoard();
    }
    Button* box(const std::string& code) const { return screen->getBoard()->findBox(code); }
    // Tag 1 means ticked, and a ticked box stands for a piece that stays in play; forgoing the
    // piece unticks it.
    bool ticked(const std::string& code) const { return box(code)->getTag() == 1; }
    // Locked takes both signs together: the box refuses touches and is dimmed to the board's
    // locked opacity.
    bool locked(const std::string& code) const {
        return !box(code)->isTouchEnabled() && box(code)->getOpacity() == DemoBoard::LOCKED_OPACITY;
    }
    void tapBox(const std::string& code) {
        app.tap(box(code));
        app.frames(1);
    }
    // Looks through both hands by board column and row and gives null when no piece stands there.
    // Red's back rank is row 0 and green's is row 9, so the central soldiers are at (4, 3) and (4,
    // 6).
    Piece* pieceAt(int col, int row) const {
        DemoBoard* board = screen->getBoard();
        for (Hand* hand : {board->getRedHand(), board->getGreenHand()}) {
            for (Piece* piece : hand->pieceList()) {
                if (piece->getX() == col && piece->getY() == row) {
                    return piece;
                }
            }
        }
        return nullptr;
    }
    ConfigForgoScene* screen = nullptr;
};

TEST_F(ConfigForgoSceneTest, AFreshChoiceShowsFourteenTickedBoxesOverTheForgoablePieces) {
    DemoBoard& board = open();
    EXPECT_NE(app.findByText("Configure The Board"), nullptr);
    EXPECT_EQ(board.getForgoneCount(), 0);
    ASSERT_EQ(board.getBoxes().size(), 14u);
    for (const char* code : ALL_CODES) {
        SCOPED_TRACE(code);
        ASSERT_NE(box(code), nullptr);
        EXPECT_TRUE(ticked(code));
        EXPECT_EQ(box(code)->getNormalFile(), DemoBoard::TICKED_IMAGE);
    }
    // Seven pieces a side match the fourteen boxes, so the demonstration board holds just the
    // pieces that can be forgone.
    EXPECT_EQ(board.getRedHand()->pieceList().size(), 7u);
    EXPECT_EQ(board.getGreenHand()->pieceList().size(), 7u);
    // Red boxes above their pieces, green ones below.
    EXPECT_GT(box("XDT")->getPositionY(), pieceAt(0, 0)->getButton()->getPositionY());
    EXPECT_LT(box("XXT")->getPositionY(), pieceAt(0, 9)->getButton()->getPositionY());
}

// Forgoing in order builds the string; a central soldier forgone locks the other one;
// taking a piece back removes its code; the string restores the same boxes.
TEST_F(ConfigForgoSceneTest, ForgoingAndRestoringBuildTheStringAndItRoundTrips) {
    open();
    tapBox("XDT");
    tapBox("TXX");
    EXPECT_EQ(model->getForgoStr(), "XDT_TXX_");
    EXPECT_FALSE(ticked("XDT"));
    EXPECT_EQ(box("XDT")->getNormalFile(), DemoBoard::UNTICKED_IMAGE);
    // The lock covers the box and the piece's own button, because a tap on either one toggles the
    // choice.
    EXPECT_TRUE(locked("TDD")) << "the red central soldier may not go too";
    EXPECT_FALSE(pieceAt(4, 3)->getButton()->isTouchEnabled());
    tapBox("TDD");
    EXPECT_EQ(model->getForgoStr(), "XDT_TXX_") << "a locked box takes no tap";

    tapBox("MDP");
    EXPECT_EQ(model->getForgoStr(), "XDT_TXX_MDP_");
    // TXX leaves the middle of the string together with its underscore, and forgoing it again puts
    // it at the end. So XDT_TXX_MDP_ becomes XDT_MDP_ and then XDT_MDP_TXX_: the string follows
    // the order of forgoing, not the order of the boxes.
    tapBox("TXX");
    EXPECT_EQ(model->getForgoStr(), "XDT_MDP_");
    EXPECT_FALSE(locked("TDD"));
    EXPECT_TRUE(pieceAt(4, 3)->getButton()->isTouchEnabled());
    tapBox("TXX");
    EXPECT_EQ(model->getForgoStr(), "XDT_MDP_TXX_");
    EXPECT_EQ(screen->getBoard()->getForgoneCount(), 3);

    // The next visit shows the same choice.
    open();
    EXPECT_EQ(screen->getBoard()->getForgoneCount(), 3);
    for (const char* code : ALL_CODES) {
        const std::string c = code;
        // Ticked is expected for the codes outside the stored string. TDD is among them: its lock
        // stops it from being forgone but does not untick it.
        EXPECT_EQ(ticked(c), c != "XDT" && c != "MDP" && c != "TXX") << c;
    }
    EXPECT_TRUE(locked("TDD"));
    EXPECT_EQ(model->getForgoStr(), "XDT_MDP_TXX_");
}

// Taps go to the pieces here instead of the boxes, and must lead to the same string and ticks. The
// last tap takes back the horse forgone first, which leaves the later TDD_ in place.
TEST_F(ConfigForgoSceneTest, TappingAPieceTogglesItsBoxAndADimmedPieceTakesNoTap) {
    open();
    app.tap(pieceAt(1, 9)->getButton()); // the left green horse
    app.frames(1);
    EXPECT_EQ(model->getForgoStr(), "MXT_");
    EXPECT_FALSE(ticked("MXT"));
    app.tap(pieceAt(4, 3)->getButton()); // the red central soldier
    app.frames(1);
    EXPECT_EQ(model->getForgoStr(), "MXT_TDD_");
    app.tap(pieceAt(4, 6)->getButton()); // the green one, now blocked
    app.frames(1);
    EXPECT_EQ(model->getForgoStr(), "MXT_TDD_");
    app.tap(pieceAt(1, 9)->getButton());
    app.frames(1);
    EXPECT_EQ(model->getForgoStr(), "TDD_");
}

TEST_F(ConfigForgoSceneTest, TenForgoneLockTheRestAndTakingOneBackUnlocksAllButABlockedSoldier) {
    open();
    // TDD is among the ten, so TXX ends up locked for two reasons, the limit of ten and the
    // opposing central soldier. Taking MDT back removes the first reason and leaves the second,
    // which is why TXX alone stays locked at nine.
    const char* ten[] = {"XDT", "MDT", "MDP", "XDP", "PDT", "PDP", "TDD", "XXT", "MXT", "MXP"};
    for (const char* code : ten) {
        tapBox(code);
    }
    EXPECT_EQ(screen->getBoard()->getForgoneCount(), 10);
    for (const char* code : {"XXP", "PXT", "PXP", "TXX"}) {
        EXPECT_TRUE(locked(code)) << code;
    }
    const std::string tenCodes = model->getForgoStr();
    // A code is three letters and an underscore, so ten codes make 10 * 4 = 40 characters.
    EXPECT_EQ(tenCodes.size(), 40u);
    tapBox("XXP");                       // the eleventh is refused
    app.tap(pieceAt(8, 9)->getButton()); // its piece neither
    app.frames(1);
    EXPECT_EQ(model->getForgoStr(), tenCodes);
    // A refused tap must leave the tick as well as the string, or the box would show a choice that
    // was not stored.
    EXPECT_TRUE(ticked("XXP"));

    tapBox("MDT");
    EXPECT_EQ(screen->getBoard()->getForgoneCount(), 9);
    for (const char* code : {"XXP", "PXT", "PXP"}) {
        EXPECT_FALSE(locked(code)) << code;
    }
    EXPECT_TRUE(locked("TXX")) << "blocked by the red central soldier";
    EXPECT_FALSE(pieceAt(4, 6)->getButton()->isTouchEnabled());

    // Ten restored from the string lock the same way.
    tapBox("MDT");
    // MDT was just forgone again, so the string holds ten codes once more and the new screen has
    // to work out the locks from it without a tap.
    open();
    EXPECT_EQ(screen->getBoard()->getForgoneCount(), 10);
    EXPECT_TRUE(locked("XXP"));
}

TEST_F(ConfigForgoSceneTest, AStoredStringThatIsNoValidChoiceShowsNothingForgoneAndIsCleared) {
    // Each string breaks a different rule: an unknown code, both central soldiers, eleven codes
    // where ten is the limit, and a code without its closing underscore. One bad part voids the
    // whole string, so the valid XDT in the first is not kept either.
    for (const char* stored :
         {"XDT_ZZZ_", "TDD_TXX_", "XDT_MDT_MDP_XDP_PDT_PDP_XXT_MXT_MXP_XXP_PXT_", "XDT"}) {
        SCOPED_TRACE(stored);
        model->setForgoStr(stored);
        DemoBoard& board = open();
        EXPECT_EQ(board.getForgoneCount(), 0);
        EXPECT_TRUE(std::all_of(board.getBoxes().begin(), board.getBoxes().end(),
                                [](const Button* b) { return b->getTag() == 1; }));
        EXPECT_EQ(model->getForgoStr(), "");
    }
}

TEST_F(ConfigForgoSceneTest, ConfirmCommitsAndOpensTheHandicapScreenOrWithNothingForgoneAGame) {
    open();
    tapBox("PXP");
    app.tap(screen->getConfirmButton());
    app.frames(2);
    EXPECT_NE(runningLayer<ForgoScene>(), nullptr);
    EXPECT_EQ(model->getGameMode(), MODE_FORGO);
    // The model would show the choice even if it lived in memory alone; looking into the stored
    // document proves that confirming wrote it out.
    EXPECT_NE(UserDefault::getInstance()->getStringForKey("SAVE_DATA").find("PXP_"),
              std::string::npos)
        << "committed";
    EXPECT_NE(std::find(PluginHelper::getInstance()->getEvents().begin(),
                        PluginHelper::getInstance()->getEvents().end(), "ok_config_forgo_scene"),
              PluginHelper::getInstance()->getEvents().end());

    // With an empty choice the same button leads to an ordinary game, and the mode has to change
    // from handicap to single player along with it.
    model->setForgoStr("");
    open();
    app.tap(screen->getConfirmButton());
    app.frames(2);
    EXPECT_NE(runningLayer<GameScene>(), nullptr);
    EXPECT_EQ(model->getGameMode(), MODE_SINGLE_PLAYER);
}

// Through the theme loading screen: the configuration when no handicap game is stored.
TEST_F(ConfigForgoSceneTest, TheMenusForgoPiecesOpensTheConfiguration) {
    model->setForgoStr("PDT_");
    model->commitSetting(); // the menu reloads the stored document
    app.runScene(MenuScene::createScene().get());
    app.frames(2);
    app.tap(app.findByName("forgoBtn"));
    // The theme loading screen runs in between, so the test waits for the configuration to appear
    // instead of counting frames.
    ASSERT_TRUE(scenetest::runUntil(app, [&] { return runningLayer<ConfigForgoScene>(); }));
    EXPECT_EQ(model->getGameMode(), MODE_FORGO);
    screen = runningLayer<ConfigForgoScene>();
    EXPECT_FALSE(ticked("PDT")) << "the last choice is shown";
}

// Back (button or key) changes nothing: the choice on entry is put back, and the screen
// returns where the player came from.
TEST_F(ConfigForgoSceneTest, GoingBackPutsTheChoiceBackAndReturns) {
    // Both ways back run through the same checks, and the strings are set again in each round so
    // that the second does not depend on the first.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        model->setForgoStr("PDT_");
        model->setForgoGameStr("");
        open();
        tapBox("XXT");
        ASSERT_NE(model->getForgoStr(), "PDT_");
        if (byKey) {
            app.back();
        } else {
            app.tap(app.findByName(ConfigForgoScene::BACK_NAME));
        }
        app.frames(2);
        // The back key must be used up by the screen; it may not end the application.
        EXPECT_FALSE(app.director()->isEnded());
        EXPECT_NE(runningLayer<MenuScene>(), nullptr) << "no game in progress: the menu";
        EXPECT_EQ(model->getForgoStr(), "PDT_");
        // The quotation marks make the search match the whole stored value. Without them PDT_XXT_,
        // the choice after the tap, would also contain PDT_ and the check would pass with nothing
        // put back.
        EXPECT_NE(UserDefault::getInstance()->getStringForKey("SAVE_DATA").find("\"PDT_\""),
                  std::string::npos);
    }
}

TEST_F(ConfigForgoSceneTest, ForgonePiecesAreGreyed) {
    model->setForgoStr("PDT_");
    open();
    // Finds the piece by its code in either hand and gives its button's colour. An unknown code
    // gives black, which fails the comparisons with white.
    const auto tint = [&](const char* code) {
        for (Hand* hand : {screen->getBoard()->getRedHand(), screen->getBoard()->getGreenHand()}) {
            for (Piece* piece : hand->pieceList()) {
                if (screen->getBoard()->getPieceName(piece) == code) {
                    return piece->getButton()->getColor();
                }
            }
        }
        return Color3B{0, 0, 0};
    };
    // The tint must be right for a choice read from the model, before a tap has changed anything;
    // the taps below check that it follows changes both ways.
    EXPECT_EQ(tint("PDT"), ConfigForgoScene::FORGONE_TINT) << "stored choice";
    EXPECT_EQ(tint("XDT"), Color3B::WHITE);
    tapBox("XDT"); // forgone now
    app.frames(1);
    EXPECT_EQ(tint("XDT"), ConfigForgoScene::FORGONE_TINT);
    tapBox("PDT"); // taken back
    app.frames(1);
    EXPECT_EQ(tint("PDT"), Color3B::WHITE);
}

} // namespace
} // namespace rl::test
