#include "DataTestEnv.h"

#include "data/SQLiteHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The ahead-of-need fetch runs on worker threads while the main thread queries too.
TEST(SQLiteHelperThreads, OverlappingPuzzleQueriesStayConsistent) {
    datatest::TempDirs dirs;
    datatest::openSmallDatabase(dirs, 16, {{"XDT", "1234"}});
    SQLiteHelper* helper = SQLiteHelper::getInstance();
    std::vector<std::thread> workers;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([t, helper, &wrong] {
            for (int i = 0; i < 200; ++i) {
                const int id = 1 + (i * 7 + t) % 16;
                std::string expected = "m"; // built in two steps: GCC 12 warns on "m" + string
                expected += std::to_string(id);
                if (helper->getPuzzleStr(id) != expected) {
                    ++wrong[t];
                }
            }
        });
    }
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(helper->getForgoStr("XDT"), "1234");
    }
    for (std::thread& w : workers) {
        w.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

} // namespace
