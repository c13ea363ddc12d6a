/*
 * Writes a text log of what happens in the scene, one line per event, each starting with the frame
 * number. Lines gather in a batch; those for added or changed nodes are reserved at once through a
 * slot and filled later, so they keep their place while showing the node's final look. A slot is
 * resolved at frameEnd(), or earlier when its node is removed, released or added again. start()
 * opens a recording, the engine and game hooks feed it, and take() closes the last batch and
 * returns the text. Without a recorder the hooks write nothing.
 */
#include "engine/core/Timeline.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/core/World.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/LabelBMFont.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"

namespace engine::timeline {

namespace detail {
// Kept in step with the recorder's existence: set by start(), cleared by take() and by the world
// reset.
bool g_recording = false;
}

namespace {
// A depth and not a flag, so Quiet objects may nest. While it is above 0, changing() opens no
// slots; other events are still recorded.
int g_quiet = 0;
}

Quiet::Quiet() { ++g_quiet; }
Quiet::~Quiet() { --g_quiet; }

namespace {

// What a change line compares: the node as it stood before its first
// change in the frame.
struct Look {
    bool visible = true;
    std::string frame;
    std::string text;
};

// A line whose place is taken but whose text waits. It refers to its line by index because the
// batch can grow and move.
struct Slot {
    Node* node = nullptr;  // null once resolved or gone
    size_t line = 0;       // the line of the batch it fills
    bool add = false;      // an add line, else a change line
    std::string parent;    // add: " in PARENT", taken when it was added
    Look before;           // change: the look before the frame's first change
};

struct Recorder {
    std::string out;                  // finished lines
    std::vector<std::string> lines;   // this batch, some waiting for their slot
    std::vector<Slot> slots;
    // The open slot of a node, as an index into slots; a node has at most one entry, removed when
    // its slot is resolved.
    std::unordered_map<const Node*, size_t> slotOf;
    // Kept across frames for the whole recording. The transparent comparator lets saved() look up
    // a string_view without building a string.
    std::map<std::string, std::vector<Field>, std::less<>> lastSaved;
    // The last letter line: its label, frame and place in the batch.
    const Node* letterLabel = nullptr;
    long letterFrame = -1;
    size_t letterLine = 0;
    double letterFade = 0.0;
    // Also outlives the frame, so a label's sound file is named again only when it changes.
    std::map<int, std::string> voiceOf;  // a label tag's last letter sound
};

// Returned by reference so that start() and take() can replace the pointer. The reset hook is
// registered once, on the first call, by the static's initialiser.
Recorder*& recorder() {
    static Recorder* r = nullptr;
    static const bool hooked = (world::addResetHook("timeline", world::kStageWorld,
                                                    [] {
                                                        delete r;
                                                        r = nullptr;
                                                        detail::g_recording = false;
                                                    }),
                                true);
    (void)hooked;
    return r;
}

std::string className(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter. If it fails, the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const std::string prefix = "engine::";
    if (name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
    return name;
}

std::string prefix() { return std::to_string(currentFrame()) + " "; }

bool isLabel(const Node* n) { return dynamic_cast<const Label*>(n) || dynamic_cast<const LabelBMFont*>(n); }

// Left out with everything below it: a letter, anything below a label or
// below a node that keeps its parts out.
bool leftOut(const Node* n) {
    if (dynamic_cast<const LabelLetter*>(n)) return true;
    // The walk starts at the parent, so a label, or a node that keeps its parts out, is itself
    // still recorded.
    for (const Node* p = n->getParent(); p; p = p->getParent())
        if (isLabel(p) || !p->timelineParts()) return true;
    return false;
}

bool inScene(const Node* n) {
    const Node* root = n;
    while (root->getParent()) root = root->getParent();
    // A scene is not inside itself, and a tree under a transition does not count. Nodes added to a
    // detached tree stay unrecorded until that tree joins a scene, when addSubtree() lists them
    // all.
    return root != n && dynamic_cast<const Scene*>(root) && !dynamic_cast<const TransitionScene*>(root);
}

bool recorded(const Node* n) { return inScene(n) && !leftOut(n); }

std::string quoted(const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
        if (c == '\n')
            q += "\\n";
        else if (c == '"' || c == '\\')
            q += std::string("\\") + c;
        else
            q += c;
    }
    return q + "\"";
}

std::string frameOf(const Node* n) {
    if (const auto* s = dynamic_cast<const Sprite*>(n)) {
        if (!s->getSpriteFrameName().empty()) return s->getSpriteFrameName();
        if (s->getTexture()) return s->getTexture()->getKey();
    }
    return "";
}

std::string textOf(const Node* n) {
    if (const auto* l = dynamic_cast<const Label*>(n)) return l->getString();
    if (const auto* l = dynamic_cast<const LabelBMFont*>(n)) return l->getString();
    return "";
}

Look lookOf(const Node* n) { return Look{n->isVisible(), frameOf(n), textOf(n)}; }

std::string colour(const Color3B& c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

// Writes the position always and other properties only where they differ from the default: a
// sprite tagged 3 at (10, 20) with both scales 2 and opacity 128 gives "Sprite#3 @10,20 sc2 o128",
// followed by nothing for the rest. A frame name would follow the tag.
std::string describeNode(const Node* n) {
    std::string d = idOf(n);
    const Vec2 p = n->getPosition();
    d += " @" + num(p.x) + "," + num(p.y);
    if (n->getScaleX() != 1.0f || n->getScaleY() != 1.0f) {
        d += " sc" + num(n->getScaleX());
        if (n->getScaleY() != n->getScaleX()) d += "," + num(n->getScaleY());
    }
    if (n->getOpacity() != 255) d += " o" + std::to_string(n->getOpacity());
    if (!n->isVisible()) d += " hid";
    if (n->getLocalZOrder() != 0) d += " z" + std::to_string(n->getLocalZOrder());
    const Color3B c = n->getColor();
    if (c.r != 255 || c.g != 255 || c.b != 255) d += " c" + colour(c);
    if (dynamic_cast<const LayerColor*>(n)) {
        const Size s = n->getContentSize();
        d += " sz" + num(s.width) + "x" + num(s.height);
    }
    if (n->getRotation() != 0.0f) d += " r" + num(n->getRotation());
    if (isLabel(n)) d += " " + quoted(textOf(n));
    return d;
}

// Compares only the two ends of the frame, so a node hidden and shown again yields an empty string
// and no line.
std::string changeOf(const Node* n, const Look& before, const Look& now) {
    std::string d;
    if (now.visible != before.visible) d += now.visible ? " vis1" : " vis0";
    if (now.frame != before.frame) d += " f=" + now.frame;
    if (now.text != before.text) d += " t=" + quoted(now.text);
    if (d.empty()) return "";
    // The node as it was known before the change.
    std::string id = className(typeid(*n));
    if (n->getTag() != kInvalidTag) id += "#" + std::to_string(n->getTag());
    if (!before.frame.empty()) id += ":" + before.frame;
    return "~ " + id + d;
}

void push(Recorder& r, std::string line) {
    r.lines.push_back(prefix() + std::move(line));
}

// Fills the slot's line from the node as it stands now.
void resolve(Recorder& r, Slot& slot) {
    // Slots resolved early stay in the list with a null node, so frameEnd() can pass over them.
    if (!slot.node) return;
    std::string& line = r.lines[slot.line];
    if (slot.add) {
        line += "+ " + describeNode(slot.node) + slot.parent;
    } else {
        const std::string change = changeOf(slot.node, slot.before, lookOf(slot.node));
        // The line is emptied, not erased, because other slots hold indices of later lines.
        line = change.empty() ? "" : line + change;
    }
    // With the entry gone, a later change in the same frame opens a new slot with a fresh look.
    r.slotOf.erase(slot.node);
    slot.node = nullptr;
}

void resolveNode(Recorder& r, const Node* n) {
    auto it = r.slotOf.find(n);
    if (it != r.slotOf.end()) resolve(r, r.slots[it->second]);
}

void resolveSubtree(Recorder& r, const Node* n) {
    resolveNode(r, n);
    for (const Node* c : n->getChildren()) resolveSubtree(r, c);
}

size_t openSlot(Recorder& r, Node* n, bool add) {
    // The line takes its place now, so the log follows the order in which events began and not the
    // order in which slots are filled.
    r.lines.push_back(prefix());
    Slot slot;
    slot.node = n;
    slot.line = r.lines.size() - 1;
    slot.add = add;
    r.slots.push_back(std::move(slot));
    r.slotOf[n] = r.slots.size() - 1;
    return r.slots.size() - 1;
}

// The parent is left out when it is the scene or the scene's first child, so only deeper nesting
// is spelled out.
std::string parentOf(const Node* n) {
    const Node* parent = n->getParent();
    if (!parent || dynamic_cast<const Scene*>(parent)) return "";
    if (dynamic_cast<const Scene*>(parent->getParent()) && parent->getParent()->getChildren().front() == parent) return "";
    return " in " + idOf(parent);
}

void addSubtree(Recorder& r, Node* n) {
    if (dynamic_cast<const LabelLetter*>(n)) return;
    // An open slot must be filled first, since openSlot() would overwrite its entry in slotOf and
    // removal or destruction could no longer find it.
    if (r.slotOf.count(n)) resolve(r, r.slots[r.slotOf[n]]);
    const size_t s = openSlot(r, n, true);
    // Taken now, as the node may have another parent or none by the time the line is filled.
    r.slots[s].parent = parentOf(n);
    if (isLabel(n) || !n->timelineParts()) return;
    for (Node* c : n->getChildren()) addSubtree(r, c);
}

// A scene goes by the class of its first child, or its own class if it has none; a transition
// stands for the scene it brings in.
std::string sceneName(const Scene* scene) {
    if (const auto* t = dynamic_cast<const TransitionScene*>(scene)) scene = t->getInScene();
    if (!scene) return "?";
    if (scene->getChildren().empty()) return className(typeid(*scene));
    const Node* layer = scene->getChildren().front();
    return className(typeid(*layer));
}

// The entries of `now` that differ from `before` (a missing entry counts
// as "0"), grouped by value: "[3,5-7]=1".
std::string listChange(const std::string& name, const std::vector<std::string>& before,
                       const std::vector<std::string>& now) {
    // Going from {0,0,0} to {1,0,1,1} gives "[0,2-3]=1", since index 3 was missing and counted as
    // 0. An index dropped from the end shows as "-". The map orders the groups by value as text.
    std::map<std::string, std::vector<size_t>> byValue;
    const size_t n = std::max(before.size(), now.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string was = i < before.size() ? before[i] : "0";
        const std::string is = i < now.size() ? now[i] : "-";
        if (was != is) byValue[is].push_back(i);
    }
    std::string out;
    for (const auto& [value, indices] : byValue) {
        std::string ranges;
        for (size_t k = 0; k < indices.size();) {
            size_t e = k;
            while (e + 1 < indices.size() && indices[e + 1] == indices[e] + 1) ++e;
            ranges += (ranges.empty() ? "" : ",") + std::to_string(indices[k]);
            if (e > k) ranges += "-" + std::to_string(indices[e]);
            k = e + 1;
        }
        out += " " + name + "[" + ranges + "]=" + value;
    }
    return out;
}

}  // namespace

// ---- Tests ------------------------------------------------------------------

void start() {
    Recorder*& r = recorder();
    // Starting again discards an unfinished recording, with its saved fields and letter sounds.
    delete r;
    r = new Recorder();
    detail::g_recording = true;
}

std::string take() {
    Recorder*& r = recorder();
    if (!r) return "";
    // Closes the batch first, so events since the last frame end are in the result.
    frameEnd();
    std::string out = std::move(r->out);
    delete r;
    r = nullptr;
    detail::g_recording = false;
    return out;
}

// ---- The game ---------------------------------------------------------------

void note(std::string_view line) {
    if (Recorder* r = recorder()) push(*r, std::string(line));
}

void letter(const Node* label, std::string_view glyph, double fade) {
    Recorder* r = recorder();
    if (!r) return;
    const long frame = currentFrame();
    const int tag = label ? label->getTag() : kInvalidTag;
    // A plain sound played just before in this frame goes with the letter.
    std::string sound;
    const std::string soundLine = prefix() + "se ";
    // Only a line of the form "12 se FILE" with no further space qualifies; a sound with more
    // details after the file keeps its own line.
    if (!r->lines.empty() && r->lines.back().compare(0, soundLine.size(), soundLine) == 0 &&
        r->lines.back().find(' ', soundLine.size()) == std::string::npos) {
        const std::string file = r->lines.back().substr(soundLine.size());
        // Removing the sound line also makes an earlier letter line the last one again, so the run
        // of letters can continue.
        r->lines.pop_back();
        std::string& voice = r->voiceOf[tag];
        // U+266A: the letter sounded; the file when it is not the label's last.
        sound = voice == file ? "\xe2\x99\xaa" : "\xe2\x99\xaa[" + file + "]";
        voice = file;
    }
    const std::string text = sound + std::string(glyph);
    // Letters join one line only while label, frame and fade match and nothing was logged in
    // between; any other line starts a new run.
    if (r->letterLabel == label && r->letterFrame == frame && r->letterFade == fade &&
        r->letterLine + 1 == r->lines.size()) {
        r->lines.back() += text;
        return;
    }
    // Tag 5 with a fade of 0.25 and the letter A gives "lt 5/0.25 A"; without a fade, "lt 5 A".
    push(*r, "lt " + std::to_string(tag) + (fade > 0.0 ? "/" + num(fade) : "") + " " + text);
    r->letterLabel = label;
    r->letterFade = fade;
    r->letterFrame = frame;
    r->letterLine = r->lines.size() - 1;
}

void saved(std::string_view file, const std::vector<Field>& fields) {
    Recorder* r = recorder();
    if (!r) return;
    auto it = r->lastSaved.find(file);
    const std::vector<Field>* before = it == r->lastSaved.end() ? nullptr : &it->second;
    std::string line = "save " + std::string(file);
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        // Fields are matched by position and name together, so one that moved in the list is
        // treated as new.
        const Field* was = before && i < before->size() && (*before)[i].first == f.first ? &(*before)[i] : nullptr;
        // A single value going from 10 to 12 is written as "score=12" and an unchanged one is left
        // out; anything longer goes through listChange(). The save line itself is written even if
        // no field changed.
        if (f.second.size() == 1 && (!was || was->second.size() == 1)) {
            if (!was || was->second != f.second) line += " " + f.first + "=" + f.second.front();
        } else {
            line += listChange(f.first, was ? was->second : std::vector<std::string>{}, f.second);
        }
    }
    push(*r, line);
    // Stored last, because `before` points into this map and would otherwise see the new values.
    r->lastSaved[std::string(file)] = fields;
}

// 2.5 prints as "2.5", 3 as "3" and 1200 as "1200", the point stopping the zeros from being
// stripped further. -0.0001 rounds to "-0.000", which shrinks to "-0" and becomes "0".
std::string num(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", value);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string idOf(const Node* node) {
    if (!node) return "?";
    std::string id = className(typeid(*node));
    if (node->getTag() != kInvalidTag) id += "#" + std::to_string(node->getTag());
    const std::string frame = frameOf(node);
    if (!frame.empty()) id += ":" + frame;
    return id;
}

// ---- The engine -------------------------------------------------------------

void added(Node* child) {
    Recorder* r = recorder();
    if (!r || !recorded(child)) return;
    addSubtree(*r, child);
}

void removing(Node* child) {
    Recorder* r = recorder();
    // The child must still be attached here, as recorded() climbs its parents to find the scene.
    if (!r || !recorded(child)) return;
    // Waiting lines below the child are filled before the removal line, so a node added and
    // removed in one frame shows both.
    resolveSubtree(*r, child);
    push(*r, "- " + idOf(child));
}

void released(Node* node) {
    if (Recorder* r = recorder()) resolveNode(*r, node);
}

void destroyed(Node* node) {
    Recorder* r = recorder();
    if (!r) return;
    // The node serves only as a key here and is not read. A change line still waiting is dropped,
    // and an add line ends as "+ ?".
    auto it = r->slotOf.find(node);
    if (it == r->slotOf.end()) return;
    Slot& slot = r->slots[it->second];
    if (!slot.add) r->lines[slot.line].clear();
    else r->lines[slot.line] += "+ ?";
    slot.node = nullptr;
    r->slotOf.erase(it);
}

void changing(Node* node) {
    Recorder* r = recorder();
    // Has to run before the property changes, as the look is taken here; later changes in the
    // frame find the open slot and keep the first look.
    if (!r || g_quiet > 0 || r->slotOf.count(node) || !recorded(node)) return;
    const size_t s = openSlot(*r, node, false);
    r->slots[s].before = lookOf(node);
}

void actionRun(Node* target, const Action* action) {
    Recorder* r = recorder();
    // Tests only leftOut(), so an action run on a node outside a running scene is still logged.
    if (!r || leftOut(target)) return;
    std::string d;
    if (!action->describe(d)) return;
    push(*r, "a " + idOf(target) + " " + d);
}

void sceneAsked(Scene* scene) {
    Recorder* r = recorder();
    if (!r) return;
    std::string line = "go " + sceneName(scene);
    if (const auto* fade = dynamic_cast<const TransitionFade*>(scene)) line += " fade " + num(fade->getDuration());
    push(*r, line);
}

void sceneRunning(Scene* scene) {
    if (Recorder* r = recorder()) push(*r, "scene " + sceneName(scene));
}

void frameEnd() {
    Recorder* r = recorder();
    if (!r) return;
    // Slots are filled before any line is copied out, as they write into the batch.
    for (Slot& slot : r->slots) resolve(*r, slot);
    for (std::string& line : r->lines) {
        // A change line that came to nothing holds no text.
        if (line.empty() || line.back() == ' ') continue;
        r->out += line;
        r->out += '\n';
    }
    r->lines.clear();
    r->slots.clear();
    r->slotOf.clear();
    // The letter line's index belongs to the batch just cleared, so the label is forgotten with
    // it.
    r->letterLabel = nullptr;
}

}  // namespace engine::timeline
