#pragma once

// The rules referee: a second XQWLight position with hash words of its own, separate
// from the engine's, that answers legality, check, mate and repetition questions about a
// game fed to it move by move. No search, no book. Moves are src + 256 * dst on the
// 16x16 mailbox. Single-threaded; it shares nothing with the engine, so it may be used
// while an engine search runs on another thread.
extern "C" {
// New game at the start array, red to move. Returns 1 when red is in check.
int Referee_init_game();
int Referee_generate_move_from(int square, int* moves);
int Referee_is_legal_move(int move);
// Records no best move. 0 (unchanged) when the move leaves the mover in check or does not
// move a piece of the side to move on the board.
int Referee_make_move(int move, int* captured);
int Referee_rep_status(int count, int* value);
int Referee_is_checked();
int Referee_is_mate();
// Moves made since Referee_init_game.
int Referee_get_nMoveNum();
int Referee_get_sdPlayer();
}
