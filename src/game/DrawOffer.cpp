#include "game/DrawOffer.h"

namespace drawoffer {

bool computerAccepts(int plies, const SearchReport& playersSearch) {
    if (plies < MIN_PLIES || playersSearch.best.isNone() || !playersSearch.error.empty()) {
        return false;
    }
    if (playersSearch.mateIn) {
        return *playersSearch.mateIn > 0; // the player mates: the computer is lost
    }
    return -playersSearch.scoreCp <= 0;
}

} // namespace drawoffer
