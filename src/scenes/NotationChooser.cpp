/*
 * Shows one settings row for the move notation and steps the stored choice on at each tap. The
 * model holds the choice: the tap writes the successor from nextChoice() into it, and textFor()
 * builds the caption from what the model holds now. update() runs every frame and compares the
 * two, so a change made elsewhere reaches the label too.
 */
#include "scenes/NotationChooser.h"

#include "data/UserModel.h"
#include "engine/Button.h"
#include "scenes/SettingFrame.h"

#include <algorithm>
#include <iterator>

// Shares its order with kChoiceCaptions: entry i here is what is stored, entry i there is what is
// shown, so both must change together.
const char* const NotationChooser::kChoices[5] = {"", "wxf", "chinese", "vietnamese", "iccs"};

namespace {

// The English captions of the choices (the keys of their translations).
constexpr const char* kChoiceCaptions[5] = {"By language", "WXF", "Chinese", "Vietnamese",
                                            "ICCS"};
constexpr rl::Color4B kValueColor{255, 224, 160, 255};

} // namespace

std::string NotationChooser::nextChoice(const std::string& current) {
    const auto found = std::find_if(std::begin(kChoices), std::end(kChoices),
                                    [&](const char* choice) { return current == choice; });
    // An unknown value takes index 0 and so moves on to "wxf". "iccs" has index 4, and (4 + 1) % 5
    // wraps to 0, the empty name.
    const std::size_t index = found == std::end(kChoices) ? 0 : std::size_t(found - kChoices);
    return kChoices[(index + 1) % std::size(kChoices)];
}

rl::Ptr<NotationChooser> NotationChooser::create(UserModel* model) {
    auto chooser = rl::makeRef<NotationChooser>();
    if (!chooser->initWith(model)) {
        return nullptr;
    }
    return chooser;
}

bool NotationChooser::initWith(UserModel* model) {
    if (!init()) {
        return false;
    }
    model_ = model;
    setName(kName);
    auto caption = scenes::setting::makeCaption(textFor(), 60);
    caption->setTextColor(kValueColor);
    addChild(caption, 1);
    caption_ = caption.get();

    // A transparent button over the caption and around it takes the tap.
    auto tapArea = rl::Button::create("empty_btn.png");
    scenes::setting::stretchTo(tapArea.get(), rl::Size{900, 120});
    scenes::setting::onRelease(tapArea.get(), [this] {
        scenes::setting::logEvent("notation_btn");
        model_->setNotation(nextChoice(model_->getNotation()));
        model_->commitSetting();
        update(0);
    });
    addChild(tapArea, 2, "NOTATION_TAP");
    scheduleUpdate();
    return true;
}

std::string NotationChooser::textFor() const {
    const std::string current = model_->getNotation();
    std::size_t index = 0;
    for (std::size_t i = 0; i < std::size(kChoices); ++i) {
        if (current == kChoices[i]) {
            index = i;
        }
    }
    return model_->getText("Notation") + ": " + model_->getText(kChoiceCaptions[index]);
}

void NotationChooser::update(float) {
    const std::string text = textFor();
    // The text is set only when it differs, so an unchanged row costs no new label layout each
    // frame.
    if (caption_->getString() != text) {
        caption_->setString(text);
    }
}
