#include "BoardDiagram.h"
#include "Commands.h"

#include "ai/AIMoveQueue.h"
#include "ai/AIRobot.h"
#include "ai/xqwlight/AI_XQWLight.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "game/Board.h"
#include "game/BoardDelegate.h"
#include "game/Hand.h"
#include "game/Iccs.h"
#include "game/Piece.h"
#include "game/PieceType.h"
#include "platform/AppPaths.h"
#include "platform/InstanceLock.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <istream>
#include <ostream>

// `riverline-cli play`: a text game through the board controller itself, on the headless
// engine layer, with the real user model and the real robot. The human's moves come from
// the input in ICCS coordinates; the computer's answers are printed the same way.
namespace cli {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
// A move animation lasts at most half a second; this bounds the frames it may take.
constexpr int MAX_MOVE_FRAMES = 600;
// How long the terminal waits for the computer's answer before giving up on it.
constexpr std::chrono::seconds COMPUTER_PATIENCE{120};

struct PlayOptions {
    std::string engine = "XQWLight";
    int level = 0;
    bool aiFirst = false;
    bool twoPlayer = false;
    std::string dataDir;
    std::string assets;
};

bool parseOptions(const Args& args, PlayOptions& options, std::ostream& err) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--engine" && hasValue) {
            const std::string& name = args[++i];
            if (name == "xqwlight") {
                options.engine = "XQWLight";
            } else if (name == "haqikid") {
                options.engine = "HaQiKiD";
            } else {
                err << "play: unknown engine '" << name << "' (xqwlight or haqikid)\n";
                return false;
            }
        } else if (arg == "--level" && hasValue) {
            const std::string& value = args[++i];
            // 0-5 search to a depth (EASY to GRAND MASTER), 6-8 for 1, 5 or 30 s a move.
            if (value.size() != 1 || value[0] < '0' || value[0] > '8') {
                err << "play: level must be 0-8\n";
                return false;
            }
            options.level = value[0] - '0';
        } else if (arg == "--ai-first") {
            options.aiFirst = true;
        } else if (arg == "--two-player") {
            options.twoPlayer = true;
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = args[++i];
        } else if (arg == "--assets" && hasValue) {
            options.assets = args[++i];
        } else {
            err << "play: unexpected argument '" << arg << "'\n"
                << "usage: riverline-cli play [--engine xqwlight|haqikid] [--level 0-8] "
                   "[--ai-first] [--two-player] [--data-dir DIR] [--assets DIR]\n";
            return false;
        }
    }
    return true;
}

// The screen's side of the board: what a game screen would show, kept as state the loop
// reads. The computer's moves reach the loop through the robot's hand-over queue.
class TextScreen : public BoardDelegate {
public:
    void onPlayerWin(const std::string& message, const std::string&) override { result = message; }
    void onPlayerMoved(bool) override { ++movesShown; }
    void updateUndoBtn(bool enabled) override { undoEnabled = enabled; }
    void onRuleWarning(const std::string& caption) override { warning = caption; }

    std::string result;
    // The warning one repetition before a ruling, shown with the prompt while it holds.
    std::string warning;
    int movesShown = 0;
    bool undoEnabled = false;
};

void printBoard(const Board& board, std::ostream& out) {
    printDiagram(board.toFenPosition(true), out);
}

class PlayLoop {
public:
    PlayLoop(Board& board, TextScreen& screen, AIMoveQueue& queue, bool twoPlayer,
             std::ostream& out)
        : board(board), screen(screen), queue(queue), twoPlayer(twoPlayer), out(out) {}

    // Steps frames until the running move has been shown (or the game ended).
    void finishMove(int shownBefore) {
        for (int i = 0; i < MAX_MOVE_FRAMES; ++i) {
            if (screen.movesShown != shownBefore || !screen.result.empty()) {
                return;
            }
            rl::Director::getInstance()->step(FRAME);
        }
    }

