/*
 * Converts help text to roff in one pass over its lines. The usage line supplies the title, name
 * and synopsis; after it, each line's indent decides whether it is prose, a list entry or the
 * continuation of one. Text from the help goes through the escaping helper before it is written,
 * while the macros around it are written raw.
 */
#include "ManPage.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace manpage {

namespace {

// Roff text: backslashes and hyphens escaped, a leading control character neutralised.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // Roff reads a line starting with a dot or apostrophe as a request. The zero-width \& in front
    // makes it text: ".rc" becomes "\&.rc".
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

std::string trim(const std::string& text) {
    const size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) {
        return "";
    }
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::string upper(std::string text) {
    for (char& c : text) {
        // toupper is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast.
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

size_t indentOf(const std::string& line) {
    const size_t n = line.find_first_not_of(' ');
    return n == std::string::npos ? line.size() : n;
}

} // namespace

std::string helpToMan(const std::string& help, const PageInfo& info) {
    std::vector<std::string> lines;
    {
        std::istringstream in(help);
        std::string line;
        while (std::getline(in, line)) {
            lines.push_back(line);
        }
    }
    // The usage line names the program and its synopsis.
    std::string program = "program", synopsis;
    size_t first = 0;
    while (first < lines.size() && trim(lines[first]).empty()) {
        ++first;
    }
    if (first < lines.size()) {
        std::istringstream usage(lines[first]);
        std::string word;
        usage >> word; // "usage:" in either case
        usage >> program;
        std::getline(usage, synopsis);
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
        // kept.
        program = program.substr(program.find_last_of('/') + 1);
        ++first;
    }

    std::ostringstream out;
    out << ".\\\" Generated from \"" << program
        << " --help\" at build time; change the help text, not this page.\n";
    out << ".TH " << upper(program) << ' ' << info.section << " \"\" \"" << info.source << "\" \""
        << info.manual << "\"\n";
    out << ".SH NAME\n" << roff(program) << " \\- " << roff(info.summary) << '\n';
    out << ".SH SYNOPSIS\n.B " << roff(program) << '\n' << roff(trim(synopsis)) << '\n';

    // inList and inProse are never reset, so each section heading is written at most once. Prose
    // after the list stays in the list's section.
    bool inList = false, inProse = false, paragraphOpen = false;
    for (size_t i = first; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string text = trim(line);
        if (text.empty()) {
            // Blank lines write nothing themselves; they make the next prose line start a new
            // paragraph, so several in a row act as one.
            paragraphOpen = false;
            continue;
        }
        const size_t indent = indentOf(line);
        if (indent == 0) {
            if (!inList && !inProse) {
                out << ".SH DESCRIPTION\n";
                inProse = true;
            } else if (!paragraphOpen) {
                out << ".PP\n";
            }
            out << roff(text) << '\n';
            paragraphOpen = true;
            continue;
        }
        // Before the first entry there is nothing to continue, so a deeper line then falls through
        // and becomes an entry itself.
        if (indent > 2 && inList) { // the previous entry's description goes on
            out << roff(text) << '\n';
            continue;
        }
        if (!inList) {
            out << ".SH " << info.listHeading << '\n';
            inList = true;
        }
        // The indent is already trimmed off, so the first double space ends the term. "-h, --help
        // show this" has it at 10, giving the term "-h, --help" and the description "show this".
        // Without one the whole line is the term, and deeper lines below may describe it.
        const size_t gap = text.find("  ");
        const std::string term = gap == std::string::npos ? text : text.substr(0, gap);
        out << ".TP\n\\fB" << roff(term) << "\\fR\n";
        if (gap != std::string::npos) {
            out << roff(trim(text.substr(gap))) << '\n';
        }
        // Makes prose right after an entry start with .PP, which ends the entry's hanging indent.
        paragraphOpen = false;
    }
    return out.str();
}

} // namespace manpage
