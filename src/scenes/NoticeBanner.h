#pragma once

#include "engine/Node.h"

#include <string>

struct PlayerNotice;

namespace scenes {

// Shows the data layer's notices for the player (UserDataController::takeNotice), one at a
// time, as a band across the top of whatever screen is running. A notice stays for
// kSeconds and follows the player from screen to screen meanwhile, so a notice raised just
// before a screen change is seen on the next one. A loading screen and a page turn pause
// it: what they raise shows on the screen after them. Main thread; the app steps it once a
// frame.
class NoticeBanner {
public:
    static constexpr float kSeconds = 5.0f;
    static constexpr const char* kName = "NOTICE";

    NoticeBanner() = default;
    ~NoticeBanner();
    NoticeBanner(const NoticeBanner&) = delete;
    NoticeBanner& operator=(const NoticeBanner&) = delete;

    void update(float dt);

    // The caption of a notice in the player's language: the database's text, else the
    // built-in one (the database may be what is missing), else the English key; the detail
    // follows after ": ", translated when it is one of the known captions.
    static std::string textOf(const PlayerNotice& notice);

private:
    void show(const std::string& text);
    void hide();

    rl::Ptr<rl::Node> band_;
    float left_ = 0;
};

} // namespace scenes
