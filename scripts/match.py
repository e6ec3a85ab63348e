#!/usr/bin/env python3
"""A small match runner: one of Riverline's engines (through `riverline-cli uci`) against
Fairy-Stockfish (Debian's `fairy-stockfish`, variant xiangqi), colours alternating game by
game. Both speak UCI with ranks 1-10. A side that has no move loses (xiangqi has no
stalemate draw); a game reaching --max-plies is a draw. Prints each result and the score.

  scripts/match.py --engine xqwlight --movetime 1000 --fairy-depth 10 --games 10
  scripts/match.py --engine haqikid --movetime 1000 --fairy-movetime 1000 --games 10
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_CLI = os.path.join(HERE, "..", "build", "riverline-cli")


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

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def wait_for(self, word):
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("engine ended")
            if line.split() and line.split()[0] == word:
                return line.split()

    def best_move(self, moves, go):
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


def play(game, args):
    ours_red = game % 2 == 0
    ours = Engine([args.cli, "uci"], [("Engine", args.engine_name), ("Ranks", "1-10"),
                                      ("Book", "true" if args.book else "false")])
    fairy = Engine([args.fairy], [("UCI_Variant", "xiangqi"), ("Threads", "1"), ("Hash", "64")])
    ours_go = f"movetime {args.movetime}"
    fairy_go = (f"movetime {args.fairy_movetime}" if args.fairy_movetime
                else f"depth {args.fairy_depth}")
    moves = []
    result = 0.5
    try:
        while len(moves) < args.max_plies:
            red_to_move = len(moves) % 2 == 0
            ours_to_move = red_to_move == ours_red
            move = (ours.best_move(moves, ours_go) if ours_to_move
                    else fairy.best_move(moves, fairy_go))
            if move in ("(none)", "0000"):
                result = 0.0 if ours_to_move else 1.0
                break
            moves.append(move)
    finally:
        ours.close()
        fairy.close()
    return game, ours_red, result, len(moves)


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
    parser.add_argument("--cli", default=DEFAULT_CLI)
    parser.add_argument("--fairy", default="/usr/games/fairy-stockfish")
    args = parser.parse_args()
    args.engine_name = "XQWLight" if args.engine == "xqwlight" else "HaQiKiD"

    total = 0.0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.parallel) as pool:
        for game, ours_red, result, plies in pool.map(lambda g: play(g, args), range(args.games)):
            total += result
            print(f"game {game + 1}: {args.engine_name} {'red' if ours_red else 'black'}, "
                  f"{ {1.0: 'win', 0.5: 'draw', 0.0: 'loss'}[result] } in {plies} plies",
                  flush=True)
    print(f"{args.engine_name} {args.movetime} ms vs Fairy-Stockfish "
          f"{'%d ms' % args.fairy_movetime if args.fairy_movetime else 'depth %d' % args.fairy_depth}: "
          f"{total:g}/{args.games} = {100 * total / args.games:.0f} %")


if __name__ == "__main__":
    sys.exit(main())
