#pragma once

#include "ai/AIRobot.h"

#include <memory>

// The computer opponent as the stored settings choose it: the robot takes its engine and
// level from its caller, and these read them from the user model.
std::unique_ptr<AIRobot> createStoredRobot(AIRobotDelegate* delegate);
// The AI level now stored (0-5).
int storedAILevel();
