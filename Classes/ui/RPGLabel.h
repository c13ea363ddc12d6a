#pragma once
// The typewriter label of every story text. The whole text is laid out at
// once by the engine's TrueType label; Ready then plans when each letter
// appears (one interval per letter, longer pauses after 。 and 、, extra
// waits for line feeds and ideographic spaces, an optional fade-in, a
// speaking sound per letter thinned to a minimum gap and, with the say flag,
// only inside 「」) and leaves every letter hidden and paused; Begin lets
// them run. The letters appear by one clock, an engine action on the last
// letter, so pausing the label (or a scene that pauses its labels) holds it
// where it is.
//
// Usual order: create, SetSE / SetSayFlag, add to the scene, Ready(...),
// SetEndFunc(...), Begin() or Begin(delay); Skip() and IsFinish() while it
// runs. The end function runs once, after the last letter and the end wait.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ReusableSequence.h"
#include "engine/graphics/Label.h"

namespace engine {
class CallFunc;
class DelayTime;
class Sequence;
}

class RPGLabel : public engine::Label {
public:
    static RPGLabel* create(const std::string& text, const std::string& fontFile, float fontSize,
                            const engine::Size& dimensions = engine::Size::ZERO,
                            engine::TextHAlignment hAlign = engine::TextHAlignment::LEFT,
                            engine::TextVAlignment vAlign = engine::TextVAlignment::TOP);

    // The letter sound; "" (or null) silences the letters. Preloaded when
    // set; read when each letter's sound is due, so it may change after Ready.
    void SetSE(const char* file);
    // The minimum gap between two letter sounds. Ready resets it to 0.04 and
    // plans the sounds with the gap in force then, so a gap set after Ready
    // only counts for the next Ready.
    void SetSEtime(float seconds);
    // When set, only letters inside 「」 sound.
    void SetSayFlag(bool sayFlag);
    // Keeps (retains) the call to run when the reveal ends; a call kept
    // before is released.
    void SetEndFunc(engine::CallFunc* func);

    // Plans the reveal; every letter ends up hidden and paused. With
    // usePlayRate the interval, line-feed and space waits are multiplied by
    // m_play_rate; in skip mode (m_skip_rate > 0) all five times shrink by
    // that fraction and no letter sounds.
    void Ready(float interval, float fadeTime, float newlineWait, float spaceWait, float endWait, bool usePlayRate);
    // Lets the planned letters run.
    void Begin();
    // Begin() after `delay` seconds, run on the label node itself (so a
    // pause of the label holds the delay too).
    void Begin(float delay);
    // Holds the letters; Begin() lets them go on.
    void Pause();
    // Reveals the rest quickly: re-plans from hidden at 0.05 s a letter
    // (times the play rate), no fade and no waits, and goes on at once when
    // the label had begun. Does nothing once the reveal has finished.
    void Skip();
    bool IsFinish() const { return m_finish; }

    // The node's own pause and resume, plus the letters once begun.
    void resume() override;
    void pause() override;

    static void setPlayRate(float rate) { m_play_rate = rate; }
    static void setSkipRate(float rate) { m_skip_rate = rate; }

    // Process-wide reading speed factor (1.0 at load) and skip mode (above 0
    // is skip mode; -0.1 at load). Scenes read m_play_rate to pace their own
    // delays with the text.
    static float m_play_rate;
    static float m_skip_rate;

protected:
    RPGLabel();
    ~RPGLabel() override;

private:
    class RevealClock;
    // One letter of the plan: when it is due (seconds after Begin, as its
    // own delay would be), and whether it sounds.
    struct PlannedLetter {
        engine::LabelLetter* letter;  // held by the label
        int index;
        float at;
        bool sound;
    };

    void playLetterSound(bool sound, float skipRate);
    void appear(engine::Node* letter);
    void endCall();
    // Shows every planned letter due at `elapsed` seconds that has not been
    // shown; true once the last one has.
    bool revealUpTo(double elapsed);
    // Every node that carries part of the reveal: the letters, and the
    // blank-text carrier when there is one.
    template <class F>
    void forEachRevealNode(F&& f);

    float m_interval = 0.05f;
    float m_fade_time = 0.0f;
    float m_newline_wait = 0.0f;
    float m_space_wait = 0.0f;
    float m_end_wait = 0.0f;
    float m_se_time = 0.0f;
    float m_comma_rate = 2.0f;
    float m_period_rate = 3.0f;
    bool m_say_flag = false;
    std::string m_se;
    engine::Node* m_last_letter = nullptr;  // not owned; only compared
    bool m_finish = false;
    bool m_begin = false;
    engine::CallFunc* m_end_func = nullptr;  // retained
    // The letters of the last Ready in index order, the next one due, and
    // the skip mode they were planned in.
    std::vector<PlannedLetter> m_plan;
    size_t m_next_letter = 0;
    float m_plan_skip_rate = 0.0f;
    unsigned m_plan_number = 0;
    // Built once and run again by every Ready; a new one only while the
    // last is still held by the engine.
    RevealClock* m_clock = nullptr;  // retained
    // The last letter's end wait and call, built once and run again by every
    // reveal; a new one only while the last is still queued or running.
    std::unique_ptr<engine::ReusableSequence> m_end_wait_call;
    void buildEndWaitCall();
    // A text without any letter node has nothing to carry its end call; this
    // hidden child (made on demand, owned as a child) carries it instead.
    engine::Node* m_blank_end = nullptr;
};