    std::string lastMoveText() const {
        const auto& moves = board.getMoveList();
        if (moves.empty()) {
            return "";
        }
        const bool aiFirst = board.computerMovesFirst();
        const BoardMove& move = moves.back();
        return iccsOf(Move{{move[0].col, toBoardRow(move[0].row, aiFirst)},
                           {move[1].col, toBoardRow(move[1].row, aiFirst)}});
    }

    // The robot's move code (engine frame) in ICCS on the game's squares.
    std::string codeText(int code) const {
        return iccsOf(AIRobot::moveOfCode(code, board.computerMovesFirst()));
    }

    // A move in board cells as ICCS names it on the game's squares.
    std::string iccsOf(const Move& boardMove) const {
        return toIccs(board.toGameMove(boardMove));
    }

    // Applies the computer's answers until the human is to move. A move that ends the
    // game is printed too, before the result.
    void answerComputer() {
        while (!twoPlayer && screen.result.empty() && computerToMove()) {
            const std::optional<int> code = queue.waitAndTake(COMPUTER_PATIENCE);
            if (!code) {
                out << "the computer did not answer\n";
                return;
            }
            // The game's end clears the move list: the move is read from the code.
            const std::string text = codeText(*code);
            const std::size_t before = board.getMoveList().size();
            const int shown = screen.movesShown;
            board.onMoveGeneratedByAI(*code);
            finishMove(shown);
            if (board.getMoveList().size() == before && screen.result.empty()) {
                return; // the board refused the code: nothing more will come
            }
            out << "computer: " << text << "\n";
        }
    }

    // The game on the board knows whose turn it is.
    bool redToMove() const { return board.isRedToMove(); }

    bool computerToMove() const {
        const Hand* computer = board.getAiHand();
        return !twoPlayer && computer != nullptr &&
               computer->getPieceColor() == board.getGame().sideToMove();
    }

    // One human move; false with a message when it is malformed or illegal.
    bool playHuman(const std::string& text) {
        const std::optional<IccsMove> move = parseIccs(text);
        if (!move) {
            out << "not a move: '" << text << "' (ICCS, for example h2e2)\n";
            return false;
        }
        // ICCS names the game's squares; the board's pieces stand on its cells.
        const Move cells =
            board.toBoardMove(Move{{move->fromCol, move->fromRow}, {move->toCol, move->toRow}});
        Piece* piece = board.getPieceAdGrid(cells.from.col, cells.from.row);
        const auto& legal = board.getLegalMoves();
        const auto found = piece != nullptr ? legal.find(piece) : legal.end();
        const Hand* computer = board.getAiHand();
        if (found == legal.end() ||
            (!twoPlayer && computer != nullptr && piece->getColor() == computer->getPieceColor()) ||
            std::find(found->second.begin(), found->second.end(), cells.to) ==
                found->second.end()) {
            out << "illegal move: " << text << "\n";
            return false;
        }
        Hand* hand = board.handOf(piece->getColor());
        hand->onPieceSelected(piece);
        const int shown = screen.movesShown;
        hand->movePieceToPos(cells.to.col, cells.to.row, piece, false);
        finishMove(shown);
        return true;
    }

    void prompt() {
        printBoard(board, out);
        if (!screen.warning.empty()) {
            out << screen.warning << "\n";
        }
        out << (redToMove() ? "red" : "green") << " to move> " << std::flush;
    }

private:
    Board& board;
    TextScreen& screen;
    AIMoveQueue& queue;
    bool twoPlayer;
    std::ostream& out;
};

} // namespace

