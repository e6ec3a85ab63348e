/*
 * Loads a record in two stages, the file's bytes into a string and then that string through the
 * PGN reader. Each failing stage writes its own line to err, so callers need only return.
 */
#include "RecordFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <system_error>

namespace cli {
namespace {

// A record larger than this is refused rather than read into memory.
constexpr std::uintmax_t MAX_RECORD_BYTES = 64u << 20;

bool readFile(const std::string& command, const std::string& path, std::string& text,
              std::ostream& err) {
    std::error_code ec;
    // With the error_code overload a missing path gives false instead of an exception.
    if (!std::filesystem::is_regular_file(path, ec)) {
        err << command << ": cannot read " << path << ": not a file\n";
        return false;
    }
    // On failure file_size returns the largest uintmax_t value, so that case is refused here as
    // well.
    if (std::filesystem::file_size(path, ec) > MAX_RECORD_BYTES) {
        err << command << ": " << path << " is larger than 64 MiB\n";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A failed open sets failbit without eofbit and is caught here; an empty file passes.
    if (!in && !in.eof()) {
        err << command << ": cannot read " << path << "\n";
        return false;
    }
    return true;
}

} // namespace

bool readRecord(const std::string& command, const std::string& path,
                std::vector<notation::GameRecord>& games, std::ostream& err) {
    std::string text;
    if (!readFile(command, path, text, err)) {
        return false;
    }
    std::string error;
    if (!notation::readPgn(text, games, error)) {
        err << command << ": " << path << ": " << error << "\n";
        return false;
    }
    if (games.empty()) {
        err << command << ": " << path << " holds no game\n";
        return false;
    }
    return true;
}

} // namespace cli
