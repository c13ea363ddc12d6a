/*
 * Turns the running scene into a text screen for a terminal, with numbers on what can be tapped.
 * read() walks the node tree in drawing order into a snapshot of texts, buttons, pictures and
 * sounds, then numbers the buttons. lines(), text() and target() work from that last snapshot, so
 * they show nothing newer than the last read(). Log entries and message boxes come in between
 * reads through the sinks that ScreenFeed registers, and what they leave is timed against the
 * clock that read() was last given.
 */
#include "host/ScreenView.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include "Animation/AnimationPlayer.h"
#include "host/SceneQuery.h"
#include "host/ScreenNames.h"
#include "host/TextWidth.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/core/Transition.h"
#include "engine/core/Utf16.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/LabelBMFont.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"

namespace host {
namespace {

// A warning stays on the message line this many seconds of game time,
// what a key did a little less.
constexpr double kWarningSeconds = 10.0;
constexpr double kSaidSeconds = 4.0;
// Effects started this recently count as the sounds of the moment.
constexpr double kRecentSoundSeconds = 2.0;
// The widest gap kept between two pieces of one line, in columns.
constexpr int kMaxGap = 6;
// Fixed lines around the body: header, status, message, prompt.
constexpr int kFixedLines = 4;

// body() puts this behind the last line that holds text, or on a line of its own when it does not
// fit there.
const char* const kTextEndMark = "▼";

// World coordinates with y growing upwards, so minY is the lower edge. contains() counts the edges
// as inside.
struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float width() const { return maxX - minX; }
    float height() const { return maxY - minY; }
    bool contains(const engine::Vec2& p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

// The node's content rectangle in world (design) coordinates.
Box worldBox(const engine::Node& node) {
    const engine::Size& s = node.getContentSize();
    // Starts inside out, so the first corner replaces all four limits. Each corner has to be
    // converted because a rotated or mirrored node can have any of them as its extreme; the result
    // is the upright rectangle around the node.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vec2& corner : {engine::Vec2(0, 0), engine::Vec2(s.width, 0), engine::Vec2(0, s.height),
                                       engine::Vec2(s.width, s.height)}) {
        const engine::Vec2 w = node.convertToWorldSpace(corner);
        b.minX = std::min(b.minX, w.x);
        b.maxX = std::max(b.maxX, w.x);
        b.minY = std::min(b.minY, w.y);
        b.maxY = std::max(b.maxY, w.y);
    }
    return b;
}

// A tap-tuned reading of the tree: drawing order, what covers what.
class Reader {
public:
    explicit Reader(ScreenShot& shot) : _shot(shot), _win(engine::Director::getInstance()->getWinSize()) {}

    // A hidden node hides its whole subtree, so its children are not visited; the one thing still
    // looked for is a button that takes taps while hidden. The split at z 0 stops at the first
    // child that is not negative, so it relies on the children being sorted by z order.
    void visit(engine::Node& node) {
        if (!node.isVisible()) {
            hiddenButton(node);
            return;
        }
        const auto& children = node.getChildren();
        size_t i = 0;
        // As drawn: the children below z 0, the node itself, the others.
        if (!stopsHere(node))
            for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(*children[i]);
        // This has to come between the two groups of children: when the node covers the screen,
        // self() discards everything read so far, its own negative-z children included, while the
        // children visited below are kept.
        if (self(node)) return;  // the node stands for its whole subtree
        for (; i < children.size(); ++i) visit(*children[i]);
    }

