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
    // A screen laid out for the design width only (the portrait column): in a wider view it
    // is shown centred, and while it runs the visible size is the column's.
    void setColumnLayout(bool column) { column_ = column; }
    bool isColumnLayout() const { return column_; }

private:
    bool column_ = false;
};

} // namespace rl
