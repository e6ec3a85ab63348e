#pragma once

// The engine-frame cell is the robot's vocabulary; the game uses the same type.
#include "ai/Position.h"