    // Names the buttons that take their name from text, takes that text
    // out of the body and drops copies of one button over another.
    void finish() {
        // A text belongs to the last button drawn under it: the one it
        // stands on (an answer's glow has its own copy of the text).
        std::vector<bool> used(_shot.pieces.size(), false);
        std::vector<std::string> names(_shot.pieces.size());
        for (size_t t = 0; t < _shot.pieces.size(); ++t) {
            const ScreenPiece& text = _shot.pieces[t];
            if (text.kind != ScreenPiece::Kind::Text) continue;
            const engine::Vec2 c((text.left + text.right) / 2.0f, text.middle);
            // Searches backwards from the text, so the nearest button drawn before it wins and one
            // drawn after it is not considered. Buttons named by the table are passed over and
            // leave the text in the body.
            for (size_t b = t; b-- > 0;) {
                if (_shot.pieces[b].kind != ScreenPiece::Kind::Button || _from[b] == ButtonName::From::Table) continue;
                Box area = _boxes[b];
                // Stretches the area downwards by 0.6 of its height: a photo from y 200 to 300
                // also claims texts whose centre lies as low as y 140.
                if (_from[b] == ButtonName::From::TextUnder) area.minY -= area.height() * 0.6f;
                if (!area.contains(c)) continue;
                used[t] = true;
                // Several texts on one button are joined with spaces in drawing order. A button
                // that gets none keeps the fallback name addButton() gave it.
                names[b] += (names[b].empty() ? "" : " ") + text.text;
                break;
            }
        }
        for (size_t b = 0; b < _shot.pieces.size(); ++b)
            if (!names[b].empty()) _shot.pieces[b].text = names[b];
        std::vector<ScreenPiece> kept;
        for (size_t i = 0; i < _shot.pieces.size(); ++i) {
            if (used[i]) continue;
            const ScreenPiece& p = _shot.pieces[i];
            // Compared after the renaming above, so two copies match by the text they ended up
            // with. The copy drawn first stays, and with it the serial that number() uses to
            // remember its number.
            const bool copy = p.kind == ScreenPiece::Kind::Button &&
                              std::any_of(kept.begin(), kept.end(), [&](const ScreenPiece& k) {
                                  return k.kind == ScreenPiece::Kind::Button && k.text == p.text &&
                                         std::fabs(k.centre.x - p.centre.x) < 2.0f &&
                                         std::fabs(k.centre.y - p.centre.y) < 2.0f;
                              });
            if (!copy) kept.push_back(p);
        }
        _shot.pieces = std::move(kept);
        // Front first, each once.
        std::vector<std::string> pictures;
        for (auto it = _pictures.rbegin(); it != _pictures.rend(); ++it)
            if (std::find(pictures.begin(), pictures.end(), *it) == pictures.end()) pictures.push_back(*it);
        _shot.pictures = std::move(pictures);
    }

private:
    // A layer that covers the screen hides what was drawn before it.
    bool covers(engine::Node& node) const {
        // Layers known by class count even while they fade in. A plain colour layer counts only
        // when it is fully opaque and reaches all four screen edges, with half a unit allowed for
        // rounding.
        if (coversWhatIsUnder(className(node))) return true;
        if (!dynamic_cast<engine::LayerColor*>(&node) || node.getDisplayedOpacity() < 255) return false;
        const Box b = worldBox(node);
        return b.minX <= 0.5f && b.minY <= 0.5f && b.maxX >= _win.width - 0.5f && b.maxY >= _win.height - 0.5f;
    }

    // _shot.pieces, _boxes and _from are parallel lists and have to be emptied together. A
    // text-end mark drawn earlier is hidden too, so its flag goes with them.
    void clearUnder() {
        _shot.pieces.clear();
        _boxes.clear();
        _from.clear();
        _pictures.clear();
        _shot.textEnd = false;
    }

    // Nodes whose subtree is theirs alone (labels' letters, an animation's parts).
    static bool stopsHere(engine::Node& node) {
        // These are the types for which self() returns true. visit() skips their negative-z
        // children here and the remaining ones after self(), so letters and animation parts do not
        // show up as sprites of their own.
        return dynamic_cast<engine::Label*>(&node) || dynamic_cast<engine::LabelBMFont*>(&node) ||
               dynamic_cast<ss::Player*>(&node);
    }

    // True when the node's subtree needs no visit.
    bool self(engine::Node& node) {
        // Clearing comes before the node adds anything, so a covering node's own picture or text
        // survives.
        if (covers(node)) clearUnder();
        if (auto* label = dynamic_cast<engine::Label*>(&node)) {
            labelLines(*label);
            return true;
        }
        if (auto* bitmap = dynamic_cast<engine::LabelBMFont*>(&node)) {
            if (bitmap->getDisplayedOpacity() > 0 && !bitmap->getString().empty()) {
                const Box b = worldBox(node);
                // The floor of 8 keeps a very flat label usable for the row grouping in body(). A
                // bitmap label has its height used as its letter size as well.
                const float height = std::max(b.height(), 8.0f);
                std::string text = bitmap->getString();
                const engine::Node* parent = node.getParent();
                if (const NumberCaption* c = parent ? numberCaption(className(*parent), node.getTag()) : nullptr)
                    text = c->before + text + c->after;
                addText(text, b.minX, b.maxX, (b.minY + b.maxY) / 2.0f, height, height);
            }
            return true;
        }
        if (auto* player = dynamic_cast<ss::Player*>(&node)) {
            _pictures.push_back(animationName(player->getDataKey()));
            return true;
        }
        // Returns false even for a button, because the label that names it may be a child that
        // still has to be visited.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(&node)) sprite_(*sprite);
        return false;
    }

