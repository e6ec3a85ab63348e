/*
 * Turns script text into commands and carries them out on a ScriptHost, either all parsed up front
 * (load or parse, then run) or line by line as input arrives (runStream). Both ways share
 * parseLine for reading and execute for acting, and both stop at the first failure. A failure is
 * stored in the runner as a message and an exit code, and the false it yields is passed straight
 * up to the caller. Board moves go through taps or drags on the host, after which the FEN is
 * watched until the position changes.
 */
#include "app/ScriptRunner.h"

#include "engine/Application.h"
#include "game/Iccs.h"
#include "scenes/BoardOnScreen.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rl::app {

namespace {

const char* targetWord(ScriptCommand::Target target) {
    switch (target) {
    case ScriptCommand::Target::Text:
        return "text";
    case ScriptCommand::Target::Image:
        return "image";
    case ScriptCommand::Target::Name:
        return "name";
    }
    return "";
}

// Formats a move from the cell to itself and keeps its first two characters, which in ICCS
// notation name the start cell.
std::string cellName(int col, int row) {
    return toIccs(Move{{col, row}, {col, row}}).substr(0, 2);
}

// The placement field of a FEN: what changes when a move has been shown.
std::string placement(const std::string& fen) {
    // Without a space, find gives npos and substr keeps the whole string. Dropping the later
    // fields means that a change in them alone does not pass for a shown move.
    return fen.substr(0, fen.find(' '));
}

} // namespace

bool ScriptRunner::fail(int line, const std::string& message, int code) {
    error_ = name_ + ":" + std::to_string(line) + ": " + message;
    exitCode_ = code;
    return false;
}

int ScriptRunner::framesFor(double seconds, float interval) {
    // The negated comparisons also catch NaN, which `seconds <= 0` would let through.
    if (!(seconds > 0) || !(interval > 0)) {
        return 0;
    }
    // A small slack keeps 0.5 s at 1/60 s at 30 frames despite rounding.
    const double frames = std::ceil(seconds / interval - 1e-4);
    // The limit is tested before the cast because converting a double beyond int's range is
    // undefined. The max keeps tiny waits alive: 0.000001 s at 1/60 s is 0.00006 frames, which the
    // slack pushes below zero, and still gives 1.
    return frames >= double(INT_MAX) ? INT_MAX : std::max(1, static_cast<int>(frames));
}

// Leaves quit_ alone; run and runStream clear it themselves.
void ScriptRunner::start(const std::string& name) {
    name_ = name;
    commands_.clear();
    error_.clear();
    exitCode_ = kDone;
}

bool ScriptRunner::load(const std::string& path) {
    start(path);
    std::error_code ec;
    // Asked first because opening a folder as a stream can succeed on some platforms. With the
    // error code overload a missing path gives false instead of throwing, and the open below
    // reports it.
    if (std::filesystem::is_directory(path, ec)) {
        return fail(0, "is a folder, not a script");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return fail(0, "cannot read the script");
    }
    return parseLines(in);
}

bool ScriptRunner::parse(const std::string& text, const std::string& name) {
    start(name);
    std::istringstream in(text);
    return parseLines(in);
}

// Commands parsed before a bad line stay in commands_, so callers must heed a false result before
// they call run.
bool ScriptRunner::parseLines(std::istream& in) {
    std::string line;
    int number = 0;
    for (;;) {
        const ScriptLineRead read = readScriptLine(in, line);
        if (read == ScriptLineRead::End) {
            break;
        }
        // Blank and comment lines count too, so the number in a message matches the line in the
        // file.
        ++number;
        ScriptCommand command;
        bool skip = false;
        if (!parseLine(read, line, number, command, skip)) {
            return false;
        }
        if (!skip) {
            commands_.push_back(std::move(command));
        }
    }
    // A read error can end the loop as well; bad() tells it from a normal end, so a script cut
    // short is not accepted as whole.
    if (in.bad()) {
        return fail(number, "cannot read the script");
    }
    return true;
}

bool ScriptRunner::parseLine(ScriptLineRead read, const std::string& line, int number,
                             ScriptCommand& command, bool& skip) {
    // The rest of an over-long line is still unread and would come back as the next line, so
    // parsing cannot go on from here.
    if (read == ScriptLineRead::TooLong) {
        return fail(number, "line longer than " + std::to_string(kMaxScriptLine) + " characters");
    }
    std::string message;
    if (!parseScriptLine(line, command, skip, message)) {
        return fail(number, message);
    }
    // The parser does not know the line number; it is stamped here so that execute can name the
    // line when the command fails later.
    command.line = number;
    return true;
}

