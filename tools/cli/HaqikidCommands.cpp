#include "Commands.h"

// Placeholder until the HaQiKiD engine joins the build.
namespace cli {
std::optional<std::uint64_t> perftHaqikid(const FenPosition&, int) { return std::nullopt; }
} // namespace cli
