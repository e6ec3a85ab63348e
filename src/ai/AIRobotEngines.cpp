#include "ai/AIRobot.h"
#include "ai/haqikid/AI_HaQiKid.h"
#include "ai/xqwlight/AI_XQWLight.h"

std::unique_ptr<AIEngine> AIRobot::createEngine(EngineKind kind) {
    if (kind == EngineKind::HaQiKiD) {
        return AI_HaQiKid::init();
    }
    return AI_XQWLight::init();
}