    // The order of the tests matters. Buttons are settled before the off-screen test, so one
    // outside the window is still listed, while marks, words and pictures count only when they are
    // not fully transparent, and words and pictures only when they overlap the window.
    void sprite_(engine::Sprite& sprite) {
        const std::string& frame = sprite.getSpriteFrameName();
        const engine::Node* parent = sprite.getParent();
        if (const ButtonName* b = buttonForFrame(frame, parent ? className(*parent) : std::string())) {
            if (sprite.getDisplayedOpacity() == 0) return;
            if (!dark(sprite)) {
                addButton(sprite, *b);
            } else {
                // Greyed out: said, not numbered.
                const Box box = worldBox(sprite);
                // Added as text, so number() passes it over and it cannot be chosen by number. The
                // letter size is set to 16 because the height of a picture says nothing about the
                // size of its letters.
                addText(std::string("(") + b->name + ": not now)", box.minX, box.maxX, (box.minY + box.maxY) / 2.0f,
                        std::max(box.height(), 8.0f), 16.0f);
            }
            return;
        }
        if (sprite.getDisplayedOpacity() == 0) return;
        if (isTextEndMark(frame)) {
            _shot.textEnd = true;
            return;
        }
        const Box box = worldBox(sprite);
        if (box.maxX <= 0 || box.minX >= _win.width || box.maxY <= 0 || box.minY >= _win.height) return;  // off the screen
        if (const char* word = wordForFrame(frame)) {
            addText(word, box.minX, box.maxX, (box.minY + box.maxY) / 2.0f, std::max(box.height(), 8.0f), 16.0f);
            return;
        }
        // A sprite made from a whole texture has no frame name, so the texture's key stands in for
        // it.
        std::string name = frame;
        if (name.empty() && sprite.getTexture()) name = sprite.getTexture()->getKey();
        if (!name.empty()) _pictures.push_back(pictureName(name));
        const std::string note = pictureNote(frame);
        if (!note.empty()) addText(note, box.minX, box.maxX, (box.minY + box.maxY) / 2.0f, 16.0f, 16.0f);
    }

    // A greyed-out button (the pause menu's video when none is loaded).
    static bool dark(const engine::Sprite& sprite) {
        const engine::Color3B& c = sprite.getDisplayedColor();
        // The sprite's own red is tested besides the displayed colour, so a white button that only
        // looks dark through its parent's tint still counts as usable. The full opacity asked for
        // keeps a button that is fading from being taken for a greyed one.
        return c.r < 64 && c.g < 64 && c.b < 64 && sprite.getDisplayedOpacity() == 255 && sprite.getColor().r < 64;
    }

    void hiddenButton(engine::Node& node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(&node);
        if (!sprite) return;
        const engine::Node* parent = sprite->getParent();
        const ButtonName* b = buttonForFrame(sprite->getSpriteFrameName(), parent ? className(*parent) : std::string());
        // Opacity and colour are not looked at here, unlike for visible buttons, since the sprite
        // is expected to be out of sight.
        if (b && b->tappableHidden) addButton(*sprite, *b);
    }

    void addButton(engine::Sprite& sprite, const ButtonName& b) {
        const Box box = worldBox(sprite);
        if (box.width() <= 0.0f || box.height() <= 0.0f) return;  // flat: no tap can hit it
        ScreenPiece p;
        p.kind = ScreenPiece::Kind::Button;
        p.text = b.name;
        p.left = box.minX;
        p.right = box.maxX;
        p.middle = (box.minY + box.maxY) / 2.0f;
        p.height = box.height();
        p.preferredNumber = b.preferredNumber;
        p.serial = sprite.getSerial();
        // This is the point target() hands out for a tap, whatever text the button is shown with.
        p.centre = worldCentre(sprite);
        _shot.pieces.push_back(p);
        _boxes.push_back(box);
        _from.push_back(b.from);
    }

    void addText(const std::string& text, float left, float right, float middle, float height, float em) {
        ScreenPiece p;
        p.text = text;
        p.left = left;
        p.right = right;
        p.middle = middle;
        p.height = height;
        p.em = em;
        _shot.pieces.push_back(p);
        // A text has no button source; From::Table only fills the slot so that _from keeps step
        // with the pieces. finish() checks the kind of a piece before it reads this.
        _boxes.push_back(Box{left, middle - height / 2.0f, right, middle + height / 2.0f});
        _from.push_back(ButtonName::From::Table);
    }

