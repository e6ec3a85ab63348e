/*
 * Turns the command line into options: bad ones end with status 2 and the usage on stderr, help
 * with 0, and otherwise the shell's run() gives the status.
 */
#include "app/AppOptions.h"
#include "app/AppShell.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = rl::app::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "riverline: %s\n\n%s", error.c_str(), rl::app::usage(argv[0]).c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(rl::app::usage(argv[0]).c_str(), stdout);
        return 0;
    }
    rl::app::AppShell shell(std::move(*options));
    return shell.run();
}
