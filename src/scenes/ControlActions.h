#pragma once

#include "engine/Button.h"

#include <functional>
#include <string>

// How the controls of every screen act and report: a button's action runs when a touch on
// it ends, on it or off it (ENDED or CANCELED), and a tap is reported to the host as an
// analytics event. Main thread only.
namespace scenes {

void onRelease(rl::Button* button, std::function<void()> action);

// The wooden button with a white title that the screens' text controls share
// (button_frame_1.png, UTM Rockwell); `titleWidthShare` > 0 keeps the title within that
// share of the image's width. It acts on release.
rl::Ptr<rl::Button> makeTextButton(const std::string& title, float fontSize,
                                   std::function<void()> action, float titleWidthShare = 0);

// Sends one analytics event to the host.
void logEvent(const std::string& name);

} // namespace scenes
