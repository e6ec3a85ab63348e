#pragma once

// How the rules end a game that a side could still play on, as the judge of the game's end
// rules it after a move. A loss names the losing side (PIECE_COLOR); a draw names none.
struct Ruling {
    enum class Kind {
        None,
        DrawByRepetition, // the same position a third time, nobody at fault (or both chasing)
        PerpetualCheck,   // the loser gave check with every move of the cycle
        MutualCheck,      // both sides gave check with every move: a draw
        PerpetualChase,   // the loser kept attacking the same piece (checks between count too)
        MoveLimit,        // 60 moves by each side without a capture: a draw
        NoMaterial,       // no chariot, horse, cannon or soldier left on the board: a draw
    };

    Kind kind = Kind::None;
    int loser = -1; // PIECE_COLOR of the losing side; -1 for a draw or no ruling

    static constexpr Ruling none() { return Ruling{}; }
    static constexpr Ruling draw(Kind kind) { return Ruling{kind, -1}; }
    static constexpr Ruling loss(Kind kind, int loser) { return Ruling{kind, loser}; }

    constexpr bool isNone() const { return kind == Kind::None; }
    constexpr bool isLoss() const { return loser >= 0; }
    constexpr bool isDraw() const { return kind != Kind::None && loser < 0; }

    friend constexpr bool operator==(const Ruling&, const Ruling&) = default;
};

// A stable name for logs, records and tests: "none", "repetition", "perpetual-check",
// "mutual-check", "perpetual-chase", "move-limit", "no-material".
const char* rulingName(Ruling::Kind kind);
