#include "ai/xqwlight/MovePicker.h"

#include "ai/xqwlight/StaticExchange.h"

namespace xqwlight {

namespace {
// Puts the counter move ahead of every history score among the quiet moves.
constexpr int COUNTER_MOVE_BONUS = 1 << 29;
} // namespace

MovePicker::MovePicker(const PositionStruct& pos, const int* history, int hashMove,
                       const int killers[2], int counterMove)
    : pos_(pos), history_(history), hashMove_(hashMove), killers_{killers[0], killers[1]},
      counterMove_(counterMove) {
    if (hashMove_ != 0 && !pos_.LegalMove(hashMove_)) {
        hashMove_ = 0;
    }
}

int MovePicker::CaptureScore(const PositionStruct& pos, int mv) {
    return ExchangeValueOf(pos.squares[Dst(mv)]) * 16 - ExchangeValueOf(pos.squares[Src(mv)]) / 16;
}

// Selection sort, one step: the few first moves of a node are usually all it searches.
int MovePicker::TakeBest(Scored* list, int count, int& index) {
    if (index >= count) {
        return 0;
    }
    int best = index;
    for (int i = index + 1; i < count; ++i) {
        if (list[i].score > list[best].score) {
            best = i;
        }
    }
    const Scored chosen = list[best];
    list[best] = list[index];
    list[index++] = chosen;
    return chosen.move;
}

void MovePicker::GenerateCaptures() {
    int raw[MOVE_LIST_CAPACITY];
    const int n = pos_.GenerateMoves(raw, 1);
    count_ = index_ = 0;
    for (int i = 0; i < n; ++i) {
        const int mv = raw[i];
        if (mv == hashMove_) {
            continue;
        }
        moves_[count_++] = Scored{mv, CaptureScore(pos_, mv)};
    }
}

// The next capture by victim and attacker whose exchange does not lose material. The
// exchange is worked out only for a capture by a dearer piece, and only once it comes up:
// a node cut off by an earlier move never pays for it. Losing captures wait for the end.
int MovePicker::NextGoodCapture() {
    for (;;) {
        const int mv = TakeBest(moves_, count_, index_);
        if (mv == 0) {
            return 0;
        }
        const int victim = ExchangeValueOf(pos_.squares[Dst(mv)]);
        const int attacker = ExchangeValueOf(pos_.squares[Src(mv)]);
        if (victim >= attacker || StaticExchange(pos_, mv) >= 0) {
            return mv;
        }
        bad_[badCount_++] = moves_[index_ - 1];
    }
}

void MovePicker::GenerateQuiets() {
    int raw[MOVE_LIST_CAPACITY];
    const int n = pos_.GenerateMoves(raw, GEN_QUIETS);
    count_ = index_ = 0;
    for (int i = 0; i < n; ++i) {
        const int mv = raw[i];
        if (mv == hashMove_ || mv == killers_[0] || mv == killers_[1]) {
            continue;
        }
        moves_[count_++] = Scored{mv, history_[mv] + (mv == counterMove_ ? COUNTER_MOVE_BONUS : 0)};
    }
}

int MovePicker::Next() {
    switch (stage_) {
    case HASH:
        stage_ = GOOD_CAPTURES;
        if (hashMove_ != 0) {
            return hashMove_;
        }
        [[fallthrough]];
    case GOOD_CAPTURES:
        if (!generated_) {
            // Only once the hash move has not cut the node off.
            generated_ = true;
            GenerateCaptures();
        }
        if (const int mv = NextGoodCapture(); mv != 0) {
            return mv;
        }
        stage_ = KILLER1;
        [[fallthrough]];
    case KILLER1:
        stage_ = KILLER2;
        if (killers_[0] != 0 && killers_[0] != hashMove_ && pos_.squares[Dst(killers_[0])] == 0 &&
            pos_.LegalMove(killers_[0])) {
            return killers_[0];
        }
        [[fallthrough]];
    case KILLER2:
        stage_ = QUIETS;
        GenerateQuiets();
        if (killers_[1] != 0 && killers_[1] != hashMove_ && killers_[1] != killers_[0] &&
            pos_.squares[Dst(killers_[1])] == 0 && pos_.LegalMove(killers_[1])) {
            return killers_[1];
        }
        [[fallthrough]];
    case QUIETS:
        if (const int mv = TakeBest(moves_, count_, index_); mv != 0) {
            return mv;
        }
        stage_ = BAD_CAPTURES;
        [[fallthrough]];
    case BAD_CAPTURES:
        if (const int mv = TakeBest(bad_, badCount_, badIndex_); mv != 0) {
            return mv;
        }
        stage_ = DONE;
        [[fallthrough]];
    default:
        return 0;
    }
}

} // namespace xqwlight
