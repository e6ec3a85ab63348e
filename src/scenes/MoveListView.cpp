/*
 * Shows a game's moves as numbered pairs in a fixed grid of labels and turns a tap back into an
 * index in the entries. initWithSize builds the labels and the highlight once; after that show
 * only compares its input with what is on screen and calls layOut when something differs. layOut
 * picks the first row in view and refills the same labels. entryAt runs the same arithmetic
 * backwards, from a point to an entry, so a change to the pair widths or the numbering has to be
 * made in both.
 */
#include "scenes/MoveListView.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kLatinFont = "fonts/arial.ttf";
constexpr const char* kCjkFont = "fonts/kai.ttf";
// The wanted height only: initWithSize fits whole rows of about this size and stretches them to
// fill the list.
constexpr float kRowHeight = 76.0f;
constexpr float kFontShare = 0.56f;
// Four CJK characters take more room than the letters of the other notations.
constexpr float kCjkFontShare = 0.56f;
// The parts of a pair's width: its number, red's move, black's move.
constexpr float kNumberShare = 0.16f;
// Used twice, for red and for black, so with the number's share the parts add up to 1: 0.16 + 2 *
// 0.42.
constexpr float kMoveShare = 0.42f;
constexpr rl::Color4B kTextColor{79, 60, 40, 255};
constexpr rl::Color4B kNumberColor{140, 120, 100, 255};
constexpr rl::Color4B kHighlightColor{214, 178, 110, 255};

// A label as wide as its text (never wrapped), its anchor on the left, the middle or the
// right of its lower edge at (x, y).
rl::Label* addText(rl::Node* parent, float x, float y, float anchorX, float height,
                   rl::Color4B color) {
    auto label = rl::Label::createWithTTF("", kLatinFont, kFontShare * height,
                                          rl::Size{0, height}, rl::TextHAlignment::CENTER,
                                          rl::TextVAlignment::CENTER);
    label->setAnchorPoint({anchorX, 0.0f});
    label->setPosition(x, y);
    label->setTextColor(color);
    parent->addChild(label, 1);
    return label.get();
}

} // namespace

rl::Ptr<MoveListView> MoveListView::create(float width, float height, int pairsPerRow) {
    auto view = rl::makeRef<MoveListView>();
    if (!view->initWithSize(width, height, pairsPerRow)) {
        return nullptr;
    }
    return view;
}

bool MoveListView::initWithSize(float width, float height, int pairsPerRow) {
    if (!init()) {
        return false;
    }
    pairsPerRow_ = std::max(1, pairsPerRow);
    setName(kName);
    setAnchorPoint({0.0f, 0.0f});
    setContentSize(rl::Size{width, height});
    // Whole rows only, and at least one, since rowHeight_ divides by the count. A height of 200
    // gives int(2.63) = 2 rows of 100 each.
    rows_ = std::max(1, int(height / kRowHeight));
    rowHeight_ = height / float(rows_);
    pairWidth_ = width / float(pairsPerRow_);

    // One rectangle, the size of a single move, is moved around by layOut. It is added at order 0
    // and the texts at 1, so the move stays readable on top of it.
    auto highlight = rl::LayerColor::create(kHighlightColor, pairWidth_ * kMoveShare, rowHeight_);
    highlight->setVisible(false);
    addChild(highlight, 0);
    highlight_ = highlight.get();

    for (int row = 0; row < rows_; ++row) {
        const float y = height - float(row + 1) * rowHeight_;
        for (int col = 0; col < pairsPerRow_; ++col) {
            const float x = float(col) * pairWidth_;
            const float moveWidth = pairWidth_ * kMoveShare;
            const float numberWidth = pairWidth_ * kNumberShare;
            Slot slot;
            // The number ends at nine tenths of its column, which leaves a gap before red's move;
            // the moves are centred in theirs. In a pair 100 wide the number ends at 14.4 and the
            // moves are centred at 37 and 79.
            slot.number = addText(this, x + 0.9f * numberWidth, y, 1.0f, rowHeight_, kNumberColor);
            slot.red = addText(this, x + numberWidth + 0.5f * moveWidth, y, 0.5f, rowHeight_,
                               kTextColor);
            slot.black = addText(this, x + numberWidth + 1.5f * moveWidth, y, 0.5f, rowHeight_,
                                 kTextColor);
            slots_.push_back(slot);
        }
    }
    return true;
}

