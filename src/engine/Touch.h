#pragma once

#include "engine/Ref.h"
#include "engine/Types.h"

namespace rl {

// One finger (or the mouse) from press to release, in design coordinates.
class Touch : public Ref {
public:
    static Ptr<Touch> create(int id, Vec2 location);

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Moves the touch: the current location becomes the previous one.
    void moveTo(Vec2 location);

private:
    Touch(int id, Vec2 location)
        : id_(id), location_(location), previous_(location), start_(location) {}
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

} // namespace rl
