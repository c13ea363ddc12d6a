#include "ui/RPGLabel.h"

#include <algorithm>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/AudioEngine.h"
#include "engine/core/Timeline.h"
#include "engine/core/Utf16.h"

using namespace engine;

float RPGLabel::m_play_rate = 1.0f;
float RPGLabel::m_skip_rate = -0.1f;

namespace {

constexpr char16_t kIdeographicSpace = u'\u3000';
constexpr char16_t kOpenQuote = u'\u300C';   // 「
constexpr char16_t kCloseQuote = u'\u300D';  // 」
constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kSpace = u' ';
constexpr char16_t kPeriod = u'\u3002';  // 。
constexpr char16_t kComma = u'\u3001';   // 、

constexpr float kDefaultSoundGap = 0.04f;

}  // namespace

// The time since Begin, as each letter's own delay would have counted it
// (the same sum of frame times, the same boundary), showing every letter
// whose time has come. It runs on the last letter: the label's letters got
// their places in the engine's order of action targets one after another in
// their first Ready, with nothing between them, so a letter's sound and its
// showing come in the same order among the frame's other work as a delay of
// its own on each letter would; and the end wait, armed on the last letter
// after its showing, keeps its place too.
class RPGLabel::RevealClock : public Action {
public:
    explicit RevealClock(RPGLabel* label) : _label(label) {}
    // The plan it reveals; a clock left over from an earlier plan (its
    // letter taken away and put back) only ends.
    void forPlan(unsigned plan) { _plan = plan; }
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        _elapsed = 0.0;
    }
    bool step(double dt) override {
        _elapsed += dt;
        return _plan != _label->m_plan_number || _label->revealUpTo(_elapsed);
    }

private:
    RPGLabel* _label;  // the clock runs on one of its letters: the label outlives it
    unsigned _plan = 0;
    double _elapsed = 0.0;
};

RPGLabel::RPGLabel() : Label(TextHAlignment::LEFT, TextVAlignment::TOP) {}

RPGLabel::~RPGLabel() {
    if (m_end_func) m_end_func->release();
    if (m_clock) m_clock->release();
}

void RPGLabel::buildEndWaitCall() {
    DelayTime* wait = DelayTime::create(0.0f);
    m_end_wait_call = std::make_unique<ReusableSequence>(
        std::vector<Action*>{wait, CallFunc::create([this] { endCall(); })}, std::vector<ActionInterval*>{wait}, "RPGLabel");
}

RPGLabel* RPGLabel::create(const std::string& text, const std::string& fontFile, float fontSize,
                           const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new RPGLabel();
    label->initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign);
    label->autorelease();
    return label;
}

void RPGLabel::SetSE(const char* file) {
    m_se = file ? file : "";
    if (!m_se.empty()) AudioEngine::getInstance()->preloadEffect(m_se);
}

void RPGLabel::SetSEtime(float seconds) { m_se_time = seconds; }

void RPGLabel::SetSayFlag(bool sayFlag) { m_say_flag = sayFlag; }

void RPGLabel::SetEndFunc(CallFunc* func) {
    if (func) func->retain();  // before the release: the same call may be handed in again
    if (m_end_func) m_end_func->release();
    m_end_func = func;
}

template <class F>
void RPGLabel::forEachRevealNode(F&& f) {
    const int length = getStringLength();
    for (int i = 0; i < length; ++i)
        if (LabelLetter* letter = getLetter(i)) f(letter);
    if (m_blank_end) f(m_blank_end);
}

