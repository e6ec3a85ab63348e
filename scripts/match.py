#!/usr/bin/env python3
"""A small match runner: one of Riverline's engines (through `riverline-cli uci`) against
Fairy-Stockfish (Debian's `fairy-stockfish`, variant xiangqi). Both speak UCI with ranks
1-10. Games start from varied openings: the most played lines of --opening-plies plies
from content/openings.tsv, each line played twice, once with either colour (both engines
are deterministic, so a repeated start would replay the same game). A side that has no
move loses (xiangqi has no stalemate draw); a game reaching --max-plies is a draw; with
--adjudicate CP a game ends once Fairy-Stockfish's own score stays beyond CP centipawns
(or a mate) for 4 of its moves in a row. Prints each result, the score with the number of
games, and our engine's time and depth a move.

  scripts/match.py --engine xqwlight --movetime 1000 --fairy-depth 10 --games 30 --parallel 10
  scripts/match.py --engine haqikid --movetime 1000 --fairy-movetime 1000 --games 30

With --opponent-cli the opponent is another build of riverline-cli (the same engine and
options) in place of Fairy-Stockfish: a build against an older one, at --fairy-movetime.
"""
import argparse
import concurrent.futures
import csv
import math
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_CLI = os.path.join(HERE, "..", "build", "riverline-cli")
DEFAULT_OPENINGS = os.path.join(HERE, "..", "content", "openings.tsv")
ADJUDICATE_MOVES = 4
MATE_CP = 100000


class Engine:
    def __init__(self, argv, options):
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.send("uci")
        self.wait_for("uciok")
        for name, value in options:
            self.send(f"setoption name {name} value {value}")
        self.send("isready")
        self.wait_for("readyok")
        self.last_score = None  # centipawns from the mover's view, MATE_CP for a mate
        self.last_depth = 0

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def wait_for(self, word):
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("engine ended")
            words = line.split()
            if words and words[0] == "info":
                self.read_info(words)
            if words and words[0] == word:
                return words

    def read_info(self, words):
        try:
            if "depth" in words:
                self.last_depth = int(words[words.index("depth") + 1])
            if "score" in words:
                i = words.index("score")
                value = int(words[i + 2])
                if words[i + 1] == "mate":
                    value = MATE_CP if value > 0 else -MATE_CP
                self.last_score = value
        except (ValueError, IndexError):
            pass

    def best_move(self, moves, go):
        self.last_score = None
        self.last_depth = 0
        self.send("position startpos" + (" moves " + " ".join(moves) if moves else ""))
        self.send("go " + go)
        words = self.wait_for("bestmove")
        return words[1] if len(words) > 1 else "(none)"

    def close(self):
        try:
            self.send("quit")
            self.proc.wait(timeout=5)
        except Exception:
            self.proc.kill()


def ranks_1_10(iccs):
    """An ICCS move with ranks 0-9 ("h2e2") in the runner's ranks 1-10 ("h3e3")."""
    return f"{iccs[0]}{int(iccs[1]) + 1}{iccs[2]}{int(iccs[3]) + 1}"


def opening_lines(path, plies, count, skip=0):
    """The count most played lines of plies plies (weights multiplied along the line),
    after the skip most played ones."""
    if plies <= 0 or count <= 0:
        return [[]]
    replies = {}
    with open(path, newline="") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            replies.setdefault(row["moves_before"].strip(), []).append(
                (int(row["weight"]), row["move"]))
    lines = [(1, [])]
    for _ in range(plies):
        longer = []
        for weight, line in lines:
            for w, move in replies.get(" ".join(line), []):
                if w > 0:
                    longer.append((weight * w, line + [move]))
        if not longer:
            break
        lines = longer
    lines.sort(key=lambda wl: (-wl[0], wl[1]))
    return [[ranks_1_10(m) for m in line] for _, line in lines[skip:skip + count]] or [[]]


