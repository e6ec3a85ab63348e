#pragma once

// The exported XQWLight API over the one static engine instance. Coordinates are
// (column 0..8, row 0..9) in the engine frame: row 9 is the back rank of the side that
// moves first. Moves are src + 256 * dst on the 16x16 mailbox. Not thread-safe: one
// caller at a time (the robot's mutex).
extern "C" {
// Search depth for later searches; values of 64 and above are ignored.
void XQWLight_init_engine(int depth);
// New game at the start array, red to move; seeds the random generator from the wall
// clock. Returns 1 when red is in check.
int XQWLight_init_game();
void XQWLight_load_book(const char* path);
// Searches, plays the chosen move and writes it (-3 each when there is none). Returns
// 1 when a move was made.
int XQWLight_generate_move(int* c1, int* r1, int* c2, int* r2);
// Plays the other side's move; 0 (position unchanged) when it leaves the mover in check
// or does not move a piece of the side to move on the board.
int XQWLight_on_human_move(int c1, int r1, int c2, int r2);
void XQWLight_set_search_time(int seconds);
// Pseudo-legal moves from a square, appended to moves (room for 128).
int XQWLight_generate_move_from(int square, int* moves);
int XQWLight_is_legal_move(int move);
int XQWLight_make_move(int move, int* captured);
int XQWLight_rep_status(int count, int* value);
int XQWLight_is_mate();
int XQWLight_get_nMoveNum();
int XQWLight_get_sdPlayer();
}

int XQWLight_frame2move(int c1, int r1, int c2, int r2);
void XQWLight_move2frame(unsigned move, int* c1, int* r1, int* c2, int* r2);