    // One text piece for each line of the label, from its first appeared
    // letter to its last (spaces between them kept).
    void labelLines(engine::Label& label) {
        const engine::Node* parent = label.getParent();
        // A typewriter label is transparent itself, so its own opacity would wrongly hide it. It
        // counts as faded only when its parent passes opacity down and is itself fully
        // transparent.
        const bool faded = isTypewriter(className(label))
                               ? parent && parent->isCascadeOpacityEnabled() && parent->getDisplayedOpacity() == 0
                               : label.getDisplayedOpacity() == 0;
        if (faded) return;
        // Split into UTF-16 units because getLetter() is asked by the index of a unit, with line
        // breaks counted too.
        const std::u16string units = engine::utf8ToUtf16(label.getString());
        const float lineHeight = label.getLineHeight();
        const engine::Vec2 origin = label.convertToWorldSpace(engine::Vec2(0, 0));
        // Measures how wide one font size comes out in the world, which takes in the scale of the
        // label and its parents: size 24 at scale 0.5 gives 12. The line height below is scaled by
        // the same ratio, so 30 becomes 15.
        const float em = std::fabs(label.convertToWorldSpace(engine::Vec2(label.getFontSize(), 0)).x - origin.x);
        const float worldLine = lineHeight * em / std::max(label.getFontSize(), 1.0f);
        size_t begin = 0;
        // The comparison includes the size, so an empty string or a trailing line break gets one
        // empty pass that adds nothing. For "ab\ncd" the lines are units 0 to 1 and 3 to 4; begin
        // then becomes 6 and the loop ends.
        while (begin <= units.size()) {
            size_t end = units.find(u'\n', begin);
            if (end == std::u16string::npos) end = units.size();
            int first = -1, last = -1;
            for (size_t i = begin; i < end; ++i) {
                const engine::LabelLetter* l = label.getLetter(static_cast<int>(i));
                if (l && l->isVisible() && l->getDisplayedOpacity() > 0) {
                    if (first < 0) first = static_cast<int>(i);
                    last = static_cast<int>(i);
                }
            }
            if (first >= 0) {
                std::u16string shown;
                for (int i = first; i <= last; ++i) {
                    const engine::LabelLetter* l = label.getLetter(i);
                    // Between the first and last shown letter, a unit without a letter object is
                    // kept, so gaps between words survive. A letter that exists but has not
                    // appeared yet is left out.
                    if (!l || (l->isVisible() && l->getDisplayedOpacity() > 0)) shown += units[static_cast<size_t>(i)];
                }
                // Both pointers are valid because first and last are set only from letters that
                // exist. A letter's position is taken as its centre, so half its width is added on
                // the outer side; the min and max below keep left before right on a mirrored
                // label.
                const engine::LabelLetter* a = label.getLetter(first);
                const engine::LabelLetter* z = label.getLetter(last);
                const engine::Vec2 from = label.convertToWorldSpace(
                    engine::Vec2(a->getPositionX() - a->getContentSize().width / 2.0f, a->getPositionY()));
                const engine::Vec2 to =
                    label.convertToWorldSpace(engine::Vec2(z->getPositionX() + z->getContentSize().width / 2.0f, z->getPositionY()));
                addText(engine::utf16ToUtf8(shown), std::min(from.x, to.x), std::max(from.x, to.x), from.y,
                        std::max(worldLine, 4.0f), std::max(em, 4.0f));
            }
            begin = end + 1;
        }
    }

    ScreenShot& _shot;
    engine::Size _win;
    // This list and _from have one entry for each entry of _shot.pieces, at the same index.
    // Whatever adds or clears pieces during the walk has to change all three.
    std::vector<Box> _boxes;              // of each piece
    std::vector<ButtonName::From> _from;  // of each piece
    std::vector<std::string> _pictures;   // drawing order
};

// The sounds of the moment: the music, and the effects started lately.
void readSounds(ScreenShot& shot) {
    const engine::AudioState& a = engine::AudioEngine::getInstance()->state();
    if (a.music != engine::MusicState::Stopped && !a.musicFile.empty()) {
        shot.music = pictureName(a.musicFile);
        shot.musicLoop = a.musicLoop;
        shot.musicPaused = a.music == engine::MusicState::Paused;
    }
    std::vector<std::string> voices;
    bool letters = false;
    for (const engine::EffectInstance& e : a.effects) {
        // Judged by how far the effect has played, so a long one leaves the list after two seconds
        // even if it can still be heard.
        if (e.paused || e.position > kRecentSoundSeconds) continue;
        const std::string file(e.file.c_str());
        std::string voice;
        if (isLetterSound(file, voice)) {
            if (std::find(voices.begin(), voices.end(), voice) == voices.end()) voices.push_back(voice);
            // All letter sounds share one entry, placed where the first of them stood in the
            // order. The empty string marks the spot until every voice is known, for example
            // "letters (girl, boy)".
            if (!letters) shot.sounds.push_back("");  // the letters' place, filled below
            letters = true;
            continue;
        }
        const std::string name = pictureName(file);
        if (std::find(shot.sounds.begin(), shot.sounds.end(), name) == shot.sounds.end()) shot.sounds.push_back(name);
    }
    if (!letters) return;
    std::string mark = "letters (";
    for (size_t i = 0; i < voices.size(); ++i) mark += (i ? ", " : "") + voices[i];
    mark += ")";
    for (std::string& s : shot.sounds)
        if (s.empty()) s = mark;
}

// Lines of the log that say nothing is wrong.
bool isChatter(const engine::LogEntry& e) {
    // The order of the tests sets the rule: plain output is chatter, an assertion is not, Android
    // entries go by priority, and the other kinds by how their text begins.
    if (e.kind == engine::LogKind::Stdout) return true;
    if (e.kind == engine::LogKind::Assert) return false;
    const std::string& t = e.text;
    if (e.kind == engine::LogKind::Android) {
        // The desktop has no Java VM by design; the host says so once.
        return e.priority < engine::kLogWarn || t.compare(0, 10, "no Java VM") == 0;
    }
    for (const char* prefix : {"anime key:", "effect key:", "bgm volume =", "effect volume =", "w = ", "m_dpi_scale",
                               "load: "})
        if (t.compare(0, std::char_traits<char>::length(prefix), prefix) == 0) return true;
    // This line is chatter unless it also says "no scene", which is worth showing. The length 26
    // has to match the quoted prefix.
    return t.compare(0, 26, "gallery replay: scene kind") == 0 && t.find("no scene") == std::string::npos;
}

// One line of the text of a log entry.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t') {
            // A run of line breaks and tabs becomes one space and leading ones vanish: "\na\n\tb"
            // gives "a b". Ordinary spaces are copied as they are.
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A body line: pieces of one line of the phone's screen.
struct Row {
    // Points into _shot.pieces, so a row is valid only while that list stays unchanged. middle and
    // height are those of the first piece and are not updated as others join.
    std::vector<const ScreenPiece*> pieces;
    float middle = 0.0f;
    float height = 0.0f;
    bool text = false;  // holds some text (not only buttons)
};

std::string buttonText(const ScreenPiece& p) {
    // "[-]" marks a button that has no number at the moment, as during a fade, when number() gives
    // out none.
    return (p.number > 0 ? "[" + std::to_string(p.number) + "] " : std::string("[-] ")) + p.text;
}

}  // namespace

