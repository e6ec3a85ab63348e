#pragma once

// The letters and characters of the notations, indexed by PIECE_TYPE (chariot, cannon,
// horse, general, advisor, elephant, soldier) or by number (1-9; index 0 unused). UTF-8.
namespace notation {

inline constexpr char WXF_LETTERS[] = {'R', 'C', 'H', 'K', 'A', 'E', 'P'};
inline constexpr const char* VIETNAMESE_LETTERS[] = {"X", "P", "M", "Tg", "S", "T", "B"};
inline constexpr const char* RED_CHINESE_NAMES[] = {"车", "炮", "马", "帅", "仕", "相", "兵"};
inline constexpr const char* BLACK_CHINESE_NAMES[] = {"车", "炮", "马", "将", "士", "象", "卒"};
inline constexpr const char* CHINESE_NUMERALS[] = {"",   "一", "二", "三", "四",
                                                   "五", "六", "七", "八", "九"};
inline constexpr const char* FULL_WIDTH_DIGITS[] = {"",   "１", "２", "３", "４",
                                                    "５", "６", "７", "８", "９"};
inline constexpr const char* CHINESE_ADVANCE = "进";
inline constexpr const char* CHINESE_RETREAT = "退";
inline constexpr const char* CHINESE_TRAVERSE = "平";
inline constexpr const char* CHINESE_FRONT = "前";
inline constexpr const char* CHINESE_MIDDLE = "中";
inline constexpr const char* CHINESE_REAR = "后";

} // namespace notation
