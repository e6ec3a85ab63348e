/*
 * Creates touches and shifts location_ into previous_ on each move.
 */
#include "engine/Touch.h"

namespace rl {

Ptr<Touch> Touch::create(int id, Vec2 location) {
    return Ptr<Touch>(new Touch(id, location));
}

void Touch::moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
}

} // namespace rl
