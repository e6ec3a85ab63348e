/*
 * Runs a game between two child processes and returns its record. playXboardGame greets both
 * players, then for each ply sends the mover the clocks and the last move, lets nextMove wait for
 * the answer and charges the elapsed time to that side. Its own board decides whether the move
 * stands and whether the game is over. The XboardGame is filled in on the way: nextMove sets the
 * end and the detail when no move comes, and its caller adds the loser. A game that runs through
 * all its plies keeps the defaults, PlyLimit and no loser.
 */
#include "XboardReferee.h"
#include "TestSupport.h"

#include <algorithm>

namespace clitest {
namespace {

// Keeps a reference to the spec, which must outlive the player, and starts the program on
// construction.
struct Player {
    explicit Player(const XboardPlayerSpec& s) : spec(s), process(s.args, s.program) {}
    const XboardPlayerSpec& spec;
    CliProcess process;
};

// Reads the player's next move; "" with a reason when it resigns, claims a result,
// refuses the last move or says nothing in time.
std::string nextMove(Player& player, std::chrono::milliseconds patience, XboardGame& game) {
    // Fixed once for the whole move, so thinking lines do not renew the patience.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Once the deadline has passed the rest is zero or negative; the wait is then one
        // millisecond.
        const std::optional<std::string> line =
            player.process.readLine(std::max(left, std::chrono::milliseconds(1)));
        if (!line) {
            game.end = XboardGame::End::NoAnswer;
            game.detail = player.spec.name + " gave no move";
            return "";
        }
        if (line->rfind("move ", 0) == 0) {
            return line->substr(5);
        }
        // Results are matched by their start because a comment may follow, as in "1-0 {Red wins:
        // black cannot move}". Lines that match nothing here are skipped.
        if (line->rfind("Illegal move", 0) == 0 || *line == "resign" ||
            line->rfind("1-0", 0) == 0 || line->rfind("0-1", 0) == 0 ||
            line->rfind("1/2-1/2", 0) == 0) {
            game.end = XboardGame::End::Refused;
            game.detail = player.spec.name + ": " + *line;
            return "";
        }
    }
}

// Generated moves are only candidates, and MakeMove has the last word on each. A move that
// succeeds is taken back at once, so the caller's position is unchanged.
bool hasLegalMove(xqwlight::PositionStruct& pos) {
    int moves[xqwlight::MOVE_LIST_CAPACITY];
    const int count = pos.GenerateMoves(moves, 0);
    for (int i = 0; i < count; ++i) {
        if (pos.MakeMove(moves[i])) {
            pos.UnmakeMove();
            return true;
        }
    }
    return false;
}

} // namespace

const char* endName(XboardGame::End end) {
    switch (end) {
    case XboardGame::End::NoLegalMove: return "no legal move";
    case XboardGame::End::Repetition: return "repetition";
    case XboardGame::End::PlyLimit: return "ply limit";
    case XboardGame::End::IllegalMove: return "illegal move";
    case XboardGame::End::Refused: return "refused or claimed";
    case XboardGame::End::NoAnswer: return "no answer";
    case XboardGame::End::Time: return "time";
    }
    return "?";
}

XboardGame playXboardGame(const XboardPlayerSpec& red, const XboardPlayerSpec& black,
                          long long baseMs, int maxPlies) {
    XboardGame game;
    Player players[2] = {Player(red), Player(black)};
    for (Player& p : players) {
        p.process.send("xboard");
        p.process.send("protover 2");
        p.process.readThrough("done=1", std::chrono::seconds(10));
        p.process.send("new");
        // Setup follows "new" because that command resets the game, the variant included.
        for (const std::string& command : p.spec.setup) {
            p.process.send(command);
        }
        // Sudden death: the whole game in baseMs (at least a second, as "level" counts).
        p.process.send("level 0 0:" + std::to_string(std::max<long long>(baseMs / 1000, 1)) +
                       " 0");
    }
    xqtest::Board board;
    long long leftMs[2] = {baseMs, baseMs};
    // Starting from the full time lets std::min work from the first move on, and a side that never
    // moved shows its whole clock.
    game.leastLeftMs[0] = game.leastLeftMs[1] = baseMs;
    for (int ply = 0; ply < maxPlies; ++ply) {
        const int side = ply % 2;
        Player& mover = players[side];
        // The protocol counts in hundredths of a second: 5000 ms is sent as 500.
        mover.process.send("time " + std::to_string(leftMs[side] / 10));
        mover.process.send("otim " + std::to_string(leftMs[1 - side] / 10));
        // Red has no move to answer and must be told to begin. After "new" an engine plays black,
        // so black needs no "go" and simply answers red's first move.
        if (ply == 0) {
            mover.process.send("go");
        } else {
            const std::string& last = game.moves.back();
            mover.process.send(mover.spec.name.rfind("Riverline", 0) == 0 ? "usermove " + last
                                                                         : last);
        }
        const auto start = std::chrono::steady_clock::now();
        // Patience beyond the clock, so that a slow answer is seen as a loss on time.
        const std::string text = nextMove(mover, std::chrono::milliseconds(leftMs[side] + 5000), game);
        // Wall time, so the passage through the pipes is charged to the mover as well.
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        if (text.empty()) {
            game.loser = side;
            break;
        }
        game.longest[side] = std::max(game.longest[side], took);
        leftMs[side] -= took.count();
        game.leastLeftMs[side] = std::min(game.leastLeftMs[side], leftMs[side]);
        // Time comes before legality: a late move loses on time whatever it is. Exactly zero left
        // is still in time.
        if (leftMs[side] < 0) {
            game.end = XboardGame::End::Time;
            game.loser = side;
            game.detail = mover.spec.name + " lost on time";
            break;
        }
        const int mv = xqwlight::MoveFromIccs(text);
        if (mv == 0 || !board.pos.LegalAndSafe(mv) || !board.pos.MakeMove(mv)) {
            game.end = XboardGame::End::IllegalMove;
            game.loser = side;
            game.detail = mover.spec.name + " played " + text;
            break;
        }
        // Only accepted moves are recorded; one that loses by being late or illegal appears at
        // most in the detail.
        game.moves.push_back(text);
        // The move has been made, so this asks about the opponent. In xiangqi a side that cannot
        // move has lost, in check or not.
        if (!hasLegalMove(board.pos)) {
            game.end = XboardGame::End::NoLegalMove;
            game.loser = 1 - side;
            break;
        }
        // The game stops without a loser, even if one side forced the repetition.
        if (board.pos.RepStatus(3) != 0) {
            game.end = XboardGame::End::Repetition;
            break;
        }
    }
    // Reached by every way out of the loop, so both programs are told to stop before the record is
    // returned.
    for (Player& p : players) {
        p.process.send("force");
        p.process.send("quit");
        p.process.finish(std::chrono::seconds(10));
    }
    return game;
}

} // namespace clitest