// Leaves commands_ as it is, so a loaded script can be run more than once.
bool ScriptRunner::run(ScriptHost& host) {
    quit_ = false;
    exitCode_ = kDone;
    for (const ScriptCommand& c : commands_) {
        // Tested before hasEnded, so commands after a quit are ignored even when the game has
        // ended too.
        if (quit_) {
            return true;
        }
        // The game can end under a script (two back presses on the menu, the back key on
        // the puzzle chooser): the commands left did not run, so the script did not pass.
        if (host.hasEnded()) {
            return fail(c.line, "the game has ended; this command cannot run", kExpectationFailed);
        }
        if (!execute(c, host)) {
            return false;
        }
    }
    return true;
}

bool ScriptRunner::runStream(std::istream& in, const std::string& name, ScriptHost& host) {
    start(name);
    quit_ = false;
    std::string line;
    int number = 0;
    // Both conditions are tested before the read, which may block on a live stream: after a quit
    // or the end of the game no further input is awaited.
    while (!host.hasEnded() && !quit_) {
        ScriptLineRead read = readScriptLine(in, line);
        if (read == ScriptLineRead::End) {
            break;
        }
        ++number;
        ScriptCommand command;
        bool skip = false;
        if (!parseLine(read, line, number, command, skip)) {
            return false;
        }
        if (skip) {
            continue;
        }
        if (!execute(command, host)) {
            return false;
        }
    }
    // The game ended under the script: a command already sent (readable without waiting
    // for more) did not run, as with a script file.
    while (host.hasEnded() && !quit_ && in.rdbuf() != nullptr && in.rdbuf()->in_avail() > 0) {
        // in_avail gives 0 or -1 when no characters are known to be at hand; the loop then stops
        // and the run passes.
        const ScriptLineRead read = readScriptLine(in, line);
        if (read == ScriptLineRead::End) {
            break;
        }
        ++number;
        ScriptCommand command;
        bool skip = false;
        if (!parseLine(read, line, number, command, skip)) {
            return false;
        }
        // Comments and blank lines may trail the end of the game. The first real command fails
        // with kExpectationFailed, while a line that does not parse has already failed with
        // kBadScript.
        if (!skip) {
            return fail(number, "the game has ended; this command cannot run",
                        kExpectationFailed);
        }
    }
    return true;
}

// Most kinds finish inside their case. The four tap kinds leave the switch with `target` set and
// share the tap at the bottom.
bool ScriptRunner::execute(const ScriptCommand& c, ScriptHost& host) {
    using Kind = ScriptCommand::Kind;
    // A plain tap uses this parsed point unchanged; the find calls overwrite it for the other
    // taps.
    Vec2 target = c.point;
    switch (c.kind) {
    case Kind::Wait:
        host.runFrames(framesFor(c.seconds, host.frameInterval()));
        return true;
    case Kind::Frames:
        host.runFrames(c.frames);
        return true;
    case Kind::TapText:
        if (!host.findText(c.text, target)) {
            return fail(c.line, "no visible label or button shows \"" + c.text + "\"");
        }
        break;
    case Kind::TapImage:
        if (!host.findImage(c.text, target)) {
            return fail(c.line, "no visible sprite or button shows image \"" + c.text + "\"");
        }
        break;
    case Kind::TapName:
        if (!host.findName(c.text, target)) {
            return fail(c.line, "no visible node is named \"" + c.text + "\"");
        }
        break;
    case Kind::Tap:
        break;
    case Kind::KeyBack:
        host.pressBack();
        host.runFrames(1);
        return true;
    case Kind::Key:
        host.pressKey(c.key, c.modifiers);
        host.runFrames(1);
        return true;
    case Kind::Background:
        // Unlike taps and keys, background and foreground run no frame of their own.
        host.enterBackground();
        return true;
    case Kind::Foreground:
        host.enterForeground();
        return true;
    case Kind::Shot:
        if (!host.screenshot(c.text)) {
            return fail(c.line, "cannot write screenshot \"" + c.text + "\"", kExpectationFailed);
        }
        return true;
    case Kind::Quit:
        // Only sets the flag; the loops in run and runStream act on it before the next command.
        quit_ = true;
        return true;
    case Kind::Clipboard:
        rl::Application::getInstance()->setClipboardText(c.text);
        return true;
    case Kind::Expect:
    case Kind::ExpectNot: {
        // One comparison serves both kinds: expect fails when the target is not visible,
        // expect-not when it is.
        const bool wanted = c.kind == Kind::Expect;
        if (isVisible(host, c.target, c.text) != wanted) {
            return fail(c.line,
                        std::string("expected ") + targetWord(c.target) + " \"" + c.text + "\"" +
                            (wanted ? " to be visible" : " not to be visible"),
                        kExpectationFailed);
        }
        return true;
    }
    case Kind::WaitUntil:
        return waitUntil(c, host);
    case Kind::Move:
        return move(c, host);
    case Kind::Drag:
        return dragMove(c, host);
    case Kind::Fen: {
        BoardOnScreen* board = host.boardOnScreen();
        if (board == nullptr) {
            return fail(c.line, "no board on screen", kExpectationFailed);
        }
        host.printLine(board->getBoardFen());
        return true;
    }
    }
    host.tap(target);
    host.runFrames(1);
    return true;
}