void MoveListView::onEnter() {
    Node::onEnter();
    // onEnter can run more than once for the same node, and a second listener would report each
    // tap twice.
    if (listening_) {
        return;
    }
    listening_ = true;
    auto listener = rl::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Only a touch that starts on a move is claimed and so kept from what lies beneath; one on a
    // number or an empty slot passes through.
    listener->onTouchBegan = [this](rl::Touch* touch, rl::Event*) {
        return isVisible() && entryAt(convertToNodeSpace(touch->getLocation())) >= 0;
    };
    // The point of release decides, not the point of the press: sliding to another move reports
    // that one, and sliding off the moves reports nothing.
    listener->onTouchEnded = [this](rl::Touch* touch, rl::Event*) {
        const int entry = entryAt(convertToNodeSpace(touch->getLocation()));
        if (entry >= 0 && onTapped_) {
            onTapped_(entry);
        }
    };
    rl::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

// Works out row, column and half from the point, then the entry from the pair's place in the whole
// list. With 3 pairs of width 100 to a row and row 0 on top, x = 170 in the second row is column
// 1, 70 into the pair, so black's half of pair 4: entry 9, or 8 when the game started with black.
int MoveListView::entryAt(rl::Vec2 local) const {
    const rl::Size size = getContentSize();
    if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height) {
        return -1;
    }
    const int row = int((size.height - local.y) / rowHeight_);
    const int col = int(local.x / pairWidth_);
    const float inPair = local.x - float(col) * pairWidth_;
    if (inPair < pairWidth_ * kNumberShare) {
        return -1;
    }
    const int half = inPair < pairWidth_ * (kNumberShare + kMoveShare) ? 0 : 1;
    const int pair = (firstRow_ + row) * pairsPerRow_ + col;
    const int entry = 2 * pair + half - (startsWithBlack_ ? 1 : 0);
    // Drops red's empty half in a game that black started (entry -1) and the unused slots after
    // the last move.
    return entry >= 0 && entry < int(shown_.size()) ? entry : -1;
}

void MoveListView::show(const std::vector<notation::MoveListEntry>& entries, int current,
                        bool chinese) {
    // The sizes are compared before std::equal, which reads as many elements of shown_ as entries
    // has. shownCurrent_ starts at -2, which differs from the -1 for no current move, so the first
    // call with -1 still lays out.
    const bool same = current == shownCurrent_ && chinese == shownChinese_ &&
                      entries.size() == shown_.size() &&
                      std::equal(entries.begin(), entries.end(), shown_.begin(),
                                 [](const auto& a, const auto& b) {
                                     return a.text == b.text && a.moveNumber == b.moveNumber &&
                                            a.red == b.red;
                                 });
    if (same) {
        return;
    }
    shown_ = entries;
    shownCurrent_ = current;
    shownChinese_ = chinese;
    layOut(entries, current, chinese);
}

void MoveListView::layOut(const std::vector<notation::MoveListEntry>& entries, int current,
                          bool chinese) {
    // When black moved first, red's half of pair 0 stays empty and every entry sits one place
    // later. Seven such entries fill (7 + 1 + 1) / 2 = 4 pairs.
    startsWithBlack_ = !entries.empty() && !entries.front().red;
    const int shift = startsWithBlack_ ? 1 : 0;
    const int pairs = (int(entries.size()) + shift + 1) / 2;
    // The max matters for an empty list with one pair to a row, where (0 - 1) / 1 would give row
    // -1.
    const int lastRow = std::max(0, (pairs - 1) / pairsPerRow_);
    // The row of the current move stays in view; without one, the last row does.
    const int focusRow = current >= 0 ? (current + shift) / 2 / pairsPerRow_ : lastRow;
    // Scrolls no further than needed, so a current move already in view leaves the rows still.
    // With 2 rows in view from row 0, a move in row 3 makes row 2 the first.
    if (focusRow < firstRow_) {
        firstRow_ = focusRow;
    } else if (focusRow >= firstRow_ + rows_) {
        firstRow_ = focusRow - rows_ + 1;
    }
    // After the list gets shorter, this pulls the view back so that it doesn't stay past the last
    // row.
    firstRow_ = std::clamp(firstRow_, 0, std::max(0, lastRow - rows_ + 1));

    const std::string font = chinese ? kCjkFont : kLatinFont;
    highlight_->setVisible(false);
    for (int i = 0; i < int(slots_.size()); ++i) {
        Slot& slot = slots_[std::size_t(i)];
        const int pair = firstRow_ * pairsPerRow_ + i;
        const int redEntry = 2 * pair - shift;
        const int blackEntry = redEntry + 1;
        const auto fill = [&](rl::Label* label, int entry) {
            const bool present = entry >= 0 && entry < int(entries.size());
            // The font is set only when the notation changes its script, not at each layout.
            if (label->getFontFile() != font) {
                label->setFontFile(font);
                label->setFontSize((chinese ? kCjkFontShare : kFontShare) * rowHeight_);
            }
            label->setString(present ? entries[std::size_t(entry)].text : "");
            // A slot without a move loses its name too, so a script can't find a ply that is no
            // longer shown.
            label->setName(present ? kPlyPrefix + std::to_string(entry + 1) : "");
            if (present && entry == current) {
                // The label's position is the middle of its column, the highlight's is its left
                // edge, hence half a move's width to the left.
                highlight_->setPosition(label->getPositionX() - 0.5f * pairWidth_ * kMoveShare,
                                        label->getPositionY());
                highlight_->setVisible(true);
            }
        };
        fill(slot.red, redEntry);
        fill(slot.black, blackEntry);
        const auto inList = [&](int entry) { return entry >= 0 && entry < int(entries.size()); };
        std::string number;
        if (inList(redEntry) || inList(blackEntry)) {
            // Red's entry gives the pair its number; black's does so for a first pair without a
            // red move. A pair with neither shows no number.
            const int entry = inList(redEntry) ? redEntry : blackEntry;
            number = std::to_string(entries[std::size_t(entry)].moveNumber) + ".";
        }
        slot.number->setString(number);
    }
}
