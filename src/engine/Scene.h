#pragma once

#include "engine/Node.h"

namespace rl {

// The root of a screen: a node of the visible size with its origin at the visible origin.
class Scene : public Node {
public:
    static Ptr<Scene> create();
    Scene();
    bool init() override;
    // Transitions are scenes that stand in while two scenes change places.
    virtual bool isTransition() const { return false; }
};

} // namespace rl
