#pragma once

#include <string>
#include <vector>

namespace contentdb {

struct TsvRow {
    int line;
    std::vector<std::string> fields;
};

// Reads a tab-separated file whose first line is the header `columns`. Every other non-empty
// line must have exactly that many fields. Faults read "file:line: what".
bool readTsv(const std::string& path, const std::vector<std::string>& columns,
             std::vector<TsvRow>& rows, std::string& error);

std::string where(const std::string& path, int line);

} // namespace contentdb
