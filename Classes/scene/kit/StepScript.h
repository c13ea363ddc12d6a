#pragma once
// The event-scene half of the script kit: the tables a lap's step machine is
// read from, and the pieces that need an event scene (choices, taps, the
// ending caption and the forced-choice sequence). S is a scene derived from
// EventSceneBase; the helpers reach only its public fields and calls.
//
// A lap is a set of tables (a Script) gathered from segments, each segment
// one source file covering a range of steps:
//   steps     StepRow: the step's own choreography, a function of the scene
//   labels    LabelRow (ScriptKit.h): the labels of a text step
//   texts     TextRow: the wording under (step, tag)
//   taps      TapRow: a wait step ended by a tap
// and the scene-wide tables every segment shares: checkpoints (with the
// delayed start of the first text), choices, skip marks, bad-route heads
// and the waits that count their time. A quiz (QuizBlock, at the
// end) is one table of question blocks read by runQuizStep.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "CommonGlobal.h"
#include "data/CheckPointData.h"
#include "data/EndingData.h"
#include "engine/platform/AudioEngine.h"
#include "engine/graphics/Label.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "scene/kit/ScriptKit.h"
#include "scene/kit/StepRows.h"
#include "scene/Preparation.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"

namespace kit {

constexpr const char* kSoundTextSend = "Sound/text_send.mp3";

// A wait step ended by a tap once the text-end mark shows: the labels are
// removed, the advance sound plays (unless `sound` is null) and the scene
// moves to `next` (0: step + 1) after `delay` seconds. `extra`, when set,
// does the step's own work (pictures, the road) after the labels went.
template <class S>
struct TapRow {
    int step;
    std::vector<int> labels;
    float delay;
    int next = 0;
    void (*extra)(S&) = nullptr;
    const char* sound = kSoundTextSend;
    // Only `extra`, at any time: no text-end test, no sound, no wait (the
    // ending caption's hold is cut short).
    bool anyTime = false;
    // `extra` runs after the wait has been asked for, not before the sound.
    bool extraLast = false;
    // A second effect, played right after the advance sound.
    const char* alsoSound = nullptr;
    // `extra` runs after the advance sound, before the wait is asked for.
    bool extraAfterSound = false;

    // The one form a tap table is written in: Tap(step, {labels}, delay)
    // and what the tap does beyond that, by name.
    TapRow(int s, std::vector<int> removed, float wait) : step(s), labels(std::move(removed)), delay(wait) {}
    TapRow& to(int step) {
        next = step;
        return *this;
    }
    // `fn` runs before the advance sound (see the flags above for later).
    TapRow& does(void (*fn)(S&)) {
        extra = fn;
        return *this;
    }
    TapRow& doesLast(void (*fn)(S&)) {
        extra = fn;
        extraLast = true;
        return *this;
    }
    TapRow& doesAfterSound(void (*fn)(S&)) {
        extra = fn;
        extraAfterSound = true;
        return *this;
    }
    TapRow& soundless() {
        sound = nullptr;
        return *this;
    }
    TapRow& sounds(const char* file) {
        sound = file;
        return *this;
    }
    TapRow& alsoSounds(const char* file) {
        alsoSound = file;
        return *this;
    }
    // Only `fn`, at any time (see anyTime).
    TapRow& anyTimeDoes(void (*fn)(S&)) {
        extra = fn;
        anyTime = true;
        sound = nullptr;
        return *this;
    }
    int nextStep() const { return next ? next : step + 1; }
};

// A text step's own work (shape S1, step 3): its row (StepRows.h). It runs
// after the checkpoint save, the wait step being set and the skip marks,
// before the labels of the step are made; it may set sceneStep itself.
template <class S>
using StepRow = Work<S>;

// A named closure that ends a label (LabelRow::end == End::Closure).
template <class S>
struct ClosureRow {
    int step;
    const char* name;
    engine::CallFunc* (*make)(S&);
};

// One source file's share of a lap.
template <class S>
struct Segment {
    std::vector<StepRow<S>> steps;
    std::vector<LabelRow> labels;
    std::vector<TextRow> texts;
    std::vector<TapRow<S>> taps;
    std::vector<ClosureRow<S>> closures;
};

// ---- The scene-wide tables ---------------------------------------------------
struct CheckpointRow {
    int row;   // the CheckPointData row
    int step;
    bool delayedStart;
};

// The checkpoints of `lap`, read from the game's checkpoint table: its event
// rows in order. The first text of each waits firstTextDelay, unless its
// step is one of `atOnce`.
inline std::vector<CheckpointRow> lapCheckpoints(int lap, std::initializer_list<int> atOnce) {
    std::vector<CheckpointRow> rows;
    for (int row = 0; row < CheckPointData::kCount; ++row) {
        const CheckPointData::_checkpointInfo& info = CheckPointData::m_info[row];
        if (info.sceneKind != CheckPointData::SceneEvent || info.lap != lap) continue;
        const bool now = std::find(atOnce.begin(), atOnce.end(), info.step) != atOnce.end();
        rows.push_back({row, info.step, !now});
    }
    return rows;
}

enum class DarkLayer { New, ReuseDelay, ReuseFade };

// What a choice prompt clears away first.
struct Cleanup {
    bool fadePicture = false;   // the picture (17) fades out and removes itself
    int alsoTag = -1;           // another picture that does the same
    const char* sheet = nullptr;  // removed 0.5 s later
    bool removeWithSheet = false;  // the picture only fades; removed with the sheet
    bool sheetOnlyWithAlso = false;  // the sheet goes only when `alsoTag` is shown
};

struct ChoiceRow {
    int step;  // P; P + 1 waits, P + 2 branches (resumeStep)
    const char* options[2];
    float fontSize;
    DarkLayer layer;
    const char* music;
    bool forced;
    int resume;        // resumeStep
    int branchOption;  // -1: no branch
    int branchTarget;
    Cleanup cleanup;
    bool keepSelectLayer = false;
    int otherTarget = -1;  // the other answer jumps too, without a save
    // The music the prompt starts, when it is not the one preloaded at P.
    const char* promptMusic = nullptr;
};

struct BadRouteRow {
    int ending;
    int head;   // saves its checkpoint, sets endingId, checks skip
    int first;  // the route's steps, first to last
    int last;
    int end;    // the step whose closures set StepBadEnd (StepEnding)
};

enum class SkipMark { NG, OK };
struct SkipRow {
    int step;
    SkipMark mark;
};

// ---- A lap's script ------------------------------------------------------------
template <class S>
struct Script {
    std::vector<CheckpointRow> checkpoints;
    std::vector<ChoiceRow> choices;
    std::vector<BadRouteRow> badRoutes;
    // The route to the lap's own ending: its head saves and sets endingId.
    BadRouteRow finalRoute{-1, -1, -1, -1, -1};
    std::vector<SkipRow> skips;
    // Wait steps that also count the frame time in stepTimer, without a limit.
    std::vector<int> countingWaits;

