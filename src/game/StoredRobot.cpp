#include "game/StoredRobot.h"

#include "data/UserModel.h"

std::unique_ptr<AIRobot> createStoredRobot(AIRobotDelegate* delegate) {
    UserModel* model = UserModel::getInstance();
    const std::string name = model->getAIName();
    auto robot = AIRobot::initWith(delegate, AIRobot::engineKindOf(name), model->getAILevel());
    // The name as stored, which is what the robot reports.
    robot->setAiName(name);
    return robot;
}

int storedAILevel() {
    return UserModel::getInstance()->getAILevel();
}
