#pragma once

#include "engine/Label.h"
#include "engine/Node.h"

#include <string>

class UserModel;

// The notation row of the settings: "Notation: WXF", a tap on it picks the next one (by
// the interface language, WXF, Chinese, Vietnamese, ICCS) and stores the model. Its text
// follows the model, so a change of language shows at once.
//
// Named NOTATION_ROW for scripts. Main thread only.
class NotationChooser : public rl::Node {
public:
    static constexpr const char* kName = "NOTATION_ROW";

    // The choices in the order a tap walks them: the stored names ("" by language).
    static const char* const kChoices[5];
    // The stored choice after `current` (an unknown one counts as the first).
    static std::string nextChoice(const std::string& current);

    static rl::Ptr<NotationChooser> create(UserModel* model);

    void update(float dt) override;
    const rl::Label* caption() const { return caption_; }

private:
    bool initWith(UserModel* model);
    std::string textFor() const;

    UserModel* model_ = nullptr;
    rl::Label* caption_ = nullptr;
};
