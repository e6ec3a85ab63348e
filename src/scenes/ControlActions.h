#pragma once

#include "engine/Button.h"

#include <functional>
#include <string>

// How the controls of every screen act and report: a button's action runs when a touch on
// it ends, on it or off it (ENDED or CANCELED), and a tap is reported to the host as an
// analytics event. Main thread only.
namespace scenes {

void onRelease(rl::Button* button, std::function<void()> action);

// Sends one analytics event to the host.
void logEvent(const std::string& name);

} // namespace scenes