void ScreenView::read(double now, std::optional<double> videoLeft) {
    // Kept beyond this call: noteLog() and say() use it as the present time until the next read().
    _now = now;
    _videoLeft = videoLeft;
    ScreenShot shot;
    engine::Director* d = engine::Director::getInstance();
    shot.fading = d->isTransitionRunning();
    if (engine::Scene* scene = shownScene()) {
        shot.scene = sceneName(*scene);
        // The reader fills the local shot, which replaces _shot only once it is numbered. Without
        // a scene the shot stays empty and header() says so.
        Reader reader(shot);
        reader.visit(*scene);
        reader.finish();
    }
    readSounds(shot);
    number(shot);
    _shot = std::move(shot);
    if (!_said.empty() && now - _saidAt > kSaidSeconds) _said.clear();
    // A negative _warningAt means there is no warning. The count of earlier ones is reset with the
    // text, so the next warning starts a fresh count.
    if (_warningAt >= 0.0 && now - _warningAt > kWarningSeconds) {
        _warning.clear();
        _moreWarnings = 0;
        _warningAt = -1.0;
    }
}

// A button keeps its number from one read to the next as long as its sprite stays, so a number
// being typed does not move to another button. _numbers maps a sprite's serial to that number.
void ScreenView::number(ScreenShot& shot) {
    std::vector<ScreenPiece*> buttons;
    for (ScreenPiece& p : shot.pieces)
        if (p.kind == ScreenPiece::Kind::Button) buttons.push_back(&p);
    // Nothing takes a tap during a fade, under a message box or a video.
    if (shot.fading || messageBoxOpen() || videoPlaying()) {
        // Forgetting the numbers here means that buttons still present afterwards are numbered
        // afresh.
        _numbers.clear();
        return;
    }
    // Takes over only the entries whose sprite is still a button and replaces _numbers at the end,
    // so the number of a vanished button is free for newcomers in the same read.
    std::map<uint64_t, int> kept;
    std::set<int> taken;
    for (ScreenPiece* b : buttons) {
        auto found = _numbers.find(b->serial);
        if (found == _numbers.end() || taken.count(found->second)) continue;
        b->number = found->second;
        kept[b->serial] = b->number;
        taken.insert(b->number);
    }
    // Newcomers: furniture first to its own number, then the rest in
    // reading order to the lowest free one (not one furniture asks for).
    std::set<int> asked;
    for (ScreenPiece* b : buttons)
        if (b->preferredNumber > 0) asked.insert(b->preferredNumber);
    std::vector<ScreenPiece*> fresh;
    for (ScreenPiece* b : buttons) {
        if (b->number > 0) continue;
        if (b->preferredNumber > 0 && !taken.count(b->preferredNumber)) {
            b->number = b->preferredNumber;
            taken.insert(b->number);
            kept[b->serial] = b->number;
        } else {
            fresh.push_back(b);
        }
    }
    std::stable_sort(fresh.begin(), fresh.end(), [](const ScreenPiece* a, const ScreenPiece* b) {
        if (std::fabs(a->middle - b->middle) > 1.0f) return a->middle > b->middle;
        return a->left < b->left;
    });
    int next = 1;
    // With 2 taken and 5 asked for by furniture, four newcomers get 1, 3, 4 and 6.
    for (ScreenPiece* b : fresh) {
        while (taken.count(next) || asked.count(next)) ++next;
        b->number = next;
        taken.insert(next);
        kept[b->serial] = next;
    }
    _numbers = std::move(kept);
}

bool ScreenView::target(int number, engine::Vec2& at) const {
    // Buttons without a number must not match a typed 0. On failure `at` is left as it was.
    if (number <= 0) return false;
    for (const ScreenPiece& p : _shot.pieces) {
        if (p.kind == ScreenPiece::Kind::Button && p.number == number) {
            at = p.centre;
            return true;
        }
    }
    return false;
}

