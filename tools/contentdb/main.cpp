// riverline-contentdb CONTENT_DIR OUT_FILE: builds the content database "chesspuzzle.db"
// from the text sources in content/. Exits 1 with "file:line: fault" on bad input.
#include "ContentDb.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR OUT_FILE\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!contentdb::buildContentDb(argv[1], argv[2], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
