#pragma once

#include "ai/SearchRequest.h"
#include "ai/xqwlight/Engine.h"

namespace xqwlight {

// Sets the engine up at the request's position (the FEN, then the moves since) and
// searches it by iterative deepening to the request's depth (or the engine's maxDepth)
// within its movetime on the wall clock, without the book, polling the engine's stop
// flag. The line is the principal variation of the last finished iteration.
SearchReport SearchPosition(Engine& engine, const SearchRequest& request);

} // namespace xqwlight
