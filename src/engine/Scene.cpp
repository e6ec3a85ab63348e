/*
 * Creates a scene whose content size is the Director's visible size at the moment init() runs.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace rl {

Ptr<Scene> Scene::create() {
    auto scene = makeRef<Scene>();
    scene->init();
    return scene;
}

Scene::Scene() = default;

bool Scene::init() {
    Director* director = Director::getInstance();
    setContentSize(director->getVisibleSize());
    return true;
}

} // namespace rl
