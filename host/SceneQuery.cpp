/*
 * Reads the engine's node tree without changing it and turns it into names, positions and text for
 * the host. The Director supplies the scene to start from, and the searches and the dump then
 * recurse through the children. What a node is gets decided by its runtime type: className names
 * it, and dynamic casts pick out sprites and labels. Results that are pointers or references to
 * nodes point into the live tree, so they are good only as long as those nodes are.
 */
#include "host/SceneQuery.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/LabelBMFont.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/core/Transition.h"
#include "engine/core/Utf16.h"

namespace host {
namespace {

// %g drops trailing zeros and keeps six significant digits, so 160.0 prints as 160 and 12.5 as
// 12.5.
std::string num(float v) { return engine::format("%g", static_cast<double>(v)); }

// A string in double quotes, as the dump shows texts and names: line
// breaks and other control characters escaped, so that a node stays on one
// line of the dump.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out += engine::format("\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                else
                    out += c;
        }
    }
    return out + "\"";
}

// The sprite frame a sprite shows; empty for anything else.
std::string frameNameOf(const engine::Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    return sprite ? sprite->getSpriteFrameName() : std::string();
}

// The image file of a sprite made from one (not from a frame), relative to
// the resource root when it lies under it.
std::string imageOf(const engine::Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    // A sprite with a frame name is turned away here, so a line of the dump carries a frame or an
    // image, never both.
    if (!sprite || !sprite->getSpriteFrameName().empty() || !sprite->getTexture()) return std::string();
    std::string key = sprite->getTexture()->getKey();
    const std::string& root = engine::FileUtils::getInstance()->getResourceRoot();
    // The root is cut off as plain text, by its length; a key that does not begin with it is
    // returned whole.
    if (!root.empty() && key.compare(0, root.size(), root) == 0) key.erase(0, root.size());
    return key;
}

// Both casts give null for a node of another type, which the callers use as their type test.
const engine::Label* asLabel(const engine::Node& node) { return dynamic_cast<const engine::Label*>(&node); }
const engine::LabelBMFont* asBitmapLabel(const engine::Node& node) {
    return dynamic_cast<const engine::LabelBMFont*>(&node);
}

// The string of either kind of label; false for other nodes.
bool labelString(const engine::Node& node, std::string& text) {
    if (const engine::Label* l = asLabel(node)) text = l->getString();
    else if (const engine::LabelBMFont* b = asBitmapLabel(node)) text = b->getString();
    else return false;
    return true;
}

// Writes the node's own line, then its children one level deeper, so parents come before children
// and siblings keep the order of getChildren().
void dumpNode(const engine::Node& node, int depth, std::string& out) {
    out += std::string(static_cast<size_t>(depth) * 2, ' ');
    out += className(node);
    out += " tag=" + std::to_string(node.getTag());
    out += " pos=(" + num(node.getPositionX()) + "," + num(node.getPositionY()) + ")";
    out += node.isVisible() ? " visible" : " hidden";
    out += " opacity=" + std::to_string(node.getOpacity());
    std::string frame = frameNameOf(node);
    if (!frame.empty()) out += " frame=" + quoted(frame);
    std::string image = imageOf(node);
    if (!image.empty()) out += " image=" + quoted(image);
    std::string text;
    if (labelString(node, text)) out += " text=" + quoted(text);
    out += "\n";
    const engine::Label* label = asLabel(node);
    // Letters are left out only directly under a Label, whose text is already on its line; other
    // children of a label are still dumped.
    for (const engine::Node* c : node.getChildren())
        if (!label || !dynamic_cast<const engine::LabelLetter*>(c)) dumpNode(*c, depth + 1, out);
}

}  // namespace

// The returned reference stays valid as the cache grows, because an unordered_map does not move
// its elements when it rehashes.
const std::string& className(const engine::Node& node) {
    // Demangled once a class: waits ask for the running scene's name after
    // every frame.
    static std::unordered_map<std::type_index, std::string> names;
    const std::type_info& type = typeid(node);
    auto found = names.find(type);
    if (found != names.end()) return found->second;
    const char* mangled = type.name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
    // mangled name is used and cached instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Namespaces end at the last "::" outside template arguments.
    size_t cut = name.find('<');
    // For "game::List<game::Item>" the search starts at the '<' and goes backwards, finds the
    // first "::" and leaves "List<game::Item>". Searching from the end would leave "Item>".
    size_t colons = name.rfind("::", cut == std::string::npos ? std::string::npos : cut);
    if (colons != std::string::npos) name.erase(0, colons + 2);
    return names.emplace(type, std::move(name)).first->second;
}

const engine::Node& sceneNamer(const engine::Scene& scene) {
    const auto& children = scene.getChildren();
    return children.empty() ? static_cast<const engine::Node&>(scene) : *children.front();
}

const std::string& sceneName(const engine::Scene& scene) { return className(sceneNamer(scene)); }

engine::Scene* settledScene() {
    engine::Director* d = engine::Director::getInstance();
    return d->isTransitionRunning() ? nullptr : d->getRunningScene();
}

engine::Scene* shownScene() {
    engine::Director* d = engine::Director::getInstance();
    if (engine::TransitionScene* t = d->getRunningTransition())
        return t->isInSceneShown() ? t->getInScene() : t->getOutScene();
    return d->getRunningScene();
}

// Opacity plays no part: a fully transparent node still counts as shown.
bool isShown(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Size& s = node.getContentSize();
    // The centre is taken in the node's own space first, so a 100 x 40 node starts from (50, 20)
    // whatever its anchor.
    return node.convertToWorldSpace(engine::Vec2(s.width / 2.0f, s.height / 2.0f));
}

// A hidden node ends the search of its whole branch. The ancestors of `root` are not looked at, so
// the caller should start from the top of a tree.
engine::Node* findShownTag(engine::Node* root, int tag) {
    if (!root || !root->isVisible()) return nullptr;
    // The node is tested before its children, so a parent wins over a descendant with the same
    // tag.
    if (root->getTag() == tag) return root;
    for (engine::Node* c : root->getChildren())
        if (engine::Node* found = findShownTag(c, tag)) return found;
    return nullptr;
}

std::string dumpTree(const engine::Node* root) {
    std::string out;
    if (root) dumpNode(*root, 0, out);
    return out;
}

// Letters are looked up by their index in the UTF-16 form of the string, hence the conversion
// there and back. Hidden letters are skipped, and units without a letter node are kept for the
// time being.
std::string revealedText(const engine::Node& node) {
    const engine::Label* label = asLabel(node);
    if (!label) {
        // A bitmap label has no letters of its own: all of it or nothing.
        const engine::LabelBMFont* b = asBitmapLabel(node);
        return b && b->getDisplayedOpacity() > 0 ? b->getString() : std::string();
    }
    std::u16string units = engine::utf8ToUtf16(label->getString());
    std::u16string shown;
    size_t keep = 0;  // length up to the last revealed letter
    for (size_t i = 0; i < units.size(); ++i) {
        const engine::LabelLetter* letter = label->getLetter(static_cast<int>(i));
        if (!letter) {
            // Added without moving `keep`, as it is not yet known whether a revealed letter
            // follows.
            shown += units[i];
        } else if (letter->isVisible() && letter->getDisplayedOpacity() > 0) {
            shown += units[i];
            keep = shown.size();
        }
    }
    // Cuts off what was added after the last revealed letter. With only "Hi" of "Hi you" revealed,
    // `shown` is "Hi " and `keep` is 2, so the result is "Hi"; with nothing revealed it is empty.
    shown.resize(keep);
    return engine::utf16ToUtf8(shown);
}

}  // namespace host
