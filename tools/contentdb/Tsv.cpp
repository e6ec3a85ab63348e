/*
 * Loads a tab-separated file into rows that remember their line number. The first line must match
 * the expected columns; later lines are split and counted against them, and reading stops at the
 * first fault.
 */
#include "Tsv.h"

#include "TsvLine.h"

#include <fstream>
#include <sstream>

namespace contentdb {

namespace {

std::string joined(const std::vector<std::string>& fields) {
    std::string out;
    for (const std::string& f : fields) {
        out += (out.empty() ? "" : "\t") + f;
    }
    return out;
}

} // namespace

std::string where(const std::string& path, int line) {
    return path + ":" + std::to_string(line) + ": ";
}

// Rows are appended to `rows`, and those read before a fault stay there. A file with just the
// header succeeds and adds none.
bool readTsv(const std::string& path, const std::vector<std::string>& columns,
             std::vector<TsvRow>& rows, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines count too, so the stored number is the line's real place in the file.
        ++number;
        tsv::trimLineEnd(line);
        if (number == 1) {
            // Names and order must both match exactly.
            if (tsv::splitLine(line) != columns) {
                error = where(path, number) + "header is not \"" + joined(columns) + "\"";
                return false;
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> fields = tsv::splitLine(line);
        if (fields.size() != columns.size()) {
            error = where(path, number) + std::to_string(fields.size()) + " fields, expected " +
                    std::to_string(columns.size());
            return false;
        }
        rows.push_back({number, std::move(fields)});
    }
    if (number == 0) {
        error = path + ": empty file";
        return false;
    }
    return true;
}

} // namespace contentdb
