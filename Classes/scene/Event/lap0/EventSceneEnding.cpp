// Steps 574 to 604 of the first event scene that the tables run: the
// continue screen after ending 8, its forced choice and the change to the
// second lap. (The ending caption and the forced-choice sequence are the
// kit's, with this lap's parameters in EventSceneTables.cpp.)
#include "scene/Event/lap0/EventSceneScript.h"

namespace lap0 {

namespace {


constexpr const char* kContinueMusic = "Sound/bgm_continue.mp3";
constexpr const char* kLaugh = "Sound/voice/a_laugh_1.mp3";
constexpr int kFace = 31;

// The continue screen: the music, the last picture of the route and its
// sheet go, the three texts begin.
void continueScreen(EventScene& s) {
    s.stepTimer = 0.0f;
    kit::playSound(kContinueMusic, kit::Sound::MusicLoop);
    engine::AudioEngine::getInstance()->preloadEffect(kLaugh);
    kit::removeChild(&s, 19);
    kit::unloadChapterSheet("end/end2");
}

// The friend's face laughs in; her line follows, and the face fades (it
// stays in the scene, unseen, until the scene goes).
engine::CallFunc* laughPulse(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("581 laugh pulse", [scene] {
        const float dpi = scene->dpiScale;
        engine::Sprite* face = kit::addPicture(scene, "man_b_1.png", engine::Vec2(160, 280), dpi * 1.8f, kFace);
        kit::playSound(kLaugh, kit::Sound::Effect);
        face->runAction(kit::seq({kit::facePulse(dpi, 1.8f, 2.5f, 0.05f, 3), kit::labelChain(scene, 28, "581 chain 28"),
                                  kit::delay(1.0f), kit::fadeOut(1.0f)}));
    });
}

void cutCaptionShort(EventScene& s) { s.stepTimer = 8.0f; }

}  // namespace

const Segment& endingSegment() {
    static const Segment segment{
        // Steps with their own work.
        {
            {581, continueScreen},
            {585, kit::nextLap<EventScene>, true},
        },
        // Labels.
        {
            {581, 27, 4, 0, 3, Reveal{0.12f, 0, 0.5f, 0.5f, 1.0f, true}, Begin::Now, End::Closure, "laugh pulse"},
            {581, 28, 1, 3, 1, Reveal{0.12f, 0, 1.0f, 1.0f, 0.5f, false}, Begin::Closure, End::Next},
            {581, 29, 4, 4, 1, kit::kCommonReveal, Begin::Closure, End::Mark},
        },
        // Texts.
        {
            {581, 27, "きっと、私はどこかで選択を間違えたのだ。\nでも、こんな運命のまま終わらせはしない。\n必ず、この運命を変えてみせる。"},
            {581, 28, "「うふふ　諦めないで」"},
            {581, 29, "どこからか、Ａ子の笑い声が聞こえた・・・"},
        },
        // Taps.
        {
            {578, {}, 0.0f, 0, cutCaptionShort, nullptr, true},
            {582, {27, 28, 29}, 0.0f, 583},
        },
        // Closures that end labels.
        {
            {581, "laugh pulse", laughPulse},
        },
    };
    return segment;
}

}  // namespace lap0
