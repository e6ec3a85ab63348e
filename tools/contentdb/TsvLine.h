#pragma once

#include <string>
#include <string_view>
#include <vector>

// One line of a tab-separated content file, shared by the content and book builders.
namespace tsv {

// The fields of the line: every tab separates two fields, so n tabs give n + 1 fields
// (empty ones included) and an empty line gives one empty field.
inline std::vector<std::string> splitLine(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t begin = 0;
    while (true) {
        const std::size_t tab = line.find('\t', begin);
        fields.emplace_back(line.substr(begin, tab == std::string_view::npos ? tab : tab - begin));
        if (tab == std::string_view::npos) {
            return fields;
        }
        begin = tab + 1;
    }
}

// Drops the carriage return that a file saved with Windows line ends leaves on each line.
inline void trimLineEnd(std::string& line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
}

} // namespace tsv