void ScreenView::noteLog(const engine::LogEntry& entry) {
    if (isChatter(entry)) return;
    // Only the newest warning is kept in words; the ones it replaces are counted until the line
    // expires.
    if (!_warning.empty()) ++_moreWarnings;
    _warning = oneLine(entry.text);
    _warningAt = entry.time;
    // An entry stamped before the last read() is moved up to it, so it gets its full time on
    // screen: stamped 95 with _now at 100, it stays until 110.
    if (_warningAt < _now) _warningAt = _now;
}

void ScreenView::noteRecord(const engine::TraceRecord& r) {
    if (r.ev != "message") return;
    _boxTitle = oneLine(r.str("title"));
    // The text keeps its line breaks, which body() splits on; the title is shown on one line and
    // is flattened.
    _boxText = r.str("text");
    // Both fields empty is the state dismissMessageBox() leaves behind, so a message with no words
    // gets a title to be told apart from it.
    if (_boxTitle.empty() && _boxText.empty()) _boxTitle = "(a message)";
}

void ScreenView::say(const std::string& message) {
    _said = message;
    _saidAt = _now;
}

void ScreenView::dismissMessageBox() {
    _boxTitle.clear();
    _boxText.clear();
}

std::string ScreenView::header() const {
    std::string h = _shot.scene.empty() ? std::string("(no scene)") : _shot.scene;
    if (_shot.fading) h += " (fading)";
    if (!engine::Director::getInstance()->isAnimationRunning()) h += " (stopped)";
    h += " | picture: ";
    if (_shot.pictures.empty()) h += "-";
    for (size_t i = 0; i < _shot.pictures.size(); ++i) h += (i ? ", " : "") + _shot.pictures[i];
    return h;
}

std::string ScreenView::status() const {
    std::string s = "music: ";
    if (_shot.music.empty()) {
        s += "-";
    } else {
        s += _shot.music;
        if (_shot.musicLoop) s += " (loop)";
        if (_shot.musicPaused) s += " (paused)";
    }
    s += " | sounds: ";
    if (_shot.sounds.empty()) s += "-";
    for (size_t i = 0; i < _shot.sounds.size(); ++i) s += (i ? ", " : "") + _shot.sounds[i];
    return s;
}

std::string ScreenView::messageLine(int columns) const {
    // Help goes before what a key did, and that before warnings. The lower ones are not lost, only
    // out of sight until the upper one is gone. After three warnings the line reads "log (2 more
    // before): " and the newest.
    if (_help) return screenKeysHelp(columns);
    if (!_said.empty()) return _said;
    if (_warning.empty()) return std::string();
    if (_moreWarnings == 0) return "log: " + _warning;
    return "log (" + std::to_string(_moreWarnings) + " more before): " + _warning;
}

std::string ScreenView::prompt(int columns) const {
    const std::string left = "> " + _typed;
    const char* hints[] = {"number+Enter: tap it  Enter: tap the centre  b: back  ?: keys  q: quit",
                           "N+Enter: tap N  Enter: centre  ?: keys  q: quit", "?: keys  q: quit"};
    // Takes the longest hint that leaves two columns free after the typed text. The first is 70
    // wide, so with "> 12" it needs 76 columns; below that the next is tried, and in the end the
    // typed text stands alone.
    for (const char* hint : hints) {
        const int room = columns - displayWidth(left) - displayWidth(hint);
        if (room >= 2) return padRight(left, columns - displayWidth(hint)) + hint;
    }
    return left;
}