void RPGLabel::Ready(float interval, float fadeTime, float newlineWait, float spaceWait, float endWait,
                     bool usePlayRate) {
    m_interval = interval;
    m_fade_time = fadeTime;
    m_newline_wait = newlineWait;
    m_space_wait = spaceWait;
    m_end_wait = endWait;
    m_finish = false;
    m_begin = false;
    m_se_time = kDefaultSoundGap;
    if (usePlayRate) {
        m_interval *= m_play_rate;
        m_space_wait *= m_play_rate;
        m_newline_wait *= m_play_rate;
    }
    if (m_skip_rate > 0.0f) {
        for (float* v : {&m_interval, &m_fade_time, &m_newline_wait, &m_space_wait, &m_end_wait})
            *v = *v - *v * m_skip_rate;
    }
    setOpacity(0);
    setAnchorPoint(Vec2(0.0f, 1.0f));
    if (m_blank_end) m_blank_end->stopAllActions();
    m_last_letter = nullptr;
    if (!m_end_wait_call) buildEndWaitCall();

    float t = 0.0f;
    float lastSound = 0.0f;
    bool inQuote = false;
    bool pendingPeriod = false;
    bool pendingComma = false;
    const std::u16string& text = getUtf16String();
    const int length = getStringLength();
    m_plan.clear();
    ++m_plan_number;
    m_next_letter = 0;
    m_plan_skip_rate = m_skip_rate;
    for (int i = 0; i < length; ++i) {
        const char16_t c = text[static_cast<size_t>(i)];
        bool sound = true;
        bool advance = true;
        if (c == kIdeographicSpace) {
            t += m_space_wait;
            sound = false;
            advance = false;
        } else if (c == kOpenQuote) {
            inQuote = true;
            sound = false;
        } else if (c == kCloseQuote) {
            inQuote = false;
            sound = false;
        } else if (c == kLineFeed) {
            t += m_newline_wait;
            sound = false;
            advance = false;
            pendingPeriod = false;
            pendingComma = false;
        } else if (c == kSpace) {
            sound = false;
            advance = false;
        }
        if (pendingPeriod) {
            t += m_interval * m_period_rate;
            pendingPeriod = false;
        }
        if (pendingComma) {
            t += m_interval * m_comma_rate;
            pendingComma = false;
        }
        if (c == kPeriod)
            pendingPeriod = true;
        else if (c == kComma)
            pendingComma = true;
        if (m_say_flag && !inQuote) sound = false;
        // The gap is measured before this letter's own interval is added.
        if (sound) {
            if (t - lastSound < m_se_time)
                sound = false;
            else
                lastSound = t;
        }

        LabelLetter* letter = getLetter(i);
        if (!letter) continue;
        m_last_letter = letter;
        letter->stopAllActions();
        letter->setOpacity(0);
        if (advance) t += m_interval;
        m_plan.push_back({letter, i, t, sound});
    }

    if (m_last_letter) {
        // A clock still held by the engine (this Ready comes from an end
        // call it made possible) goes its way; this reveal gets its own.
        if (m_clock && !heldByOwnerOnly(m_clock)) {
            m_clock->release();
            m_clock = nullptr;
        }
        if (!m_clock) m_clock = new RevealClock(this);
        m_clock->forPlan(m_plan_number);
        m_last_letter->runAction(m_clock);
        for (const PlannedLetter& p : m_plan) p.letter->pause();
        return;
    }

    // A text of blanks only (or none) has no last letter to end it; without
    // this its end call would never run and a story step waiting for it
    // would stall for ever.
    if (!m_blank_end) {
        m_blank_end = Node::create();
        addChild(m_blank_end);
    }
    m_blank_end->runAction(Sequence::create(DelayTime::create(t + m_end_wait), CallFunc::create([this] { endCall(); })));
    m_blank_end->pause();
}

bool RPGLabel::revealUpTo(double elapsed) {
    while (m_next_letter < m_plan.size()) {
        const PlannedLetter& p = m_plan[m_next_letter];
        // As a delay of p.at seconds on the letter would end.
        if (elapsed < std::max(0.0, static_cast<double>(p.at)) - kTimeEpsilon) return false;
        ++m_next_letter;
        // A letter that other code took from the label lost its reveal with it.
        if (getLetter(p.index) != p.letter) continue;
        playLetterSound(p.sound, m_plan_skip_rate);
        appear(p.letter);
    }
    return true;
}

void RPGLabel::playLetterSound(bool sound, float skipRate) {
    if (!m_se.empty() && sound && skipRate <= 0.0f) AudioEngine::getInstance()->playEffect(m_se, false, 1.0f, 0.0f, 1.0f);
}

void RPGLabel::appear(Node* letter) {
    if (timeline::recording()) {
        if (auto* l = dynamic_cast<LabelLetter*>(letter))
            timeline::letter(this, utf16ToUtf8(std::u16string(1, l->getCodeUnit())), m_fade_time);
    }
    if (m_fade_time <= 0.0f)
        letter->setOpacity(255);
    else
        letter->runAction(FadeIn::create(m_fade_time));
    if (letter == m_last_letter) {
        // Still queued or running from an earlier reveal (nothing stopped
        // it): that one goes on, this reveal gets its own.
        if (!m_end_wait_call || !m_end_wait_call->idle()) buildEndWaitCall();
        m_end_wait_call->arm(letter, {m_end_wait + m_fade_time});
    }
}

void RPGLabel::endCall() {
    // The end function may hand this label a new end function, restart it,
    // or remove it from the scene (its last reference): the function is
    // detached before it runs, the label is kept alive until it returns, and
    // the label counts as finished before it runs, so a restart it makes
    // (Ready clears the flag) is not reported as finished.
    retain();
    m_finish = true;
    if (CallFunc* func = m_end_func) {
        m_end_func = nullptr;
        func->execute();
        func->release();
    }
    release();
}

void RPGLabel::Begin() {
    m_begin = true;
    forEachRevealNode([](Node* n) { n->resume(); });
}

void RPGLabel::Begin(float delay) {
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] { Begin(); })));
}

void RPGLabel::Pause() {
    forEachRevealNode([](Node* n) { n->pause(); });
}

void RPGLabel::Skip() {
    if (m_finish) return;
    forEachRevealNode([](Node* n) { n->stopAllActions(); });
    const bool begun = m_begin;
    Ready(0.05f, 0.0f, 0.0f, 0.0f, 0.0f, true);
    if (begun) Begin();
}

void RPGLabel::pause() {
    Label::pause();
    if (m_begin) Pause();
}

void RPGLabel::resume() {
    Label::resume();
    if (m_begin) Begin();
}
