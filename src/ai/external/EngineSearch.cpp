/*
 * Turns a search status into a short fixed phrase; the strings are literals, so no caller has to
 * free them.
 */
#include "ai/external/EngineSearch.h"

namespace external {

const char* statusName(SearchStatus status) {
    switch (status) {
    case SearchStatus::Ok: return "ok";
    case SearchStatus::Stopped: return "stopped";
    case SearchStatus::Cancelled: return "cancelled";
    case SearchStatus::StartFailed: return "did not start";
    case SearchStatus::Hung: return "hung";
    case SearchStatus::Crashed: return "crashed";
    case SearchStatus::IllegalMove: return "illegal move";
    case SearchStatus::Garbage: return "not a move";
    case SearchStatus::BadRequest: return "bad request";
    }
    // Reached only by a value outside the enumerators, since the switch returns for the listed
    // ones.
    return "?";
}

} // namespace external
