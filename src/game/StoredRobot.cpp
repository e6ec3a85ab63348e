/*
 * Builds the computer opponent and the analyst from the settings in the user model. When the
 * external engine is chosen, both get it through playerEngine, with an XQWLight engine behind it.
 * The settings are read at the call, so the engine path a robot was made with stays the same when
 * the stored one changes later.
 */
#include "game/StoredRobot.h"

#include "ai/external/EngineDiscovery.h"
#include "ai/external/ExternalAIEngine.h"
#include "ai/xqwlight/AI_XQWLight.h"
#include "ai/xqwlight/AI_XQWLightAnalyst.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"

#include <atomic>

namespace {

// The player's engine with `fallback` behind it; its problems reach the notice queue (from
// the robot's worker), once for the robot's life.
std::unique_ptr<AIEngine> playerEngine(const std::string& program,
                                       std::unique_ptr<AIEngine> fallback) {
    // The flag is shared because the callback outlives this function and its copies must see one
    // value. It is atomic because problems are reported from a worker thread.
    auto told = std::make_shared<std::atomic<bool>>(false);
    return ExternalAIEngine::withPlayerEngine(
        program, std::move(fallback), "XQWLight", [told](const std::string& problem) {
            // exchange returns the old value: the first problem gets false and posts the notice,
            // later ones get true and are silent, even if two arrive together.
            if (!told->exchange(true)) {
                UserDataController::getInstace()->postNotice(ENGINE_FAILED_NOTICE,
                                                              engineProblemDetail(problem));
            }
        });
}

} // namespace

std::string engineProblemDetail(const std::string& problem) {
    // The last separator is the one that counts: "X: no move; exit 1; XQWLight plays instead"
    // becomes "X: no move; exit 1". Text without a separator is returned whole.
    const std::size_t cut = problem.rfind("; ");
    return cut == std::string::npos ? problem : problem.substr(0, cut);
}

std::unique_ptr<AIRobot> createStoredRobot(AIRobotDelegate* delegate) {
    UserModel* model = UserModel::getInstance();
    const std::string name = model->getAIName();
    const std::string program = model->getEnginePath();
    // The path is captured by value, so the factory stays valid after this function has returned.
    const AIRobot::EngineFactory factory = [program](AIRobot::EngineKind kind) {
        return kind == AIRobot::EngineKind::External ? playerEngine(program, AI_XQWLight::init())
                                                     : AIRobot::createEngine(kind);
    };
    auto robot =
        AIRobot::initWith(delegate, AIRobot::engineKindOf(name), model->getAILevel(), factory);
    // The name as stored, which is what the robot reports.
    robot->setAiName(name);
    return robot;
}

std::unique_ptr<PositionAnalyst> createStoredAnalyst() {
    UserModel* model = UserModel::getInstance();
    if (AIRobot::engineKindOf(model->getAIName()) != AIRobot::EngineKind::External) {
        return std::make_unique<PositionAnalyst>();
    }
    // The fallback here is the analyst variant of XQWLight, not the playing engine that
    // createStoredRobot puts behind the player's program.
    return std::make_unique<PositionAnalyst>(
        playerEngine(model->getEnginePath(), std::make_unique<AI_XQWLightAnalyst>()));
}

std::optional<std::string> storedEngineProgram() {
    return external::findPlayerEngine(UserModel::getInstance()->getEnginePath());
}

int storedAILevel() {
    return UserModel::getInstance()->getAILevel();
}
