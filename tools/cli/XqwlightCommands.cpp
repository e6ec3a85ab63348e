#include "Commands.h"

#include <ostream>

// Placeholder until the XQWLight engine joins the build.
namespace cli {
std::optional<std::uint64_t> perftXqwlight(const FenPosition&, int) { return std::nullopt; }
int runUci(std::istream&, std::ostream& out) {
    out << "info string error no engine available\n";
    return 1;
}
} // namespace cli
