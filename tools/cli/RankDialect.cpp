/*
 * Translates moves between ICCS, with ranks 0-9, and a dialect whose ranks run 1-10, and tells
 * from a move text which numbering it must be using. squaresOf reads ranks as written, without
 * judging them, so each caller applies its own range.
 */
#include "RankDialect.h"

#include <cctype>
#include <vector>

namespace cli {
namespace {

struct Square {
    char file;
    int rank; // as written
};

// The squares of a move text: file letter, then a rank of one or two digits, twice.
std::optional<std::vector<Square>> squaresOf(const std::string& text) {
    std::vector<Square> squares;
    std::size_t i = 0;
    while (i < text.size() && squares.size() < 2) {
        const char file = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        if (file < 'a' || file > 'i' || i + 1 >= text.size() ||
            !std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            return std::nullopt;
        }
        int rank = text[i + 1] - '0';
        i += 2;
        // A 1 followed by 0 can only be rank 10, since a file letter would have to come next:
        // "a10b9" reads as a, 10 and b, 9.
        if (rank == 1 && i < text.size() && text[i] == '0') {
            rank = 10;
            ++i;
        }
        squares.push_back({file, rank});
    }
    if (squares.size() != 2 || i != text.size()) {
        return std::nullopt;
    }
    return squares;
}

} // namespace

std::optional<std::string> iccsFromDialect(const std::string& text, RankDialect dialect) {
    const auto squares = squaresOf(text);
    if (!squares) {
        return std::nullopt;
    }
    const int offset = dialect == RankDialect::OneBased ? 1 : 0;
    std::string iccs;
    for (const Square& s : *squares) {
        // One-based rank 10 becomes 9 and rank 0 becomes -1, which is refused; zero-based rank 10
        // is refused too.
        const int rank = s.rank - offset;
        if (rank < 0 || rank > 9) {
            return std::nullopt;
        }
        iccs += s.file;
        iccs += static_cast<char>('0' + rank);
    }
    return iccs;
}

std::string dialectFromIccs(const std::string& iccs, RankDialect dialect) {
    // Text that is not a four-character move comes back unchanged. Past this test, letters and
    // digits alternate, so "a9b0" becomes "a10b1" below.
    if (dialect == RankDialect::ZeroBased || iccs.size() != 4 ||
        !iccsFromDialect(iccs, RankDialect::ZeroBased)) {
        return iccs;
    }
    std::string text;
    for (int i = 0; i < 4; i += 2) {
        text += iccs[i];
        text += std::to_string(iccs[i + 1] - '0' + 1);
    }
    return text;
}

// Only ranks 0 and 10 settle the matter; "h3e3" fits both numberings and gives nothing, as
// malformed text does.
std::optional<RankDialect> dialectEvidence(const std::string& text) {
    const auto squares = squaresOf(text);
    if (!squares) {
        return std::nullopt;
    }
    for (const Square& s : *squares) {
        if (s.rank == 0) {
            return RankDialect::ZeroBased;
        }
        if (s.rank == 10) {
            return RankDialect::OneBased;
        }
    }
    return std::nullopt;
}

} // namespace cli
