#pragma once

// Receiver of the robot's engine moves: the screens' move queue (AIMoveQueue). The robot
// calls only onMoveGeneratedByAI, on its worker thread, with the robot's delivery lock
// held: an implementation must not touch nodes there, only queue the code for the main
// thread.
class AIRobotDelegate {
public:
    virtual ~AIRobotDelegate() = default;

    virtual void onMoveGeneratedByAI(int code) = 0;
    virtual void onResetDoneByAI() = 0;
    virtual void onAIRobotStopped() = 0;
};
