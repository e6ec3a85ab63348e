#pragma once

// Receiver of the robot's engine moves, implemented by the screens. The robot calls only
// onMoveGeneratedByAI, on its worker thread, with the process-wide robot mutex held: an
// implementation must not touch nodes there, only queue the code for the main thread.
class AIRobotDelegate {
public:
    virtual ~AIRobotDelegate() = default;

    virtual void onMoveGeneratedByAI(int code) = 0;
    virtual void onResetDoneByAI() = 0;
    virtual void onAIRobotStopped() = 0;
};