def play(game, args, openings):
    ours_red = game % 2 == 0
    opening = openings[(game // 2) % len(openings)]
    ours = Engine([args.cli, "uci"], [("Engine", args.engine_name), ("Ranks", "1-10"),
                                      ("Book", "true" if args.book else "false")])
    if args.opponent_cli:
        fairy = Engine([args.opponent_cli, "uci"], [("Engine", args.engine_name),
                                                    ("Ranks", "1-10"),
                                                    ("Book", "true" if args.book else "false")])
    else:
        fairy = Engine([args.fairy], [("UCI_Variant", "xiangqi"), ("Threads", "1"),
                                      ("Hash", "64")])
    ours_go = f"movetime {args.movetime}"
    fairy_go = (f"movetime {args.fairy_movetime}" if args.fairy_movetime
                else f"depth {args.fairy_depth}")
    moves = list(opening)
    result = 0.5
    how = "max plies"
    ours_ms, ours_depth, ours_moves = 0.0, 0, 0
    fairy_streak = 0
    try:
        while len(moves) < args.max_plies:
            red_to_move = len(moves) % 2 == 0
            ours_to_move = red_to_move == ours_red
            start = time.monotonic()
            move = (ours.best_move(moves, ours_go) if ours_to_move
                    else fairy.best_move(moves, fairy_go))
            if ours_to_move:
                ours_ms += 1000 * (time.monotonic() - start)
                ours_depth += ours.last_depth
                ours_moves += 1
            if move in ("(none)", "0000"):
                result = 0.0 if ours_to_move else 1.0
                how = "no move"
                break
            moves.append(move)
            if args.adjudicate and not ours_to_move and fairy.last_score is not None:
                score = fairy.last_score
                sign = (score > args.adjudicate) - (score < -args.adjudicate)
                fairy_streak = fairy_streak + sign if sign and fairy_streak * sign >= 0 else sign
                if abs(fairy_streak) >= ADJUDICATE_MOVES:
                    result = 0.0 if fairy_streak > 0 else 1.0
                    how = "adjudicated"
                    break
    finally:
        ours.close()
        fairy.close()
    return dict(game=game, ours_red=ours_red, result=result, plies=len(moves), how=how,
                opening=" ".join(opening), ms=ours_ms, depth=ours_depth, moves=ours_moves)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--engine", choices=["xqwlight", "haqikid"], default="xqwlight")
    parser.add_argument("--movetime", type=int, default=1000, help="our engine's ms a move")
    parser.add_argument("--fairy-depth", type=int, default=10)
    parser.add_argument("--fairy-movetime", type=int, default=0,
                        help="Fairy-Stockfish's ms a move in place of a depth")
    parser.add_argument("--games", type=int, default=10)
    parser.add_argument("--parallel", type=int, default=4)
    parser.add_argument("--max-plies", type=int, default=300)
    parser.add_argument("--no-book", dest="book", action="store_false")
    parser.add_argument("--opening-plies", type=int, default=2,
                        help="plies of a book line played before the engines take over "
                             "(0: every game from the start position)")
    parser.add_argument("--openings", default=DEFAULT_OPENINGS)
    parser.add_argument("--skip-openings", type=int, default=0, metavar="N",
                        help="start from the N+1-th most played line (a sample of new openings)")
    parser.add_argument("--adjudicate", type=int, default=0, metavar="CP",
                        help="end a game Fairy-Stockfish scores beyond CP (0: play it out)")
    parser.add_argument("--cli", default=DEFAULT_CLI)
    parser.add_argument("--fairy", default="/usr/games/fairy-stockfish")
    parser.add_argument("--opponent-cli", default="",
                        help="another riverline-cli as the opponent, in place of Fairy-Stockfish")
    args = parser.parse_args()
    args.engine_name = "XQWLight" if args.engine == "xqwlight" else "HaQiKiD"
    openings = opening_lines(args.openings, args.opening_plies, (args.games + 1) // 2,
                             args.skip_openings)

    total, wins, draws, losses = 0.0, 0, 0, 0
    ms, depth, moved = 0.0, 0, 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.parallel) as pool:
        for g in pool.map(lambda n: play(n, args, openings), range(args.games)):
            total += g["result"]
            wins += g["result"] == 1.0
            draws += g["result"] == 0.5
            losses += g["result"] == 0.0
            ms, depth, moved = ms + g["ms"], depth + g["depth"], moved + g["moves"]
            word = {1.0: "win", 0.5: "draw", 0.0: "loss"}[g["result"]]
            print(f"game {g['game'] + 1}: {args.engine_name} {'red' if g['ours_red'] else 'black'}"
                  f" after {g['opening'] or 'startpos'}, {word} in {g['plies']} plies"
                  f" ({g['how']})", flush=True)
    n = args.games
    p = total / n
    margin = 100 * 1.96 * math.sqrt(max(p * (1 - p), 0.0) / n)
    fairy = ("%d ms" % args.fairy_movetime if args.fairy_movetime
             else "depth %d" % args.fairy_depth)
    opponent = args.opponent_cli or "Fairy-Stockfish"
    print(f"{args.engine_name} {args.movetime} ms (book {'on' if args.book else 'off'}) vs "
          f"{opponent} {fairy}: {total:g}/{n} = {100 * p:.0f} % (+{wins} ={draws} -{losses},"
          f" +-{margin:.0f} %); ours {ms / max(moved, 1):.0f} ms and depth "
          f"{depth / max(moved, 1):.1f} a move")


if __name__ == "__main__":
    sys.exit(main())
