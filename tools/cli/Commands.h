#pragma once

#include "game/Fen.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The subcommands of riverline-cli. args[0] is the command word ("perft", "divide",
// "moves", "show", "play", "bench"), the rest its arguments. Each returns the process exit code
// (0 success, 1 failure, 2 bad arguments).
namespace cli {

using Args = std::vector<std::string>;

int runPerft(const Args& args, std::ostream& out, std::ostream& err); // perft, divide
int runMoves(const Args& args, std::ostream& out, std::ostream& err);
int runShow(const Args& args, std::ostream& out, std::ostream& err);
// assets: the --assets option; the XQWLight opening book is books/BOOK.DAT under the asset
// root it resolves to.
int runUci(std::istream& in, std::ostream& out, const std::string& assets = "");
// The xboard protocol (CECP version 2) on in and out, with the same engines and book.
int runXboard(std::istream& in, std::ostream& out, const std::string& assets = "");
int runBench(const Args& args, std::ostream& out, std::ostream& err);
int runPlay(const Args& args, std::istream& in, std::ostream& out, std::ostream& err);
int runRecord(const Args& args, std::ostream& out, std::ostream& err);
int runAnalyse(const Args& args, std::ostream& out, std::ostream& err);
int runReview(const Args& args, std::ostream& out, std::ostream& err);

// Leaf counts under each rule set. An empty result means the rule set is not available.
std::optional<std::uint64_t> perftBoard(const FenPosition& position, int depth);
std::optional<std::uint64_t> perftXqwlight(const FenPosition& position, int depth);
std::optional<std::uint64_t> perftHaqikid(const FenPosition& position, int depth);

} // namespace cli
