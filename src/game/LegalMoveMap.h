#pragma once

#include "game/Cell.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

class Piece;

// The legal destinations of each piece of one side: an ordered map from piece (by address)
// to its list of cells, read like std::map (find, at, iteration over (piece, cells)
// pairs), but rebuilt after every move without touching the heap: clear() keeps the
// entries and their lists, and add() reuses them.
class LegalMoveMap {
public:
    using value_type = std::pair<Piece*, CellList>;
    using const_iterator = std::vector<value_type>::const_iterator;

    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.begin() + static_cast<std::ptrdiff_t>(used); }
    std::size_t size() const { return used; }
    bool empty() const { return used == 0; }

    const_iterator find(const Piece* piece) const {
        const auto found =
            std::lower_bound(begin(), end(), piece, [](const value_type& e, const Piece* p) {
                return std::less<const Piece*>()(e.first, p);
            });
        return found != end() && found->first == piece ? found : end();
    }
    std::size_t count(const Piece* piece) const { return find(piece) != end() ? 1 : 0; }
    const CellList& at(const Piece* piece) const {
        const auto found = find(piece);
        if (found == end()) {
            throw std::out_of_range("LegalMoveMap::at");
        }
        return found->second;
    }

    void clear() { used = 0; }

    // The emptied list of a piece not yet in the map, kept in address order.
    CellList& add(Piece* piece) {
        if (used == entries.size()) {
            entries.emplace_back();
            entries.back().second.reserve(CellBuffer::CAPACITY);
        }
        std::size_t at = used++;
        entries[at].first = piece;
        entries[at].second.clear();
        while (at > 0 && std::less<const Piece*>()(piece, entries[at - 1].first)) {
            std::swap(entries[at], entries[at - 1]);
            --at;
        }
        return entries[at].second;
    }

private:
    std::vector<value_type> entries;
    std::size_t used = 0;
};