std::vector<std::string> ScreenView::body(int columns, int rows) const {
    std::vector<std::string> out;
    // A video, and after it a message box, replaces the whole picture, so the pieces of the
    // snapshot are not laid out in either case.
    if (videoPlaying()) {
        // Whole seconds, rounded up: the last one shows as 1 s to its end.
        const long left = std::max(1L, static_cast<long>(std::ceil(*_videoLeft - 1e-6)));
        if (rows > 0) out.push_back("a video plays (" + std::to_string(left) + " s left)");
        return out;
    }
    if (messageBoxOpen()) {
        out.push_back("(message box) " + _boxTitle);
        size_t start = 0;
        // The test for an empty text avoids a blank line in a box that has only a title. Empty
        // lines inside the text are still passed on to wrapWidth().
        while (start <= _boxText.size() && !_boxText.empty()) {
            size_t end = _boxText.find('\n', start);
            if (end == std::string::npos) end = _boxText.size();
            for (const std::string& l : wrapWidth("  " + _boxText.substr(start, end - start), columns, 2)) out.push_back(l);
            start = end + 1;
        }
        out.push_back("Enter: OK");
        if (static_cast<int>(out.size()) > rows) out.resize(static_cast<size_t>(std::max(rows, 0)));
        return out;
    }

    // Rows top to bottom: pieces whose middles lie within half the smaller
    // height of each other stand on one line.
    std::vector<const ScreenPiece*> order;
    for (const ScreenPiece& p : _shot.pieces) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(),
                     [](const ScreenPiece* a, const ScreenPiece* b) { return a->middle > b->middle; });
    std::vector<Row> phoneRows;
    for (const ScreenPiece* p : order) {
        if (!phoneRows.empty()) {
            Row& r = phoneRows.back();
            // Pieces 30 and 20 high share a row when their middles are at most 9 apart. The
            // distance is taken from the row's first piece, so a slanting series of pieces cannot
            // pull one row further and further down.
            const float tolerance = std::max(2.0f, 0.45f * std::min(r.height, p->height));
            if (std::fabs(r.middle - p->middle) <= tolerance) {
                r.pieces.push_back(p);
                r.text = r.text || p->kind == ScreenPiece::Kind::Text;
                continue;
            }
        }
        phoneRows.push_back(Row{{p}, p->middle, p->height, p->kind == ScreenPiece::Kind::Text});
    }

    // Each row as terminal lines: pieces left to right, gaps kept (in
    // columns of half a letter), a row wider than the terminal broken
    // between pieces, a piece wider than it broken between letters.
    struct Line {
        // The two flags decide what goes when space is short: blank lines are dropped first, and
        // lines with a button are spared when text is cut.
        std::string text;
        bool hasButton = false;
        bool blank = false;
    };
    std::vector<Line> lines;
    // Lines of text keep their indent from the text's left margin (a
    // speech's second line, a line set off to the right); lines with
    // buttons start at the left.
    float margin = 1e9f;
    // If every row holds a button, margin keeps its huge start value; that does no harm, as
    // indents are worked out only for rows without buttons.
    for (const Row& row : phoneRows) {
        const bool buttons = std::any_of(row.pieces.begin(), row.pieces.end(),
                                         [](const ScreenPiece* p) { return p->kind == ScreenPiece::Kind::Button; });
        if (!buttons)
            for (const ScreenPiece* p : row.pieces) margin = std::min(margin, p->left);
    }
    const Row* previous = nullptr;
    int lastTextLine = -1;
    // The blank line depends on the distance between middles: rows 20 high get one between them
    // when they are more than 32 apart.
    for (const Row& row : phoneRows) {
        // A paragraph break of the phone's screen: one blank line.
        if (previous && previous->middle - row.middle > 1.6f * std::max(previous->height, row.height) && !lines.empty())
            lines.push_back(Line{"", false, true});
        previous = &row;
        std::vector<const ScreenPiece*> pieces = row.pieces;
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const ScreenPiece* a, const ScreenPiece* b) { return a->left < b->left; });
        Line line;
        int used = 0;
        const bool buttons = std::any_of(pieces.begin(), pieces.end(),
                                         [](const ScreenPiece* p) { return p->kind == ScreenPiece::Kind::Button; });
        if (!buttons) {
            const ScreenPiece* first = pieces.front();
            // Two columns stand for one letter size: a text 60 units right of the margin with
            // letters of 24 is indented by 5. The limit of half the terminal leaves room for the
            // words.
            int indent = static_cast<int>(std::lround((first->left - margin) * 2.0f / std::max(first->em, 1.0f)));
            indent = std::min(std::max(indent, 0), columns / 2);
            line.text.assign(static_cast<size_t>(indent), ' ');
            used = indent;
        }
        const ScreenPiece* before = nullptr;
        for (const ScreenPiece* p : pieces) {
            const bool button = p->kind == ScreenPiece::Kind::Button;
            const std::string text = button ? buttonText(*p) : p->text;
            const int width = displayWidth(text);
            int gap = 0;
            if (before) {
                // Measured like the indent, so 24 units at letter size 24 give 2 columns. It is
                // held between 0 and kMaxGap, then raised to at least 2 beside a button so that
                // labels do not run together.
                gap = static_cast<int>(std::lround((p->left - before->right) * 2.0f / std::max(p->em, 1.0f)));
                gap = std::min(std::max(gap, 0), kMaxGap);
                if (button || before->kind == ScreenPiece::Kind::Button) gap = std::max(gap, 2);
                else if (p->left < before->right - 0.5f) gap = std::max(gap, 1);  // laid over each other
            }
            // The piece moves to a new line, which starts at the left without the row's indent.
            if (before && used + gap + width > columns) {
                lines.push_back(line);
                line = Line{};
                used = 0;
                gap = 0;
            }
            // The gap is 0 whenever this branch is reached: either the piece is the first of its
            // row or the break above has just reset it. That is why the gap is not added here.
            if (width > columns - used) {
                std::vector<std::string> parts = wrapWidth(text, columns - used);
                for (size_t i = 0; i + 1 < parts.size(); ++i) {
                    line.text += parts[i];
                    // Marked on every line that carries a part of the button, so no part of a
                    // wrapped name is cut away later.
                    line.hasButton = line.hasButton || button;
                    lines.push_back(line);
                    line = Line{};
                }
                line.text += parts.back();
                // Measured again from the line, since it may hold an indent and the text or just
                // the last part on a fresh line.
                used = displayWidth(line.text);
            } else {
                line.text += std::string(static_cast<size_t>(gap), ' ') + text;
                used += gap + width;
            }
            line.hasButton = line.hasButton || button;
            before = p;
        }
        lines.push_back(line);
        // Rows are laid out downwards, so this ends as the last line of the lowest row with text,
        // which is where the end mark belongs.
        if (row.text) lastTextLine = static_cast<int>(lines.size()) - 1;
    }
    // Has to come before lines are dropped, because lastTextLine is an index that dropping would
    // shift.
    if (_shot.textEnd) {
        if (lastTextLine < 0) {
            lines.push_back(Line{kTextEndMark, false, false});
        } else {
            Line& l = lines[static_cast<size_t>(lastTextLine)];
            if (displayWidth(l.text) + 2 <= columns)
                l.text += std::string(" ") + kTextEndMark;
            else
                lines.insert(lines.begin() + lastTextLine + 1, Line{kTextEndMark, false, false});
        }
    }

    // Too many lines: blank ones go first, then text from the top (the
    // oldest), never a line with something to tap.
    auto drop = [&](auto&& which) {
        // After an erase the next line slides into position i, so i moves on only when a line is
        // kept. It stops as soon as the rest fits.
        for (size_t i = 0; i < lines.size() && static_cast<int>(lines.size()) > rows;) {
            if (which(lines[i]))
                lines.erase(lines.begin() + static_cast<long>(i));
            else
                ++i;
        }
    };
    drop([](const Line& l) { return l.blank; });
    int cut = 0;
    if (static_cast<int>(lines.size()) > rows) {
        // Room for the line that says text was cut.
        for (size_t i = 0; i < lines.size() && static_cast<int>(lines.size()) + 1 > rows;) {
            if (!lines[i].hasButton) {
                lines.erase(lines.begin() + static_cast<long>(i));
                ++cut;
            } else {
                ++i;
            }
        }
    }
    if (cut > 0) out.push_back("(" + std::to_string(cut) + " more lines above)");
    for (const Line& l : lines) out.push_back(l.text);
    // Keeps the promise lines() builds on, that no more than `rows` lines come back; a negative
    // `rows` gives none.
    if (static_cast<int>(out.size()) > rows) out.resize(static_cast<size_t>(std::max(rows, 0)));
    return out;
}

