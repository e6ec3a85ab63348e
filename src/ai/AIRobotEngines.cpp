#include "ai/AIRobot.h"
#include "ai/xqwlight/AI_XQWLight.h"

// The two engines the robot can own. HaQiKiD joins when its adapter lands; until then
// every name plays XQWLight.
std::unique_ptr<AIEngine> AIRobot::createEngine(EngineKind) {
    return AI_XQWLight::init();
}
