// Start-up cost of the content database (copy to the writable folder, open, count; the text
// table) and the puzzle query, cold and from the one-entry cache.
#include "data/SQLiteHelper.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

void useShippedDatabase() {
    static const std::string writable = [] {
        char pattern[] = "/tmp/riverline-bench-XXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    rl::FileUtils::getInstance()->setAssetRoot(RIVERLINE_ASSET_DIR);
    rl::FileUtils::getInstance()->setSearchPaths({RIVERLINE_ASSET_DIR});
    rl::FileUtils::getInstance()->setWritablePath(writable);
}

void BM_OpenDatabase(benchmark::State& state) {
    useShippedDatabase();
    for (auto _ : state) {
        SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
        benchmark::DoNotOptimize(SQLiteHelper::getInstance()->getCount());
    }
}
BENCHMARK(BM_OpenDatabase)->Unit(benchmark::kMillisecond);

void BM_LoadTextTable(benchmark::State& state) {
    useShippedDatabase();
    SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
    for (auto _ : state) {
        SQLiteHelper::getInstance()->getLanguageData();
    }
}
BENCHMARK(BM_LoadTextTable)->Unit(benchmark::kMillisecond);

// The whole start-up of the data layer: database, texts, then the user model's document.
void BM_StartUp(benchmark::State& state) {
    useShippedDatabase();
    rl::UserDefault::destroyInstance();
    UserModel model;
    for (auto _ : state) {
        SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
        SQLiteHelper::getInstance()->getLanguageData();
        UserDataController::getInstace()->loadUserLastGame(&model);
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_PuzzleQueryCold(benchmark::State& state) {
    useShippedDatabase();
    SQLiteHelper* helper = SQLiteHelper::getInstance();
    helper->openDatabase("chesspuzzle.db");
    int id = 0;
    for (auto _ : state) {
        id = id % helper->getCount() + 1; // a new id every time: never the cached one
        benchmark::DoNotOptimize(helper->getPuzzleStr(id));
    }
}
BENCHMARK(BM_PuzzleQueryCold)->Unit(benchmark::kMicrosecond);

void BM_PuzzleQueryCached(benchmark::State& state) {
    useShippedDatabase();
    SQLiteHelper* helper = SQLiteHelper::getInstance();
    helper->openDatabase("chesspuzzle.db");
    helper->getPuzzleStr(42);
    for (auto _ : state) {
        benchmark::DoNotOptimize(helper->getPuzzleStr(42));
    }
}
BENCHMARK(BM_PuzzleQueryCached)->Unit(benchmark::kMicrosecond);

// A played-in model: every key set, long saved games, a puzzle history.
void fillModel(UserModel& model) {
    model.setIsSoundFx(false);
    model.setBoardType(4);
    model.setAIName("HaQiKiD");
    model.setAILevel(3);
    model.setPuzzles_win(std::vector<bool>(SQLiteHelper::getInstance()->getCount(), true));
    model.setPuzzle(17);
    model.setForgoStr("XDT_MDP_TXX_");
    std::string game = "0";
    for (int i = 0; i < 60; ++i) {
        game += "77477062";
    }
    model.setGameStr(game);
    model.setTwoPlayerStr(game);
}

// The user-data document in and out, without the store: the reader with its checks and the
// writer, both walking the key table.
void BM_ParseDocument(benchmark::State& state) {
    useShippedDatabase();
    SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
    UserModel saved;
    fillModel(saved);
    const std::string text = UserDataController::getInstace()->buildSavedDocument(&saved);
    UserModel model;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UserDataController::getInstace()->parseUserData(&model, text));
    }
}
BENCHMARK(BM_ParseDocument)->Unit(benchmark::kMicrosecond);

void BM_BuildSavedDocument(benchmark::State& state) {
    useShippedDatabase();
    SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
    UserModel model;
    fillModel(model);
    for (auto _ : state) {
        benchmark::DoNotOptimize(UserDataController::getInstace()->buildSavedDocument(&model));
    }
}
BENCHMARK(BM_BuildSavedDocument)->Unit(benchmark::kMicrosecond);

// One commitSetting as the game makes it: document built and the store written atomically
// (temp file, fsync, rename).
void BM_CommitSetting(benchmark::State& state) {
    useShippedDatabase();
    SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
    rl::UserDefault::destroyInstance();
    UserModel model;
    fillModel(model);
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.commitSetting());
    }
}
BENCHMARK(BM_CommitSetting)->Unit(benchmark::kMicrosecond);

// A store after an unreadable document of `range(0)` MiB was set aside `range(1)` times in a
// row (different texts each time): the copies kept are capped, so what every save rewrites,
// and what a start reads, stays near one copy whatever the count.
void keepBadDocuments(benchmark::State& state) {
    useShippedDatabase();
    SQLiteHelper::getInstance()->openDatabase("chesspuzzle.db");
    std::filesystem::remove(rl::UserDefault::storePath());
    rl::UserDefault::destroyInstance();
    const auto size = static_cast<std::size_t>(state.range(0)) << 20;
    for (int64_t n = 0; n < state.range(1); ++n) {
        UserDataController::getInstace()->keepAside(UserDataController::UNREADABLE_KEY,
                                                    std::string(size, static_cast<char>('a' + n)));
    }
    PlayerNotice notice;
    while (UserDataController::getInstace()->takeNotice(notice)) {
    }
    rl::UserDefault::getInstance()->flush();
    state.counters["store_MiB"] =
        double(std::filesystem::file_size(rl::UserDefault::storePath())) / double(1 << 20);
}

void BM_CommitSettingAfterDiscards(benchmark::State& state) {
    keepBadDocuments(state);
    UserModel model;
    fillModel(model);
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.commitSetting());
    }
}
BENCHMARK(BM_CommitSettingAfterDiscards)
    ->Args({0, 0})
    ->Args({1, 5})
    ->Args({10, 5})
    ->Unit(benchmark::kMillisecond);

void BM_LoadStoreAfterDiscards(benchmark::State& state) {
    keepBadDocuments(state);
    for (auto _ : state) {
        rl::UserDefault::destroyInstance();
        UserModel model;
        UserDataController::getInstace()->loadUserLastGame(&model);
        benchmark::DoNotOptimize(model.getBoardType());
    }
}
BENCHMARK(BM_LoadStoreAfterDiscards)
    ->Args({0, 0})
    ->Args({1, 5})
    ->Args({10, 5})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
