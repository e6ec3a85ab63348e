#pragma once

#include <optional>
#include <string>

// Move text in the two rank numberings clients use: ICCS counts ranks 0-9 from red's back
// rank ("h2e2"); clients of the chess-variant engines count them 1-10 ("h3e3", "a10a9").
// The engines speak ICCS; the front ends convert at their edge.
namespace cli {

enum class RankDialect { ZeroBased, OneBased };

// ICCS text for a move written in dialect; nullopt when it is not a move's text there
// (a file letter a-i and a rank, twice).
std::optional<std::string> iccsFromDialect(const std::string& text, RankDialect dialect);
// The ICCS move written in dialect; other text (such as "0000") is returned as it is.
std::string dialectFromIccs(const std::string& iccs, RankDialect dialect);
// The dialect text can only belong to: a rank 0 means ICCS, a rank 10 the other one;
// nullopt when the text reads either way.
std::optional<RankDialect> dialectEvidence(const std::string& text);

} // namespace cli
