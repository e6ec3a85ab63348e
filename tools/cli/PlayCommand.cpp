#include "Commands.h"

#include <ostream>

// Placeholder until the board controller can play whole games.
namespace cli {
int runPlay(const Args&, std::istream&, std::ostream&, std::ostream& err) {
    err << "play: not available yet\n";
    return 1;
}
} // namespace cli