    std::vector<const Segment<S>*> segments;
    TextTable texts;
    // By step, ascending (a step's label rows in the order they were added):
    // sorted lists rather than maps, so that building a lap's script the
    // first time its scene runs takes no node for every row.
    std::vector<std::pair<int, const StepRow<S>*>> stepIndex;
    std::vector<std::pair<int, std::vector<const LabelRow*>>> labelIndex;
    std::vector<std::pair<int, const TapRow<S>*>> tapIndex;

    void add(const Segment<S>& segment) {
        segments.push_back(&segment);
        texts.add(segment.texts);
        mergeRows(stepIndex, segment.steps);
        for (const LabelRow& row : segment.labels) slot(labelIndex, row.step).push_back(&row);
        mergeRows(tapIndex, segment.taps);
    }

    const CheckpointRow* checkpoint(int step) const {
        for (const CheckpointRow& row : checkpoints)
            if (row.step == step) return &row;
        return nullptr;
    }
    const ChoiceRow* choice(int step) const {
        for (const ChoiceRow& row : choices)
            if (row.step == step) return &row;
        return nullptr;
    }
    const ChoiceRow* branch(int step) const {
        for (const ChoiceRow& row : choices)
            if (!row.forced && row.resume == step) return &row;
        return nullptr;
    }
    const BadRouteRow* badRouteHead(int step) const {
        for (const BadRouteRow& row : badRoutes)
            if (row.head == step) return &row;
        return finalRoute.head == step ? &finalRoute : nullptr;
    }
    const SkipRow* skip(int step) const {
        for (const SkipRow& row : skips)
            if (row.step == step) return &row;
        return nullptr;
    }
    const TapRow<S>* tap(int step) const {
        const auto* found = entry(tapIndex, step);
        return found ? *found : nullptr;
    }
    const StepRow<S>* stepRow(int step) const {
        const auto* found = entry(stepIndex, step);
        return found ? *found : nullptr;
    }
    const std::vector<const LabelRow*>* labels(int step) const { return entry(labelIndex, step); }
    engine::CallFunc* closure(S& scene, const LabelRow& row) const {
        for (const Segment<S>* segment : segments)
            for (const ClosureRow<S>& c : segment->closures)
                if (c.step == row.step && row.closure && std::string(c.name) == row.closure) return c.make(scene);
        engine::log("no closure '%s' for step %d", row.closure ? row.closure : "", row.step);
        return nullptr;
    }
    // Whether `step` is a text, choice or branch step the tables run. Asked
    // on every frame a scene waits at a step: the answer for the last step
    // asked is kept, as long as no row was added since.
    bool hasCase(int step) const {
        const Shape now = shape();
        if (_asked.step == step && _asked.shape == now) return _asked.has;
        _asked.has = stepRow(step) || labels(step) || choice(step) || branch(step) || badRouteHead(step) ||
                     checkpoint(step) || skip(step);
        _asked.step = step;
        _asked.shape = now;
        return _asked.has;
    }

private:
    // How many rows of each kind the script holds.
    struct Shape {
        size_t sizes[7] = {};
        int finalHead = -1;
        bool operator==(const Shape& o) const {
            return finalHead == o.finalHead && std::equal(std::begin(sizes), std::end(sizes), std::begin(o.sizes));
        }
    };
    Shape shape() const {
        return Shape{{checkpoints.size(), choices.size(), badRoutes.size(), skips.size(), stepIndex.size(),
                      labelIndex.size(), tapIndex.size()},
                     finalRoute.head};
    }
    struct Asked {
        int step = -1;
        Shape shape;
        bool has = false;
    };
    mutable Asked _asked{std::numeric_limits<int>::min(), Shape{}, false};

