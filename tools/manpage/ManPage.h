#pragma once

#include <string>

namespace manpage {

// What the help text does not say: the page's header and the one-line summary.
struct PageInfo {
    std::string section = "6";
    std::string summary;     // NAME line: "program \- summary"
    std::string source;      // footer, e.g. "Riverline 0.1.0"
    std::string manual;      // header, e.g. "Games Manual"
    std::string listHeading; // section holding the indented entries ("OPTIONS", "COMMANDS")
};

// Turns a program's --help text into a man page (roff, man macros). The text's layout is
// the contract: a first line "usage: PROGRAM ARGS"; entries indented by two spaces, a term
// and, after a run of two or more spaces, its description, continued on lines indented
// deeper; other lines are prose. The program's name is the usage line's PROGRAM without
// its folder.
std::string helpToMan(const std::string& help, const PageInfo& info);

} // namespace manpage