bool ScriptRunner::isVisible(ScriptHost& host, ScriptCommand::Target target,
                             const std::string& text) {
    Vec2 unused;
    switch (target) {
    case ScriptCommand::Target::Text:
        return host.findText(text, unused);
    case ScriptCommand::Target::Image:
        return host.findImage(text, unused);
    case ScriptCommand::Target::Name:
        return host.findName(text, unused);
    }
    return false;
}

// Headless frames run faster than real time while worker threads (the computer's search,
// the image loader) run in real time, so the wait ends only when both clocks have passed.
bool ScriptRunner::waitUntil(const ScriptCommand& c, ScriptHost& host) {
    const auto wallStart = std::chrono::steady_clock::now();
    double gameTime = 0;
    for (;;) {
        // Looked at before the time limit, so a target that appears in the last frame still
        // counts, and a limit of 0 means one look without running a frame.
        if (isVisible(host, c.target, c.text)) {
            return true;
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        // With a limit of 10 s at 1/60 s per frame, some 600 frames may pass in one real second;
        // frames then keep running until ten real seconds are over. An ended game fails at once.
        if ((gameTime >= c.seconds && wall >= c.seconds) || host.hasEnded()) {
            std::ostringstream message;
            message << "expected " << targetWord(c.target) << " \"" << c.text << "\" within "
                    << c.seconds << " s";
            return fail(c.line, message.str(), kExpectationFailed);
        }
        host.runFrames(1);
        gameTime += host.frameInterval();
    }
}

// As a player would: tap the piece, check that it was selected and offered the cell, tap
// the suggestion and run frames until the move has been shown.
bool ScriptRunner::move(const ScriptCommand& c, ScriptHost& host) {
    BoardOnScreen* board = host.boardOnScreen();
    if (board == nullptr) {
        return fail(c.line, "move " + c.text + ": no board on screen", kExpectationFailed);
    }
    // Taken before the first tap, so that any later change of position shows against it.
    const std::string before = placement(board->getBoardFen());
    host.tap(board->getCellPoint(c.fromCol, c.fromRow));
    host.runFrames(1);
    // Fetched again because the frame just run may have changed the screen.
    board = host.boardOnScreen();
    int col = -1, row = -1;
    if (board == nullptr || !board->getSelectedCell(col, row) || col != c.fromCol ||
        row != c.fromRow) {
        return fail(c.line,
                    "move " + c.text + ": cannot select a piece on " +
                        cellName(c.fromCol, c.fromRow),
                    kExpectationFailed);
    }
    // Checked before the second tap, so a refused move is reported at once instead of after
    // framesUntilShown runs out of patience.
    if (!board->isCellOffered(c.toCol, c.toRow)) {
        return fail(c.line,
                    "move " + c.text + ": " + cellName(c.toCol, c.toRow) + " is not offered",
                    kExpectationFailed);
    }
    // No frame is run here; the first one in framesUntilShown delivers this tap.
    host.tap(board->getCellPoint(c.toCol, c.toRow));
    return framesUntilShown(c, host, before);
}

bool ScriptRunner::framesUntilShown(const ScriptCommand& c, ScriptHost& host,
                                    const std::string& before) {
    // A piece crosses the board in half a second; two seconds of frames are plenty.
    const int patience = framesFor(2.0, host.frameInterval());
    for (int i = 0; i < patience && !host.hasEnded(); ++i) {
        host.runFrames(1);
        BoardOnScreen* board = host.boardOnScreen();
        // A board that has left the screen counts as shown too. Otherwise any change of placement
        // will do; the cells of the move are not compared.
        if (board == nullptr || placement(board->getBoardFen()) != before) {
            return true;
        }
    }
    return fail(c.line, std::string(c.kind == ScriptCommand::Kind::Drag ? "drag " : "move ") +
                            c.text + " was not shown",
                kExpectationFailed);
}

// As a player would with the mouse: press on the piece, drag it onto the cell and let go.
bool ScriptRunner::dragMove(const ScriptCommand& c, ScriptHost& host) {
    BoardOnScreen* board = host.boardOnScreen();
    if (board == nullptr) {
        return fail(c.line, "drag " + c.text + ": no board on screen", kExpectationFailed);
    }
    const std::string before = placement(board->getBoardFen());
    // Nothing checks the selection here as move does: a drag the board refuses shows up only as an
    // unchanged placement once the patience is used up.
    host.drag(board->getCellPoint(c.fromCol, c.fromRow), board->getCellPoint(c.toCol, c.toRow));
    return framesUntilShown(c, host, before);
}

} // namespace rl::app
