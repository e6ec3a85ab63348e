/*
 * Loads a game record in stages: check the file, read its text, parse it, keep the first game. A
 * failed stage fills error and leaves record untouched.
 */
#include "app/RecordFile.h"

#include "notation/RecordText.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace rl::app {

bool readRecordFile(const std::string& path, notation::GameRecord& record, std::string& error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        error = path + ": not a readable file";
        return false;
    }
    const auto size = std::filesystem::file_size(path, code);
    // Checked before reading, so an oversized file never reaches memory; exactly 16 MiB still
    // passes.
    if (code || size > MAX_RECORD_FILE) {
        error = path + ": " + (code ? code.message() : "larger than 16 MiB");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = path + ": cannot be read";
        return false;
    }
    std::vector<notation::GameRecord> games;
    std::string fault;
    if (!notation::readRecordText(text.str(), games, fault)) {
        error = path + ": " + fault;
        return false;
    }
    // Relies on a successful parse yielding at least one game.
    record = games.front();
    return true;
}

} // namespace rl::app
