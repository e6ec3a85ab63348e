/*
 * Picks the engine object behind a robot; every kind other than HaQiKiD and External, even an
 * unexpected value, ends at XQWLight.
 */
#include "ai/AIRobot.h"
#include "ai/external/ExternalAIEngine.h"
#include "ai/haqikid/AI_HaQiKid.h"
#include "ai/xqwlight/AI_XQWLight.h"

std::unique_ptr<AIEngine> AIRobot::createEngine(EngineKind kind) {
    if (kind == EngineKind::HaQiKiD) {
        return AI_HaQiKid::init();
    }
    if (kind == EngineKind::External) {
        return ExternalAIEngine::withDefaultEngine(AI_XQWLight::init(), "XQWLight");
    }
    return AI_XQWLight::init();
}
