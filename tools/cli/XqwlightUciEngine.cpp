#include "UciEngine.h"

#include "ai/xqwlight/Engine.h"
#include "ai/xqwlight/Notation.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

// XQWLight as a UCI engine: an engine instance of its own (not the game's static one),
// searched on wall time, with the book built into the asset tree.
namespace cli {
namespace {

std::string defaultBookPath() {
#ifdef RIVERLINE_ASSET_DIR
    return std::string(RIVERLINE_ASSET_DIR) + "/books/BOOK.DAT";
#else
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : (exe.parent_path() / "assets/books/BOOK.DAT").string();
#endif
}

class XqwlightUciEngine : public UciEngine {
public:
    XqwlightUciEngine() : engine_(std::make_unique<xqwlight::Engine>()) {
        const std::string path = defaultBookPath();
        engine_->book.Load(path.c_str(), false);
        newGame();
    }

    std::string name() const override { return "XQWLight"; }

    void newGame() override {
        engine_->InitGame(static_cast<std::uint32_t>(std::time(nullptr)));
        fen_.clear();
        moves_.clear();
    }

    void setDepth(int depth) override { depth_ = std::clamp(depth, 1, xqwlight::MAX_PLY - 1); }
    int depth() const override { return depth_; }
    void setBook(bool enabled) override { book_ = enabled; }

    bool setPosition(const std::string& fen, const std::vector<std::string>& moves,
                     std::string& error) override {
        if (!play(fen, moves, error)) {
            std::string ignored;
            play(fen_, moves_, ignored);
            return false;
        }
        fen_ = fen;
        moves_ = moves;
        return true;
    }

    bool redToMove() const override { return engine_->position.sdPlayer == 0; }

    std::string search(const UciSearchLimits& limits, const std::atomic<bool>& stop,
                       const std::function<void(const UciSearchInfo&)>& onInfo) override {
        xqwlight::SearchLimits search;
        search.maxDepth = limits.infinite    ? xqwlight::MAX_PLY - 1
                          : limits.depth > 0 ? std::min(limits.depth, xqwlight::MAX_PLY - 1)
                                             : depth_;
        search.clock = xqwlight::SearchClockKind::Wall;
        search.budgetMicros = limits.softMs > 0 ? limits.softMs * 1000 : INT64_MAX;
        search.hardMicros = limits.hardMs > 0 ? limits.hardMs * 1000 : 0;
        search.useBook = book_ && !limits.infinite;
        search.stop = &stop;
        search.onIteration = [&onInfo](const xqwlight::IterationInfo& info) {
            UciSearchInfo out;
            out.depth = info.depth;
            out.scoreCp = info.score;
            if (info.score > xqwlight::WIN_SCORE) {
                out.mateIn = (xqwlight::MATE_SCORE - info.score + 1) / 2;
            } else if (info.score < -xqwlight::WIN_SCORE) {
                out.mateIn = -(xqwlight::MATE_SCORE + info.score) / 2;
            }
            out.nodes = info.nodes;
            out.millis = info.micros / 1000;
            for (int mv : info.pv) {
                out.pv.push_back(xqwlight::IccsFromMove(mv));
            }
            onInfo(out);
        };
        const int mv = engine_->Think(search);
        return mv == 0 ? std::string() : xqwlight::IccsFromMove(mv);
    }

private:
    bool play(const std::string& fen, const std::vector<std::string>& moves, std::string& error) {
        xqwlight::PositionStruct& pos = engine_->position;
        if (fen.empty()) {
            pos.Startup();
        } else if (!xqwlight::SetupFen(pos, fen)) {
            error = "bad fen " + fen;
            return false;
        }
        for (const std::string& iccs : moves) {
            const int mv = xqwlight::MoveFromIccs(iccs);
            if (mv == 0 || !pos.LegalAndSafe(mv) || !pos.MakeMove(mv)) {
                error = "illegal move " + iccs;
                return false;
            }
        }
        return true;
    }

    std::unique_ptr<xqwlight::Engine> engine_;
    std::string fen_;
    std::vector<std::string> moves_;
    int depth_ = 6;
    bool book_ = true;
};

const UciEngineRegistrar registrar{"XQWLight",
                                   [] { return std::make_unique<XqwlightUciEngine>(); }};

} // namespace
} // namespace cli
