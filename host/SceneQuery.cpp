#include "host/SceneQuery.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transition.h"
#include "engine/Utf16.h"

namespace host {
namespace {

std::string num(float v) { return engine::format("%g", static_cast<double>(v)); }

// The sprite frame a node shows, when it is a sprite; empty otherwise.
std::string frameNameOf(const engine::Node&) { return std::string(); }

const engine::Label* asLabel(const engine::Node& node) { return dynamic_cast<const engine::Label*>(&node); }

void dumpNode(const engine::Node& node, int depth, std::string& out) {
    out += std::string(static_cast<size_t>(depth) * 2, ' ');
    out += className(node);
    out += " tag=" + std::to_string(node.getTag());
    out += " pos=(" + num(node.getPositionX()) + "," + num(node.getPositionY()) + ")";
    out += node.isVisible() ? " visible" : " hidden";
    out += " opacity=" + std::to_string(node.getOpacity());
    std::string frame = frameNameOf(node);
    if (!frame.empty()) out += " frame=\"" + frame + "\"";
    const engine::Label* label = asLabel(node);
    if (label) out += " text=\"" + label->getString() + "\"";
    out += "\n";
    for (const engine::Node* c : node.getChildren())
        if (!label || !dynamic_cast<const engine::LabelLetter*>(c)) dumpNode(*c, depth + 1, out);
}

void collectShown(engine::Node& node, const engine::Size& screen, Shown& out) {
    if (!node.isVisible()) return;
    if (const engine::Label* label = asLabel(node)) {
        std::string text = revealedText(*label);
        if (!text.empty()) out.texts.push_back(text);
    } else if (node.getTag() != engine::kInvalidTag && node.getDisplayedOpacity() > 0 &&
               !dynamic_cast<engine::LabelLetter*>(&node)) {
        const engine::Size& size = node.getContentSize();
        const engine::Rect box = node.getBoundingBox();
        const bool covers = box.size.width >= screen.width && box.size.height >= screen.height;
        if (size.width > 0.0f && size.height > 0.0f && !covers) {
            engine::Vec2 c = worldCentre(node);
            std::string d = className(node) + " tag " + std::to_string(node.getTag());
            std::string frame = frameNameOf(node);
            if (!frame.empty()) d += " \"" + frame + "\"";
            d += " at (" + engine::format("%.0f", static_cast<double>(c.x)) + ", " +
                 engine::format("%.0f", static_cast<double>(c.y)) + ")";
            out.targets.push_back({d, c});
        }
    }
    for (engine::Node* c : node.getChildren()) collectShown(*c, screen, out);
}

}  // namespace

std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Namespaces end at the last "::" outside template arguments.
    size_t cut = name.find('<');
    size_t colons = name.rfind("::", cut == std::string::npos ? std::string::npos : cut);
    if (colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

std::string sceneName(const engine::Scene& scene) {
    const auto& children = scene.getChildren();
    return children.empty() ? className(scene) : className(*children.front());
}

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

bool isShown(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Size& s = node.getContentSize();
    return node.convertToWorldSpace(engine::Vec2(s.width / 2.0f, s.height / 2.0f));
}

engine::Node* findShownTag(engine::Node* root, int tag) {
    if (!root || !root->isVisible()) return nullptr;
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

std::string revealedText(const engine::Node& node) {
    const engine::Label* label = asLabel(node);
    if (!label) return std::string();
    std::u16string units = engine::utf8ToUtf16(label->getString());
    std::u16string shown;
    size_t keep = 0;  // length up to the last revealed letter
    for (size_t i = 0; i < units.size(); ++i) {
        const engine::LabelLetter* letter = label->getLetter(static_cast<int>(i));
        if (!letter) {
            shown += units[i];
        } else if (letter->isVisible() && letter->getDisplayedOpacity() > 0) {
            shown += units[i];
            keep = shown.size();
        }
    }
    shown.resize(keep);
    return engine::utf16ToUtf8(shown);
}

Shown whatIsShown(engine::Node* root) {
    Shown out;
    if (root) collectShown(*root, engine::Director::getInstance()->getWinSize(), out);
    return out;
}

}  // namespace host
