#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The little UTF-8 handling the notations need.
namespace notation {

// nullopt when the bytes are not well-formed UTF-8 (overlong forms and surrogates included).
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text);
// Full-width letters, digits and signs (U+FF01-U+FF5E) as their ASCII forms, without the
// spaces (ASCII and the ideographic space U+3000) at either end.
std::vector<char32_t> trimmedAndNarrowed(const std::vector<char32_t>& text);

} // namespace notation