int runPlay(const Args& args, std::istream& in, std::ostream& out, std::ostream& err) {
    PlayOptions options;
    if (!parseOptions(args, options, err)) {
        return 2;
    }
    // A terminal game makes no sound; keep the audio layer off any real device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string dataDir = rl::platform::resolveDataDir(options.dataDir);
    // One program at a time on a data folder, as the game itself takes it.
    const rl::platform::InstanceLock lock(dataDir);
    if (lock.state() == rl::platform::InstanceLock::State::HeldByOther) {
        err << "play: " << lock.inUseMessage() << "\n";
        return 1;
    }
    rl::FileUtils* files = rl::FileUtils::getInstance();
    files->setWritablePath(dataDir);
    files->setAssetRoot(rl::platform::resolveAssetRoot(options.assets));
    files->setSearchPaths({"books", "sounds", "image", "image/chess_boards", "fonts"});
    AI_XQWLight::setAssetLookup([](const std::string& name) {
        return rl::FileUtils::getInstance()->fullPathForFilename(name);
    });

    // The store and the model follow the data folder (a process that used another
    // folder before, such as a test run, must not keep its stale copies).
    rl::UserDefault::destroyInstance();
    UserModel* model = UserModel::getInstance();
    model->loadSetting();
    // What the game would show on its first screen (something unreadable set aside).
    for (PlayerNotice notice; UserDataController::getInstace()->takeNotice(notice);) {
        err << "play: " << notice.key << (notice.detail.empty() ? "" : ": " + notice.detail)
            << "\n";
    }
    // A saved single-player game belongs to the first mover it was played with; the board
    // starts a new game when that differs.
    const std::string saved = model->getGameStr();
    const bool otherFirstMover =
        !options.twoPlayer && !saved.empty() && (saved[0] == '1') != options.aiFirst;
    model->setAIName(options.engine);
    model->setAILevel(options.level);
    model->setIsAIFirst(options.aiFirst);
    model->setGameMode(options.twoPlayer ? MODE_TWO_PLAYER : MODE_SINGLE_PLAYER);
    model->commitSetting();

    int status = 0;
    TextScreen screen;
    AIMoveQueue queue(0.0f);
    auto scene = rl::Scene::create();
    rl::Director::getInstance()->runWithScene(scene.get());
    {
        auto board = Board::createWithSkin(model->getBoardType());
        scene->addChild(board->getSprite());
        board->setGameMode(model->getGameMode());
        board->setDelegate(&screen);
        board->addAllPlayerHands();
        if (board->getRobot() != nullptr) {
            board->getRobot()->setDelegate(&queue);
        }
        if (otherFirstMover) {
            out << "the saved game was for the other first mover; starting a new one\n";
        }
        const bool restored = board->loadSaveGame();
        if (restored) {
            out << "resumed a saved game of " << board->getMoveList().size() << " moves\n";
        } else if (!options.twoPlayer && options.aiFirst) {
            board->aiFirst();
        }
        PlayLoop loop(*board, screen, queue, options.twoPlayer, out);
        loop.answerComputer();
        std::string line;
        while (screen.result.empty()) {
            loop.prompt();
            if (!std::getline(in, line)) {
                out << "\n";
                break;
            }
            line.erase(0, line.find_first_not_of(" \t\r"));
            line.erase(line.find_last_not_of(" \t\r") + 1);
            if (line.empty()) {
                continue;
            }
            if (line == "quit") {
                break;
            }
            if (line == "resign") {
                // Against the computer the player's side; else the side to move.
                const Hand* computer = board->getAiHand();
                const int side = options.twoPlayer || computer == nullptr
                                     ? board->getGame().sideToMove()
                                     : computer->getPieceColor() == COLOR_RED ? COLOR_GREEN
                                                                              : COLOR_RED;
                board->resign(side);
                continue;
            }
            if (line == "undo") {
                if (!screen.undoEnabled) {
                    out << "nothing to undo\n";
                    continue;
                }
                board->undoMove();
                loop.answerComputer();
                continue;
            }
            if (loop.playHuman(line)) {
                loop.answerComputer();
            }
        }
        // A finished game is saved too (as no game to resume): its write fails the same way.
        const bool finished = !screen.result.empty();
        if (finished) {
            printBoard(*board, out);
            out << screen.result << "\n";
        } else {
            board->saveGame();
        }
        if (const std::string& error = rl::UserDefault::getInstance()->getLastWriteError();
            !error.empty()) {
            err << "play: the game was not saved: " << error << "\n";
            status = 1;
        } else if (!finished) {
            out << "game saved\n";
        }
        board->stopRobot();
    }
    AIRobot::waitForAllWorkers();
    return status;
}

} // namespace cli
