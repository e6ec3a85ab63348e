/*
 * Queues three independent jobs per skin: the full board, its thumbnail and the set of piece
 * images. Nothing is drawn here; the drawing happens when a job is run with a writer. The
 * thumbnail job redraws the board instead of reading the finished file, so the jobs need no order
 * among themselves.
 */
#include "BoardArt.h"
#include "BoardGeometry.h"
#include "Jobs.h"
#include "PieceArt.h"

namespace assetgen {

void addBoardJobs(std::vector<Job>& jobs) {
    for (int skin = 1; skin <= kSkinCount; ++skin) {
        const std::string n = std::to_string(skin);
        // Captured by value, since the job outlives this loop iteration.
        jobs.push_back([skin, n](AssetWriter& out) {
            out.png("image/chess_boards", "chess_board_" + n + ".png", drawBoard(skin));
        });
        jobs.push_back([skin, n](AssetWriter& out) {
            out.jpeg("image/demo_img", "style_board_" + n + ".jpg", drawStyleThumbnail(skin));
        });
        jobs.push_back([skin, n](AssetWriter& out) {
            const std::string folder = "image/piece_" + n;
            for (int kind = 0; kind < 7; ++kind) {
                out.png(folder, std::string(kKindPrefix[kind]) + "do_" + n + ".png",
                        drawPiece(skin, kind, true));
                out.png(folder, std::string(kKindPrefix[kind]) + "xanh_" + n + ".png",
                        drawPiece(skin, kind, false));
            }
            out.png(folder, "empty_do_" + n + ".png", drawSuggestion(skin, true));
            out.png(folder, "empty_xanh_" + n + ".png", drawSuggestion(skin, false));
        });
    }
}

} // namespace assetgen