    template <class T>
    static bool byStep(const std::pair<int, T>& a, const std::pair<int, T>& b) {
        return a.first < b.first;
    }
    // Adds a row for each step of `rows`; a step's latest row is the one kept.
    template <class Row>
    static void mergeRows(std::vector<std::pair<int, const Row*>>& index, const std::vector<Row>& rows) {
        const auto had = static_cast<std::ptrdiff_t>(index.size());
        for (const Row& row : rows) index.push_back({row.step, &row});
        // Segments mostly list their rows in step order, after the steps before.
        if (!std::is_sorted(index.begin() + had, index.end(), byStep<const Row*>))
            std::stable_sort(index.begin() + had, index.end(), byStep<const Row*>);
        if (had > 0 && had < static_cast<std::ptrdiff_t>(index.size()) && index[size_t(had)].first <= index[size_t(had) - 1].first)
            std::inplace_merge(index.begin(), index.begin() + had, index.end(), byStep<const Row*>);
        // Equal steps lie in the order they were added: the last stays.
        size_t kept = 0;
        for (size_t i = 0; i < index.size(); ++i)
            if (i + 1 == index.size() || index[i + 1].first != index[i].first) index[kept++] = index[i];
        index.resize(kept);
    }
    // The entry of `step`, made (in its place) if there is none.
    template <class T>
    static T& slot(std::vector<std::pair<int, T>>& index, int step) {
        auto it = std::lower_bound(index.begin(), index.end(), step,
                                   [](const std::pair<int, T>& e, int s) { return e.first < s; });
        if (it == index.end() || it->first != step) it = index.insert(it, {step, T()});
        return it->second;
    }
    template <class T>
    static const T* entry(const std::vector<std::pair<int, T>>& index, int step) {
        auto it = std::lower_bound(index.begin(), index.end(), step,
                                   [](const std::pair<int, T>& e, int s) { return e.first < s; });
        return it == index.end() || it->first != step ? nullptr : &it->second;
    }
};

// A lap's segments, in the order its script adds them: the one list the
// script is gathered from and the lap's tables are built ahead by.
template <class S>
using SegmentOf = const Segment<S>& (*)();

template <class S, std::size_t N>
void addAll(Script<S>& script, const SegmentOf<S> (&segments)[N]) {
    for (SegmentOf<S> segment : segments) script.add(segment());
}

// Builds piece `piece` of a lap's tables ahead (scene/Preparation.h): each
// segment in order, then the script gathering them; false past the last.
template <class S, std::size_t N>
bool buildPiece(const SegmentOf<S> (&segments)[N], const Script<S>& (*script)(), std::size_t piece) {
    if (piece < N)
        segments[piece]();
    else if (piece == N)
        script();
    else
        return false;
    return true;
}
template <class S, std::size_t N>
constexpr std::size_t pieceCount(const SegmentOf<S> (&)[N]) {
    return N + 1;
}

// ---- What the tables must hold together ------------------------------------------
// The faults of a lap's tables, one line each (none when they hold):
//   - every label row has its text;
//   - every wait a text step leaves has what ends it: a tap row, the choice
//     prompt's setter, or work of the step's own (its function, a closure
//     of the step, a label that ends in a closure);
//   - every jump (a tap's next step, a choice's branches and resume step, a
//     route's head and steps) lands on a step the tables run, or on one of
//     `ownSteps`, the steps the lap's own code runs.
template <class S>
std::vector<std::string> validate(const Script<S>& script, const std::vector<int>& ownSteps = {}) {
    std::vector<std::string> faults;
    for (const auto& [step, rows] : script.labelIndex)
        for (const LabelRow* row : rows)
            if (!script.texts.find(row->step, row->tag))
                faults.push_back(engine::format("step %d: label %d has no text", row->step, row->tag));
    auto ownWork = [&script](int step) {
        const StepRow<S>* own = script.stepRow(step);
        if (own && own->hasWork() && !own->everyFrame) return true;
        for (const Segment<S>* segment : script.segments)
            for (const ClosureRow<S>& c : segment->closures)
                if (c.step == step) return true;
        if (const std::vector<const LabelRow*>* rows = script.labels(step))
            for (const LabelRow* row : *rows)
                if (row->end == End::Closure) return true;
        return false;
    };
    auto textStep = [&script](int step) {
        const StepRow<S>* own = script.stepRow(step);
        if (own && own->everyFrame) return false;
        return own != nullptr || script.labels(step) != nullptr;
    };
    std::vector<int> steps;
    for (const auto& entry : script.stepIndex) steps.push_back(entry.first);
    for (const auto& entry : script.labelIndex) steps.push_back(entry.first);
    std::sort(steps.begin(), steps.end());
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    for (int step : steps) {
        if (!textStep(step) || script.choice(step)) continue;
        const int wait = step + 1;
        if (!script.tap(wait) && !ownWork(step))
            faults.push_back(engine::format("step %d: nothing ends its wait %d", step, wait));
    }
    auto lands = [&](int target, const char* what, int from) {
        const bool own = std::find(ownSteps.begin(), ownSteps.end(), target) != ownSteps.end();
        if (!own && !script.hasCase(target) && !script.tap(target))
            faults.push_back(engine::format("step %d: %s %d is no step", from, what, target));
    };
    for (const auto& [step, row] : script.tapIndex)
        if (!row->anyTime) lands(row->nextStep(), "tap leads to", step);
    for (const ChoiceRow& c : script.choices) {
        lands(c.resume, "resume step", c.step);
        if (c.branchOption >= 0) lands(c.branchTarget, "branch to", c.step);
        if (c.otherTarget >= 0) lands(c.otherTarget, "other answer to", c.step);
    }
    std::vector<BadRouteRow> routes = script.badRoutes;
    if (script.finalRoute.head >= 0) routes.push_back(script.finalRoute);
    for (const BadRouteRow& r : routes) {
        lands(r.head, "route head", r.head);
        lands(r.first, "route start", r.head);
        lands(r.end, "route end", r.head);
    }
    for (const CheckpointRow& cp : script.checkpoints) lands(cp.step, "checkpoint", cp.step);
    return faults;
}

// ---- Labels ----------------------------------------------------------------------

template <class S>
LabelHost labelHost(S& scene, const Script<S>& script) {
    LabelHost host;
    host.create = [&scene](int kind, int tag, const std::string& text, float size) {
        return scene.CreateRPGLabel(static_cast<typename S::LabelKind>(kind), tag, text, size);
    };
    host.mark = [&scene] { return scene.createFuncAppearTextsend(); };
    host.firstTextDelay = &scene.firstTextDelay;
    host.textSpeed = &scene.textSpeed;
    host.closure = [&scene, &script](const LabelRow& row) { return script.closure(scene, row); };
    return host;
}

// The labels of `step` from the tables: made, readied, chained, begun.
template <class S>
std::vector<RPGLabel*> showStepLabels(S& scene, const Script<S>& script, int step) {
    const std::vector<const LabelRow*>* rows = script.labels(step);
    if (!rows) return {};
    const CheckpointRow* cp = script.checkpoint(step);
    return showLabels(&scene, labelHost(scene, script), *rows, script.texts, cp && cp->delayedStart);
}

// ---- A story step's work ------------------------------------------------------
// What a table step does once it has saved its checkpoint and set its wait
// step: the skip mark of `step`, the step's own function, then its labels
// (unless the function makes them).
template <class S>
void runStepWork(S& scene, const Script<S>& script, int step, const StepRow<S>* own) {
    if (const SkipRow* skip = script.skip(step)) {
        if (skip->mark == SkipMark::NG)
            scene.SkipNG();
        else
            scene.SkipOK();
    }
    if (own) own->perform(scene, script);
    if (!own || !own->ownLabels) showStepLabels(scene, script, step);
}

// Only the labels of `step` with the given tags, from the tables (a step
// that makes its labels at different moments, or does work between them).
template <class S>
std::vector<RPGLabel*> showStepLabels(S& scene, const Script<S>& script, int step, const std::vector<int>& tags) {
    const std::vector<const LabelRow*>* rows = script.labels(step);
    if (!rows) return {};
    std::vector<const LabelRow*> chosen;
    for (const LabelRow* row : *rows)
        if (std::find(tags.begin(), tags.end(), row->tag) != tags.end()) chosen.push_back(row);
    const CheckpointRow* cp = script.checkpoint(step);
    return showLabels(&scene, labelHost(scene, script), chosen, script.texts, cp && cp->delayedStart);
}

// A story step of a lap without choices or bad routes (nothing for a wait
// step): its early work, the checkpoint save, the wait step, then the step's
// work.
template <class S>
void runStoryTableStep(S& scene, const Script<S>& script, int step) {
    const StepRow<S>* own = script.stepRow(step);
    if (!own && !script.labels(step)) return;  // a wait step
    if (own && own->early) own->early(scene);
    // The framework finds the checkpoint by the step still being this one.
    if (script.checkpoint(step)) scene.SaveCheckPoint();
    scene.sceneStep = step + 1;
    runStepWork(scene, script, step, own);
}

// ---- Choices ------------------------------------------------------------------------

// The choice prompt: clears the pictures, shows the question picture and the
// two answers, sets selectCount for a forced choice, sets StepSelect or
// StepForcedSelect once the answers have grown in, and starts the choice
// music.
template <class S>
engine::CallFunc* choicePrompt(S& scene, const ChoiceRow& choice, int selectStep, int forcedStep) {
    S* s = &scene;
    const ChoiceRow c = choice;
    return call(engine::format("%d prompt", c.step), [s, c, selectStep, forcedStep] {
        const float dpi = s->dpiScale;
        if (c.cleanup.fadePicture) {
            auto fade = [s, &c](int tag) {
                if (c.cleanup.removeWithSheet)
                    runOnChild(s, tag, fadeOut(0.3f));
                else
                    runOnChild(s, tag, seq({fadeOut(0.3f), removeSelf()}));
            };
            fade(17);
            const bool also = c.cleanup.alsoTag >= 0 && s->getChildByTag(c.cleanup.alsoTag);
            if (also) fade(c.cleanup.alsoTag);
            if (c.cleanup.sheet && (also || !c.cleanup.sheetOnlyWithAlso)) {
                const std::string sheet = c.cleanup.sheet;
                const bool removePicture = c.cleanup.removeWithSheet;
                s->runAction(seq({delay(0.5f), call(engine::format("%d unload", c.step), [s, sheet, removePicture] {
                                      if (removePicture) s->removeChildByTag(17, true);
                                      unloadChapterSheet(sheet);
                                  })}));
            }
        }
        engine::Sprite* question = addPicture(s, "question.png", engine::Vec2(160, 350), dpi * 3.0f, 32);
        question->setOpacity(0);
        question->runAction(fadeIn(0.4f));
        s->createSelect(0, c.options[0], c.fontSize, 0, 1.0f);
        const float d = s->createSelect(1, c.options[1], c.fontSize, 0, 1.0f);
        if (c.forced) s->selectCount = 2;
        s->runAction(seq({delay(d), stepSetter(s->sceneStep, c.forced ? forcedStep : selectStep,
                                               engine::format("%d select", c.step))}));
        playSound(c.promptMusic ? c.promptMusic : c.music, Sound::MusicLoop);
    });
}

// The choice step (P): the wait step, the resume step, the music ended and
// the choice music preloaded, then the dark layer in its form runs the
// prompt.
template <class S>
void choiceStep(S& scene, const ChoiceRow& c, int selectStep, int forcedStep) {
    if (c.keepSelectLayer) scene.keepSelectLayer = true;
    scene.sceneStep = c.step + 1;
    scene.resumeStep = c.resume;
    endMusic();
    engine::AudioEngine::getInstance()->preloadBackgroundMusic(c.music);
    engine::CallFunc* prompt = choicePrompt(scene, c, selectStep, forcedStep);
    engine::Node* dark = scene.getChildByTag(10);
    if (dark && c.layer == DarkLayer::ReuseDelay) {
        dark->runAction(seq({delay(0.5f), prompt}));
    } else if (dark && c.layer == DarkLayer::ReuseFade) {
        dark->runAction(seq({fadeTo(0.4f, 200), prompt}));
    } else {
        engine::LayerColor* layer = fullWindowLayer(&scene, engine::Color4B(0, 0, 0, 0), 10);
        layer->runAction(seq({fadeTo(0.6f, 200), delay(0.5f), prompt}));
    }
}

// ---- The hand-overs ------------------------------------------------------------

// The step after a lap's continue screen: the scene goes on to the next
// lap and keeps waiting at the step the table has set (the one after this)
// while the fade takes it away (a step function for a StepRow). With
// ClearTimer its timer starts again first; otherwise it keeps what the
// forced choice left in it.
template <class S, bool ClearTimer = true>
void nextLap(S& scene) {
    const int waiting = scene.sceneStep;
    if (ClearTimer) scene.stepTimer = 0.0f;
    scene.endLap();
    scene.sceneStep = waiting;
}

// A wait step of `script` that counts its time in stepTimer while it waits
// for something else (a tap); true when `s` is at one.
template <class S>
bool runCountingWait(S& s, const Script<S>& script, float dt) {
    if (std::find(script.countingWaits.begin(), script.countingWaits.end(), s.sceneStep) == script.countingWaits.end())
        return false;
    s.stepTimer += dt;
    return true;
}

// ---- One step of the tables -------------------------------------------------------

// A text, choice or branch step of the tables (the wait steps have none):
// a choice prompt; a branch that jumps on the answer; else the checkpoint
// save, the route head, the wait step, the skip mark, the step's own work
// and its labels. S names its hand-over steps kStepSelect and
// kStepForcedSelect.
template <class S>
void runTableStep(S& scene, const Script<S>& script, int step) {
    if (!script.hasCase(step)) return;  // a wait step
    const StepRow<S>* own = script.stepRow(step);
    if (own && own->everyFrame) {
        own->perform(scene, script);
        return;
    }
    if (own && own->early) own->early(scene);
    if (const ChoiceRow* choice = script.choice(step)) {
        choiceStep(scene, *choice, S::kStepSelect, S::kStepForcedSelect);
        return;
    }
    if (const ChoiceRow* branch = script.branch(step)) {
        if (scene.selectIndex == branch->branchOption) {
            scene.sceneStep = branch->branchTarget;
            return;
        }
        if (branch->otherTarget >= 0) {
            scene.sceneStep = branch->otherTarget;
            return;
        }
    }
    if (!script.hasCase(step)) return;  // a wait step
    // The framework finds the checkpoint by the step still being this one.
    if (script.checkpoint(step)) scene.SaveCheckPoint();
    if (const BadRouteRow* head = script.badRouteHead(step)) {
        scene.endingId = head->ending;
        scene.CheckSkip();
    }
    scene.sceneStep = step + 1;
    runStepWork(scene, script, step, own);
}

// ---- Taps ---------------------------------------------------------------------------

// One tap at a wait step of the table; false when the step has no row or
// its text has not ended.
template <class S>
bool runTap(S& scene, const TapRow<S>& row) {
    if (row.anyTime) {
        if (row.extra) row.extra(scene);
        return true;
    }
    if (!scene.IsTextend()) return false;
    scene.HideTextend();
    for (int tag : row.labels) scene.removeChildByTag(tag, true);
    if (row.extra && !row.extraLast && !row.extraAfterSound) row.extra(scene);
    if (row.sound) playSound(row.sound, Sound::Effect);
    if (row.alsoSound) playSound(row.alsoSound, Sound::Effect);
    if (row.extra && row.extraAfterSound) row.extra(scene);
    scene.autoWaitStep(row.delay, row.nextStep());
    if (row.extra && row.extraLast) row.extra(scene);
    return true;
}

// ---- Timer waits ----------------------------------------------------------------------
// A wait step that ends by its timer: adds dt and, once the timer has passed
// `limit`, moves to `next`. True when it moved.
template <class S>
bool holdFor(S& s, float dt, float limit, int next) {
    s.stepTimer += dt;
    if (s.stepTimer <= limit) return false;
    s.sceneStep = next;
    return true;
}

// ---- The lap's ending caption -------------------------------------------------------
// The caption of the lap's own ending, from StepEnding (first) to the step
// after it (first + 5 waits for the exit):
//   first      save the ending, the caption fades in (tag 26)
//   first + 1  on
//   first + 2  the timer starts
//   first + 3  holds `hold` s (a tap sets the timer past it)
//   first + 4  the caption fades out; the exit closure: in a gallery
//              replay the gallery and StepIdle, else `continueStep`
//   first + 5  waits
// Laps differ in what the last two do with the timer: first + 4 clears it
// when `fadeClearsTimer`, first + 5 counts the frame time in it when
// `exitWaitCounts`.
struct CaptionParams {
    int first;
    int continueStep;
    float hold = 7.0f;
    bool fadeClearsTimer = true;
    bool exitWaitCounts = true;
    // When set, the exit is the hand-over to the scene this makes, in every
    // run (a gallery replay too: that scene takes the replay back itself):
    // a fade into a black joint scene, which fades on into the scene; every
    // sound ends and the step becomes StepIdle. continueStep is not used.
    engine::Scene* (*leadsTo)() = nullptr;
};

// The hand-over to `next`'s scene through a black joint scene (0.5 s fades
// both ways), the sounds ended, the scene at StepIdle. The inner call
// holds nothing of the scene it leaves.
template <class S>
engine::CallFunc* endingHandOver(S& scene, engine::Scene* (*next)(), const std::string& name) {
    S* s = &scene;
    return call(name, [s, next] {
        // Built while the joint scene waits.
        preparation::ahead(preparation::Tables::Ending);
        engine::CallFunc* inner = call("ending scene", [next] { scenesupport::fadeTo(next()); });
        scenesupport::fadeTo(scenes::joint(inner, engine::Color3B::BLACK));
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        audio->stopAllEffects();
        audio->stopBackgroundMusic(false);
        s->sceneStep = S::kStepIdle;
    });
}

// Runs the caption's steps; false when `step` is none of them.
template <class S>
bool runCaption(S& s, const CaptionParams& p, float dt) {
    const int step = s.sceneStep;
    if (step < p.first || step > p.first + 5) return false;
    S* scene = &s;
    switch (step - p.first) {
    case 0: {
        s.sceneStep = p.first + 1;
        s.SaveEnding();
        const EndingData::_endingInfo row = EndingData::getInstance().GetInfo(s.endingId);
        engine::Label* title = engine::Label::createWithTTF(row.title, "Font/ipam.ttf", 20.0f, engine::Size::ZERO,
                                                            engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        title->setPosition(160, 250);
        title->setOpacity(0);
        title->runAction(fadeIn(0.2f));
        s.addChild(title, 26, 26);
        [[fallthrough]];
    }
    case 1:
        s.sceneStep = p.first + 2;
        return true;
    case 2:
        s.sceneStep = p.first + 3;
        s.stepTimer = 0.0f;
        [[fallthrough]];
    case 3:
        holdFor(s, dt, p.hold, p.first + 4);
        return true;
    case 4: {
        s.sceneStep = p.first + 5;
        if (p.fadeClearsTimer) s.stepTimer = 0.0f;
        const int next = p.continueStep;
        engine::CallFunc* exit = nullptr;
        if (p.leadsTo) {
            exit = endingHandOver(s, p.leadsTo, engine::format("%d ending hand-over", p.first + 4));
        } else {
            exit = call(engine::format("%d ending exit", p.first + 4), [scene, next] {
                if (CommonGlobal::getInstance().galleryReplay) {
                    scene->replaceGalleryScene();
                    scene->sceneStep = S::kStepIdle;
                } else {
                    scene->sceneStep = next;
                }
            });
        }
        if (!runOnChild(&s, 26, seq({fadeOut(0.5f), exit, removeSelf()}))) s.runAction(seq({delay(0.5f), exit}));
        [[fallthrough]];
    }
    default:
        if (p.exitWaitCounts) s.stepTimer += dt;
        return true;
    }
}

// ---- The forced-choice sequence -------------------------------------------------------
// From StepForcedSelect (first): the sounds are preloaded, a wait, the
// laughing face pulses and fades, every answer is rewritten to the text of
// resumeStep, answer 0 is picked and confirmed for the player, and the scene
// goes back to resumeStep:
//   first       preloads, then first + 1
//   first + 1   waits `firstWait` s
//   first + 2   the face; its sequence ends in the relabel closure
//   first + 3   waits; the forced pick sets first + 6
//   first + 6   confirmSelect; after its time first + 8
//   first + 8   then first + 9 waits `yesWait` s, the yes sound and a laugh
//   first + 10  confirmYes, the dark layer goes, `handBackWait` s later
//               sceneStep := resumeStep and the music ends
struct RelabelText {
    int resumeStep;
    const char* text;
    // The voice with the acceptance (null: ForcedParams::yesLaugh).
    const char* yesVoice = nullptr;
    // A tail of the lap's own instead of the forced pick: the relabel's
    // closure sets answer 0 and goes to this step (0: none), preloading
    // `tailPreload` when set; the tail comes back to first + 6.
    int tail = 0;
    const char* tailPreload = nullptr;
};
struct ForcedParams {
    int first;
    std::vector<const char*> preloads;
    std::vector<RelabelText> texts;
    // The laughing face and its laughs (as it shows, at the pick, at the
    // acceptance) are the lap's own: it names them.
    const char* face = nullptr;
    engine::Vec2 faceAt{160, 280};
    float faceScale = 1.8f;
    float pulseScale = 2.5f;
    float pulseTime = 0.05f;
    int pulses = 3;
    const char* laugh = nullptr;
    const char* pickLaugh = nullptr;
    const char* yesLaugh = nullptr;
    const char* pickSound = "Sound/select_decide_1.mp3";
    const char* yesSound = "Sound/select_decide_yes_1.mp3";
    float firstWait = 2.5f;
    float yesWait = 1.7f;
    float handBackWait = 2.6f;
    float relabelSize = 20.0f;
    // The face's tag (and z).
    int faceTag = 17;
    // A resume step without a row rewrites no answer and goes on at once
    // (logged); otherwise the answers are emptied.
    bool keepUnlistedText = false;
    const RelabelText* row(int resumeStep) const {
        for (const RelabelText& t : texts)
            if (t.resumeStep == resumeStep) return &t;
        return nullptr;
    }
};

// The waits that end by their timers: the caption's hold and, with a
// forced choice, its wait before the face and its wait before the yes.
inline std::vector<int> timerWaits(const CaptionParams& caption, const ForcedParams* forced = nullptr) {
    std::vector<int> waits{caption.first + 3};
    if (forced) {
        waits.push_back(forced->first + 1);
        waits.push_back(forced->first + 9);
    }
    return waits;
}

// Rewrites answers 0 to selectCount - 1 to `text` and returns the time
// changeSelect gave for the last one. With no text, or no answer, nothing
// is rewritten and the caller goes on at once (logged under `who`).
template <class S>
float relabelAnswers(S& s, const char* text, float size, const std::string& who) {
    float d = 0.0f;
    bool rewrote = false;
    for (int i = 0; text && i < s.selectCount; ++i) {
        d = s.changeSelect(i, text, size);
        rewrote = true;
    }
    if (!rewrote)
        engine::log("%s: no answer rewritten (resume step %d, %d answers)", who.c_str(), s.resumeStep, s.selectCount);
    return rewrote ? d : 0.0f;
}

// The face's pulse: `pulses` times up to pulseScale and back, each move
// pulseTime s.
inline Action* facePulse(float dpi, float base, float up, float time, int pulses) {
    return repeat(seq({scaleTo(time, dpi * up), scaleTo(time, dpi * base)}), static_cast<unsigned>(pulses));
}

template <class S>
bool runForced(S& s, const ForcedParams& p, float dt) {
    const int step = s.sceneStep;
    if (step < p.first || step > p.first + 11) return false;
    S* scene = &s;
    switch (step - p.first) {
    case 0:
        for (const char* f : p.preloads) engine::AudioEngine::getInstance()->preloadEffect(f);
        s.sceneStep = p.first + 1;
        s.stepTimer = 0.0f;
        [[fallthrough]];
    case 1:
        holdFor(s, dt, p.firstWait, p.first + 2);
        return true;
    case 2: {
        s.sceneStep = p.first + 3;
        s.stepTimer = 0.0f;
        const float dpi = s.dpiScale;
        engine::Sprite* face = addPicture(&s, p.face, p.faceAt, dpi * p.faceScale, p.faceTag);
        playSound(p.laugh, Sound::Effect);
        const ForcedParams params = p;
        auto* relabel = call(engine::format("%d relabel", p.first + 2), [scene, params] {
            const RelabelText* row = params.row(scene->resumeStep);
            const char* text = row ? row->text : nullptr;
            if (!text && !params.keepUnlistedText) {
                engine::log("no forced answer text for step %d", scene->resumeStep);
                text = "";
            }
            const float d = relabelAnswers(*scene, text, params.relabelSize, engine::format("%d relabel", params.first + 2));
            scene->runAction(seq({delay(d), call(engine::format("%d forced pick", params.first + 2), [scene, params] {
                                      const RelabelText* r = params.row(scene->resumeStep);
                                      if (r && r->tail) {
                                          scene->selectIndex = 0;
                                          scene->sceneStep = r->tail;
                                          if (r->tailPreload)
                                              engine::AudioEngine::getInstance()->preloadEffect(r->tailPreload);
                                          return;
                                      }
                                      playSound(params.pickSound, Sound::Effect);
                                      playSound(params.pickLaugh, Sound::Effect);
                                      scene->selectIndex = 0;
                                      scene->sceneStep = params.first + 6;
                                  })}));
        });
        face->runAction(seq({facePulse(dpi, p.faceScale, p.pulseScale, p.pulseTime, p.pulses), fadeOut(1.0f), relabel,
                             removeSelf()}));
        [[fallthrough]];
    }
    case 3:
        s.stepTimer += dt;
        return true;
    case 6: {
        s.sceneStep = p.first + 7;
        const float d = s.confirmSelect();
        runOnChild(&s, 32, fadeOut(0.1f));
        s.runAction(seq({delay(d), stepSetter(s.sceneStep, p.first + 8, engine::format("%d confirm", p.first + 6))}));
        return true;
    }
    case 8:
        s.sceneStep = p.first + 9;
        s.stepTimer = 0.0f;
        [[fallthrough]];
    case 9:
        if (holdFor(s, dt, p.yesWait, p.first + 10)) {
            const RelabelText* row = p.row(s.resumeStep);
            playSound(p.yesSound, Sound::Effect);
            playSound(row && row->yesVoice ? row->yesVoice : p.yesLaugh, Sound::Effect);
        }
        return true;
    case 10: {
        s.sceneStep = p.first + 11;
        const float d = s.confirmYes();
        s.removeChildByTag(32, true);
        auto* release = call(engine::format("%d release layer", p.first + 10), [scene] {
            if (!scene->keepSelectLayer)
                runOnChild(scene, 10, seq({fadeTo(0.6f, 0), removeSelf()}));
            else
                scene->keepSelectLayer = false;
        });
        auto* handBack = call(engine::format("%d hand back", p.first + 10), [scene] {
            scene->sceneStep = scene->resumeStep;
            endMusic();
        });
        s.runAction(seq({delay(d), release, delay(p.handBackWait), handBack}));
        return true;
    }
    default:  // waits: first + 7 and + 11 end by a closure; + 4, + 5 are no steps
        return true;
    }
}

// ---- A quiz -------------------------------------------------------------------------
// Question blocks of six steps from the prompt step Q:
//   Q      the prompt: the counter is saved and raised, then its label
//   Q + 1  waits for a tap
//   Q + 2  the choice is set up: the panel follows on the kept dark layer
//   Q + 3  waits; the panel's setter moves on to StepSelect
//   Q + 4  the answer check (the resume step): a wrong answer goes to the
//          wrong-answer step, a right one laughs and shows two labels
//   Q + 5  waits for a tap, which leads to `next`
// The labels of Q and Q + 4 come from the lap's label tables; the reaction
// (label 11 of Q + 4) and a prompt of a timed variant are begun by the
// block's closures.
enum class QuizVariant {
    Plain,
    // The right answer counts as a prompt too: the counter is saved and
    // raised again.
    CountsTwice,
    // The right answer also preloads the ghost's laugh (its reaction's
    // closure, from the label table, is the ghost).
    Ghost,
    // The face comes back at the prompt (FaceReturn); its right answer
    // preloads the sly laugh of the next prompt.
    FaceReturn,
    // The prompt shows the sly face with its laugh and begins 2 s later.
    SlyPrompt,
    // The last question: the sly face with the long laugh on the music
    // channel, begun 5 s later; its right answer is the startled face.
    Last,
};

struct QuizBlock {
    int prompt;                         // Q
    std::vector<const char*> options;   // the answers, 0 first
    int right;                          // the right answer's index
    float offset;                       // the answers' y offset
    const char* music;                  // the choice music
    int pulsePairs;                     // the laughing face's pulses
    int next;                           // the prompt the tap at Q + 5 leads to
    QuizVariant variant = QuizVariant::Plain;
};

struct QuizParams {
    int selectStep;  // StepSelect: the base takes the question
    int wrongStep;   // a wrong answer
    int faceTag = 17;
    int darkTag = 10;
    int questionTag = 32;
    engine::Vec2 faceAt{160, 280};
    float faceScale = 1.8f;
    float pulseScale = 2.5f;
    float pulseTime = 0.05f;
    // The faces, the laughs, the startle and the ghost's sheet are the
    // lap's own: it names them.
    const char* calmFace = nullptr;
    const char* slyFace = nullptr;
    const char* startledFace = nullptr;
    const char* question = "question.png";
    const char* laugh = nullptr;
    const char* ghostLaugh = nullptr;
    const char* returnLaugh = nullptr;
    const char* slyLaugh = nullptr;
    const char* longLaugh = nullptr;
    const char* startle = nullptr;
    const char* ghostSheet = nullptr;
    float optionSize = 10.0f;
    float panelDelay = 0.5f;     // from Q + 2 to the panel
    float reactionDelay = 0.6f;  // from Q + 4 to the laugh
    float returnFade = 0.5f;     // the face coming back, then its laugh
    float returnWait = 2.0f;     // and then its prompt
    float slyWait = 2.0f;
    float lastWait = 5.0f;
    float startleWait = 0.6f;    // after the startled face, the reaction
};

// The laughing face: the face (tag faceTag, made first from calmFace when
// `makeFace`) pulses `pairs` times, then label `labelTag` begins; the laugh
// plays as the pulse starts. Without a face it does nothing (logged).
template <class S>
engine::CallFunc* quizPulse(S& scene, const QuizParams& p, int pairs, bool makeFace, int labelTag,
                            const std::string& name) {
    S* s = &scene;
    const QuizParams params = p;
    return call(name, [s, params, pairs, makeFace, labelTag, name] {
        const float dpi = s->dpiScale;
        if (makeFace) addPicture(s, params.calmFace, params.faceAt, params.faceScale * dpi, params.faceTag);
        engine::Node* face = childOrLog(s, params.faceTag, name.c_str());
        if (!face) return;
        face->runAction(seq({facePulse(dpi, params.faceScale, params.pulseScale, params.pulseTime, pairs),
                             labelChain(s, labelTag, engine::format("%s chain %d", name.c_str(), labelTag))}));
        playSound(params.laugh, Sound::Effect);
    });
}

// The face (tag faceTag) shows `frame`; nothing without one (logged).
template <class S>
void showFace(S& scene, const QuizParams& p, const char* frame, const char* what) {
    if (auto* face = dynamic_cast<engine::Sprite*>(childOrLog(&scene, p.faceTag, what))) face->setSpriteFrame(frame);
}

// The block whose steps hold `step` (Q, Q + 2 or Q + 4), or null.
inline const QuizBlock* quizBlockAt(const std::vector<QuizBlock>& blocks, int step) {
    for (const QuizBlock& b : blocks)
        if (step == b.prompt || step == b.prompt + 2 || step == b.prompt + 4) return &b;
    return nullptr;
}

namespace quizsteps {

template <class S>
void prompt(S& s, const QuizParams& p, const QuizBlock& b) {
    s.sceneStep = b.prompt + 1;
    s.saveQuiz(s.quizIndex);
    s.quizIndex += 1;
    s.CheckSkip();
    const int q = b.prompt;
    switch (b.variant) {
    case QuizVariant::FaceReturn: {
        unloadChapterSheet(p.ghostSheet);
        engine::AudioEngine::getInstance()->preloadEffect(p.returnLaugh);
        S* scene = &s;
        const QuizParams params = p;
        s.runAction(seq({call(engine::format("%d face return", q), [scene, params, q] {
            engine::Sprite* face = addPicture(scene, params.slyFace, params.faceAt, params.faceScale * scene->dpiScale,
                                              params.faceTag);
            face->setOpacity(0);
            face->runAction(seq({fadeIn(params.returnFade),
                                 soundCue(params.returnLaugh, Sound::Effect, engine::format("%d return laugh", q)),
                                 delay(params.returnWait), labelChain(scene, 11, engine::format("%d chain 11", q))}));
        })}));
        break;
    }
    case QuizVariant::SlyPrompt:
        showFace(s, p, p.slyFace, "sly prompt");
        playSound(p.slyLaugh, Sound::Effect);
        s.runAction(seq({delay(p.slyWait), labelChain(&s, 11, engine::format("%d chain 11", q))}));
        break;
    case QuizVariant::Last:
        showFace(s, p, p.slyFace, "last prompt");
        playSound(p.longLaugh, Sound::MusicOnce);
        s.runAction(seq({delay(p.lastWait), labelChain(&s, 11, engine::format("%d chain 11", q))}));
        break;
    default:
        break;
    }
}

template <class S>
void setUp(S& s, const QuizParams& p, const QuizBlock& b) {
    if (b.variant == QuizVariant::FaceReturn || b.variant == QuizVariant::SlyPrompt || b.variant == QuizVariant::Last)
        showFace(s, p, p.calmFace, "choice set-up");
    s.sceneStep = b.prompt + 3;
    s.resumeStep = b.prompt + 4;
    s.keepSelectLayer = true;
    endMusic();
    engine::AudioEngine::getInstance()->preloadBackgroundMusic(b.music);
    S* scene = &s;
    const QuizParams params = p;
    const QuizBlock block = b;
    engine::CallFunc* panel = call(engine::format("%d panel", b.prompt + 2), [scene, params, block] {
        // The question picture is only a place for the confirmation: it
        // never shows, whatever its opacity does.
        engine::Sprite* question = addPicture(scene, params.question, engine::Vec2(160, 350),
                                              3.0f * scene->dpiScale, params.questionTag);
        question->setVisible(false);
        float last = 0.0f;
        for (size_t i = 0; i < block.options.size(); ++i)
            last = scene->createSelect(static_cast<int>(i), block.options[i], params.optionSize, block.offset, 0.7f);
        scene->runAction(seq({delay(last), stepSetter(scene->sceneStep, params.selectStep,
                                                      engine::format("%d select", block.prompt + 2))}));
        playSound(block.music, Sound::MusicLoop);
    });
    if (!runOnChild(&s, p.darkTag, seq({delay(p.panelDelay), panel})))
        engine::log("quiz %d: no dark layer to run the panel on", b.prompt);
}

// False when the answer was wrong (the step is then the wrong-answer step).
template <class S>
bool check(S& s, const QuizParams& p, const QuizBlock& b) {
    s.sceneStep = b.prompt + 5;
    if (s.selectIndex != b.right) {
        s.sceneStep = p.wrongStep;
        return false;
    }
    const int step = b.prompt + 4;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (b.variant == QuizVariant::CountsTwice) {
        s.saveQuiz(s.quizIndex);
        s.quizIndex += 1;
        s.CheckSkip();
    }
    if (b.variant == QuizVariant::Last) {
        audio->preloadEffect(p.startle);
        S* scene = &s;
        const QuizParams params = p;
        s.runAction(seq({delay(p.reactionDelay), call(engine::format("%d startled face", step), [scene, params] {
                             showFace(*scene, params, params.startledFace, "startled face");
                             playSound(params.startle, Sound::Effect);
                         }),
                         delay(p.startleWait), labelChain(&s, 11, engine::format("%d chain 11", step))}));
        return true;
    }
    audio->preloadEffect(p.laugh);
    if (b.variant == QuizVariant::Ghost) audio->preloadEffect(p.ghostLaugh);
    if (b.variant == QuizVariant::FaceReturn) audio->preloadEffect(p.slyLaugh);
    s.runAction(seq({delay(p.reactionDelay),
                     quizPulse(s, p, b.pulsePairs, false, 11, engine::format("%d laughing face", step))}));
    return true;
}

}  // namespace quizsteps

// Runs `step` when it is a prompt, set-up or check step of a block; the
// block's labels follow from the script's tables. False for any other step.
template <class S>
bool runQuizStep(S& s, const Script<S>& script, const std::vector<QuizBlock>& blocks, const QuizParams& p, int step) {
    const QuizBlock* b = quizBlockAt(blocks, step);
    if (!b) return false;
    if (step == b->prompt) {
        quizsteps::prompt(s, p, *b);
    } else if (step == b->prompt + 2) {
        quizsteps::setUp(s, p, *b);
        return true;
    } else if (!quizsteps::check(s, p, *b)) {
        return true;
    }
    showStepLabels(s, script, step);
    return true;
}

// ---- A lap -----------------------------------------------------------------------
// What a lap is beyond its tables: the pieces its frame runs, in the order
// every lap runs them. A lap's update() is runLap over its descriptor.
template <class S>
struct Lap {
    const Script<S>& (*script)() = nullptr;
    // The steps at which the base takes over: a route's bad ending and a
    // question (-1: the lap hands over none there).
    int badEndStep = -1;
    int selectStep = -1;
    const std::vector<QuizBlock>* quiz = nullptr;
    const QuizParams* quizParams = nullptr;
    const CaptionParams* caption = nullptr;
    const ForcedParams* forced = nullptr;
    // The lap's own steps beyond the tables; true when it ran one.
    bool (*own)(S&, float dt) = nullptr;
    // How a step of the tables runs: runTableStep (choices, branches, routes)
    // or runStoryTableStep (a lap without them).
    void (*tableStep)(S&, const Script<S>&, int) = nullptr;
    // A step whose counting wait begins in the same update that runs it.
    int countsOnAfter = -1;

    // The quiz and the forced choice are set through these, so that a lap
    // without them does not need the scene fields they use.
    Lap& withQuiz(const std::vector<QuizBlock>& blocks, const QuizParams& params) {
        quiz = &blocks;
        quizParams = &params;
        runQuiz = [](S& s, const Lap& lap) {
            return runQuizStep(s, lap.script(), *lap.quiz, *lap.quizParams, s.sceneStep);
        };
        return *this;
    }
    Lap& withForced(const ForcedParams& params) {
        forced = &params;
        runForcedChoice = [](S& s, const Lap& lap, float dt) { return runForced(s, *lap.forced, dt); };
        return *this;
    }

    bool (*runQuiz)(S&, const Lap&) = nullptr;
    bool (*runForcedChoice)(S&, const Lap&, float) = nullptr;
};

// One update of a lap's step machine once the base's frame has let it run
// (update(): `if (updateFrame(dt)) return; kit::runLap(...)`): the
// hand-overs, the quiz, the ending caption, the forced choice, the lap's
// own steps, a counting wait, then the step of the tables.
template <class S>
void runLap(S& s, const Lap<S>& lap, float dt) {
    if (lap.badEndStep >= 0 && s.sceneStep == lap.badEndStep) {
        s.handOverBadEnding(s.endingId);
        return;
    }
    if (lap.selectStep >= 0 && s.sceneStep == lap.selectStep) {
        s.handOverQuestion(s.resumeStep);
        return;
    }
    const Script<S>& script = lap.script();
    if (lap.runQuiz && lap.runQuiz(s, lap)) return;
    if (lap.caption && runCaption(s, *lap.caption, dt)) return;
    if (lap.runForcedChoice && lap.runForcedChoice(s, lap, dt)) return;
    if (lap.own && lap.own(s, dt)) return;
    if (runCountingWait(s, script, dt)) return;
    const int step = s.sceneStep;
    lap.tableStep(s, script, step);
    if (step == lap.countsOnAfter) runCountingWait(s, script, dt);
}

}  // namespace kit
