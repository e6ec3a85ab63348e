#pragma once

#include "ai/AIRobot.h"
#include "ai/PositionAnalyst.h"

#include <memory>
#include <optional>
#include <string>

// The computer opponent as the stored settings choose it: the robot takes its engine and
// level from its caller, and these read them from the user model.
//
// The player's UCI engine (the stored program, else the one found installed) plays with
// XQWLight behind it; the first time in a robot's life that the engine gives no move, the
// player is told by a notice (ENGINE_FAILED_NOTICE, with what the engine did), and
// XQWLight plays on.
inline constexpr const char* ENGINE_FAILED_NOTICE =
    "Your UCI engine failed, XQWLight plays in its place";

std::unique_ptr<AIRobot> createStoredRobot(AIRobotDelegate* delegate);
// The analyst for hints and the analysis as the stored settings choose it: over the
// player's UCI engine (a process of its own, XQWLight behind it, its first failure told by
// the same notice) when that is the chosen opponent, else over XQWLight.
std::unique_ptr<PositionAnalyst> createStoredAnalyst();
// The program of the player's engine as stored (the named one, else the one found
// installed), when it is there.
std::optional<std::string> storedEngineProgram();
// The AI level now stored (0-5).
int storedAILevel();
// The notice's detail for a problem told by the player's engine ("NAME: what it did;
// XQWLight plays instead"): the part before what the fallback does.
std::string engineProblemDetail(const std::string& problem);