// For positive sizes the result has exactly `rows` lines: the body is padded with empty ones, so
// status, message and prompt stay at the bottom whatever the body holds.
std::vector<std::string> ScreenView::lines(int columns, int rows) const {
    std::vector<std::string> out;
    if (rows <= 0 || columns <= 0) return out;
    auto fit = [&](const std::string& s) { return fitWidth(s, columns); };
    const int bodyRows = std::max(0, rows - kFixedLines);
    if (rows < kFixedLines) {
        // A tiny terminal: the prompt, then as much as fits above it.
        const std::vector<std::string> all = lines(columns, kFixedLines);
        return std::vector<std::string>(all.end() - rows, all.end());
    }
    out.push_back(fit(header()));
    std::vector<std::string> b = body(columns, bodyRows);
    for (const std::string& l : b) out.push_back(fit(l));
    while (static_cast<int>(out.size()) < 1 + bodyRows) out.emplace_back();
    out.push_back(fit(status()));
    out.push_back(fit(messageLine(columns)));
    out.push_back(fit(prompt(columns)));
    return out;
}

// The same screen as one string, with trailing spaces removed and a line break after each line. A
// size of zero or less gives an empty string.
std::string ScreenView::text(int columns, int rows) const {
    std::string out;
    for (std::string l : lines(columns, rows)) {
        while (!l.empty() && l.back() == ' ') l.pop_back();
        out += l + "\n";
    }
    return out;
}

std::string screenKeysHelp(int columns) {
    // Ordered from longest to shortest, since the first that fits is taken. If none fits, the last
    // is returned too wide and lines() trims it.
    const char* wordings[] = {
        ("keys: a number and Enter taps that thing; Enter alone taps the centre (reads on); b: the back key; "
         "Backspace, Esc: undo a digit, the number; ?: this help; q: quit"),
        "keys: N Enter taps N; Enter the centre (reads on); b the back key; Backspace, Esc undo; q quit",
        "keys: N Enter: tap N; Enter: centre; b: back; Backspace/Esc: undo; q: quit",
    };
    for (const char* w : wordings)
        if (displayWidth(w) <= columns) return w;
    return wordings[std::size(wordings) - 1];
}

// Both sinks hold the view by reference, so the view has to outlive the feed. With `shown` false
// nothing is registered and the view gets no log or message records from here.
ScreenFeed::ScreenFeed(ScreenView& view, bool shown) {
    if (!shown) return;
    _logSink = engine::logcapture::addSink([&view](const engine::LogEntry& e) { view.noteLog(e); });
    _traceSink = engine::trace::addSink([&view](const engine::TraceRecord& r) { view.noteRecord(r); }, {"message"});
}

ScreenFeed::~ScreenFeed() {
    // Tested first because a feed made with `shown` false has no sink to remove.
    if (_logSink) engine::logcapture::removeSink(_logSink);
    if (_traceSink) engine::trace::removeSink(_traceSink);
}

}  // namespace host
