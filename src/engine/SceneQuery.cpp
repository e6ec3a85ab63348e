/*
 * Searches a node tree by walking it in draw order and reads what the nodes show. The lookups by
 * name and tag go through findAll() and take its first match. The lookups by text and image go
 * through topmost(), which keeps the last match that isShown() accepts, so the node drawn above
 * the others wins. Nothing is cached: each call walks the tree again.
 */
#include "engine/SceneQuery.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace rl::scene_query {

namespace {

// Draw order as Node::visit has it: children below z 0, the node, the other children.
void walkInDrawOrder(Node* node, const std::function<void(Node*)>& visitor) {
    // The children must already be sorted by z, since the first loop stops at the first child that
    // is not negative. With z -1, 0 and 2 the order is -1, the node itself, 0, 2.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        walkInDrawOrder(children[i].get(), visitor);
    }
    visitor(node);
    for (; i < children.size(); ++i) {
        walkInDrawOrder(children[i].get(), visitor);
    }
}

Rect worldBounds(const Node* node) {
    return node->getNodeToWorldTransform().applyToRect(Rect({0, 0}, node->getContentSize()));
}

Node* topmost(Node* root, const std::function<bool(Node*)>& match) {
    Node* found = nullptr;
    if (root) {
        walkInDrawOrder(root, [&](Node* node) {
            // The match runs first, so the climb through the ancestors in isShown() is made for
            // matching nodes only.
            if (match(node) && isShown(node)) {
                found = node;
            }
        });
    }
    return found;
}

} // namespace

void walk(Node* root, const std::function<void(Node*)>& visitor) {
    if (root) {
        walkInDrawOrder(root, visitor);
    }
}

std::vector<Node*> findAll(Node* root, const std::function<bool(Node*)>& match) {
    std::vector<Node*> found;
    walk(root, [&](Node* node) {
        if (match(node)) {
            found.push_back(node);
        }
    });
    return found;
}

// Walks the whole tree even after a hit; among duplicates the one drawn first is returned.
Node* findByName(Node* root, const std::string& name) {
    auto all = findAll(root, [&](Node* n) { return n->getName() == name; });
    return all.empty() ? nullptr : all.front();
}

Node* findByTag(Node* root, int tag) {
    auto all = findAll(root, [&](Node* n) { return n->getTag() == tag; });
    return all.empty() ? nullptr : all.front();
}

std::string shownText(const Node* node) {
    if (auto* label = dynamic_cast<const Label*>(node)) {
        return label->getString();
    }
    if (auto* button = dynamic_cast<const Button*>(node)) {
        return button->getTitleText();
    }
    return {};
}

bool showsImage(const Node* node, const std::string& image) {
    if (image.empty()) {
        return false;
    }
    if (auto* sprite = dynamic_cast<const Sprite*>(node)) {
        return sprite->getFileName() == image;
    }
    if (auto* button = dynamic_cast<const Button*>(node)) {
        return button->getNormalFile() == image ||
               (!button->isEnabled() && button->getDisabledFile() == image);
    }
    return false;
}

Node* topmostWithText(Node* root, const std::string& text) {
    return topmost(root, [&](Node* n) {
        // The type check matters for an empty text: shownText() is empty for other nodes too, and
        // they would all match.
        return (dynamic_cast<Label*>(n) || dynamic_cast<Button*>(n)) && shownText(n) == text;
    });
}

Node* topmostWithImage(Node* root, const std::string& image) {
    return topmost(root, [&](Node* n) { return showsImage(n, image); });
}

bool isShown(const Node* node) {
    if (!node || node->getDisplayedOpacity() == 0) {
        return false;
    }
    Vec2 centre = worldCenter(node);
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
        // The node's own clipping is skipped because it applies to its children. Only the centre
        // is tested, so a node half scrolled out still counts while its centre is inside.
        if (n != node && n->clipsChildren() && !worldBounds(n).containsPoint(centre)) {
            return false;
        }
    }
    return true;
}

Vec2 worldCenter(const Node* node) {
    Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

} // namespace rl::scene_query
