#pragma once
// What the host reads off the scene tree: scene names, tagged nodes, the
// node dump, and revealed label text.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace host {

// A node's class: its demangled type name without namespaces.
const std::string& className(const engine::Node& node);
// The game's name for a scene: the class of its layer (its first child),
// or the scene's own class when it has no child.
const std::string& sceneName(const engine::Scene& scene);
// The node whose class names the scene.
const engine::Node& sceneNamer(const engine::Scene& scene);

// The running scene, or null while a transition runs (nothing of a fading
// scene takes input).
engine::Scene* settledScene();
// The scene being drawn: the running scene, or the shown side of a fade.
engine::Scene* shownScene();

// Visible itself and through all its ancestors.
bool isShown(const engine::Node& node);
// The centre of the node's content, in world (design) coordinates.
engine::Vec2 worldCentre(const engine::Node& node);
// The first shown node with that tag, depth first in drawing order.
engine::Node* findShownTag(engine::Node* root, int tag);

// One line a node, two spaces of indent a level: class, tag, position,
// visibility, opacity, and a sprite's frame name (or image file) or a
// label's text, in double quotes with the quote, the backslash and control
// characters escaped (a line break is \n). Label letters are summed up by
// the label's text.
std::string dumpTree(const engine::Node* root);

// A label's text as far as it has appeared: letters that are visible and not
// fully transparent (spaces and line feeds are kept between them). A bitmap
// label, which has no letter nodes, shows all of its text unless it is fully
// transparent.
std::string revealedText(const engine::Node& label);

}  // namespace host
