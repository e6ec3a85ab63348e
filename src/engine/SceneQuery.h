#pragma once

#include "engine/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace rl {

class Node;

// Looks for nodes in a scene graph the way a player sees it; used by scripts and tests.
// "Shown" means the node and all its ancestors are visible, its displayed opacity is not
// zero and its centre lies inside every clipping ancestor (a scroll view's view).
// "Topmost" is the last match in draw order.
namespace scene_query {

// Every node of the subtree (the root included) in draw order.
void walk(Node* root, const std::function<void(Node*)>& visitor);

// First match in draw order, searching the whole subtree; null when none.
Node* findByName(Node* root, const std::string& name);
Node* findByTag(Node* root, int tag);
std::vector<Node*> findAll(Node* root, const std::function<bool(Node*)>& match);

// The text a node shows: a Label's string or a Button's title; empty for other nodes.
std::string shownText(const Node* node);
// Whether a Sprite shows the image file or a Button has it as its normal (or, while
// disabled, disabled) image.
bool showsImage(const Node* node, const std::string& image);

// The topmost shown Label or Button showing exactly this text / this image; null when none.
Node* topmostWithText(Node* root, const std::string& text);
Node* topmostWithImage(Node* root, const std::string& image);

bool isShown(const Node* node);
// Centre of the node's content rectangle in world (design) coordinates.
Vec2 worldCenter(const Node* node);

} // namespace scene_query
} // namespace rl
