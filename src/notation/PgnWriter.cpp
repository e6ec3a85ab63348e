/*
 * Writes game records as PGN text that the reader can take back. The tags come first, with
 * placeholders for missing roster values, then a blank line and the move text wrapped to the line
 * width, ending in the result. Several games are joined with a blank line between them.
 */
#include "notation/MoveWriter.h"
#include "notation/Pgn.h"

namespace notation {

namespace {

constexpr std::size_t LINE_WIDTH = 80;

struct RosterTag {
    const char* name;
    const char* unknown;
};
constexpr RosterTag ROSTER[] = {{"Event", "?"}, {"Site", "?"}, {"Date", "????.??.??"},
                                {"Round", "?"}, {"Red", "?"},  {"Black", "?"}};

bool inRoster(const std::string& name) {
    for (const RosterTag& tag : ROSTER) {
        if (name == tag.name) {
            return true;
        }
    }
    // These three are written from the record's own fields and the chosen notation, so a stored
    // tag of the same name is left out and cannot appear twice.
    return name == "Result" || name == "FEN" || name == "Format";
}

void writeTag(std::string& out, std::string_view name, std::string_view value) {
    out += '[';
    out += name;
    out += " \"";
    for (char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        // A line break becomes a space because the reader refuses a tag value that runs past its
        // line.
        out += (c == '\n' || c == '\r') ? ' ' : c;
    }
    out += "\"]\n";
}

// The width of a UTF-8 piece of text in characters, for wrapping.
std::size_t charactersIn(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so a three-byte
        // Chinese character counts as one.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

} // namespace

std::string writePgn(const GameRecord& game, Notation notation) {
    std::string out;
    for (const RosterTag& tag : ROSTER) {
        const std::string value = game.tag(tag.name);
        writeTag(out, tag.name, value.empty() ? tag.unknown : value);
    }
    writeTag(out, "Result", game.result);
    for (const RecordTag& tag : game.tags) {
        if (!inRoster(tag.name)) {
            writeTag(out, tag.name, tag.value);
        }
    }
    if (game.setUp) {
        writeTag(out, "FEN", toFen(game.start));
    }
    writeTag(out, "Format", formatTagOf(notation));
    out += '\n';

    std::string line;
    const auto add = [&](const std::string& word) {
        // The 1 is the joining space: 77 characters and a word of 2 make exactly 80 and stay, 78
        // make 81 and wrap. A word longer than the width still gets a line of its own.
        if (!line.empty() && charactersIn(line) + 1 + charactersIn(word) > LINE_WIDTH) {
            out += line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    };
    const std::vector<std::string> written = writeMoves(game.start, game.moves, notation);
    for (std::size_t ply = 0; ply < written.size(); ++ply) {
        const std::string number = std::to_string(game.moveNumberOf(ply)) + ".";
        if (game.redPlays(ply)) {
            add(number);
        } else if (ply == 0) {
            // When black moves first, the dots hold red's place. Number and dots are added as one
            // word so that a line break cannot part them.
            add(number + " ...");
        }
        add(written[ply]);
    }
    add(game.result);
    out += line + '\n';
    return out;
}

std::string writePgn(const std::vector<GameRecord>& games, Notation notation) {
    std::string out;
    for (std::size_t i = 0; i < games.size(); ++i) {
        if (i > 0) {
            out += '\n';
        }
        out += writePgn(games[i], notation);
    }
    return out;
}

} // namespace notation
