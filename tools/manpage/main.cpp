// riverline-manpage: writes a man page made from a program's --help text, so that the
// page and the help cannot drift apart.
//
//   riverline-manpage --summary TEXT --source TEXT --manual TEXT --list-heading WORD
//                     [--section N] < HELP.txt > PAGE
#include "ManPage.h"

#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    manpage::PageInfo info;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--summary") {
            info.summary = value;
        } else if (option == "--source") {
            info.source = value;
        } else if (option == "--manual") {
            info.manual = value;
        } else if (option == "--list-heading") {
            info.listHeading = value;
        } else if (option == "--section") {
            info.section = value;
        } else {
            std::cerr << "riverline-manpage: unknown option " << option << '\n';
            return 2;
        }
    }
    if (argc % 2 == 0 || info.summary.empty() || info.listHeading.empty()) {
        std::cerr << "usage: riverline-manpage --summary TEXT --source TEXT --manual TEXT "
                     "--list-heading WORD [--section N] < HELP > PAGE\n";
        return 2;
    }
    const std::string help(std::istreambuf_iterator<char>(std::cin), {});
    if (help.empty()) {
        std::cerr << "riverline-manpage: no help text on standard input\n";
        return 1;
    }
    std::cout << manpage::helpToMan(help, info);
    return std::cout ? 0 : 1;
}
