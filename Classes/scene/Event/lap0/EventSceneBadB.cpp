// Steps 390 to 477 of the first event scene: bad routes 4 to 7 (waiting in
// the car, opening the trunk, the open window, never stopping), each to its
// ending. Every route ends by leaving its curtain layer (TagCover) on screen
// and handing StepBadEnd to the base.
//
// A step's work is one row (kit::Work): its sounds, pictures and layers and
// the sequences they run, in the order written; its labels come from the
// label table after it. The effects that are a step's own are the named
// functions beside the rows; the closures that end labels follow them.
#include "scene/Event/lap0/EventSceneBad.h"

namespace lap0::bad {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

constexpr const char* kDamage2 = "Sound/voice/me_damege2.mp3";
constexpr const char* kDamage3 = "Sound/voice/me_damege3.mp3";
constexpr const char* kBlood = "Sound/effect/blood.mp3";
constexpr const char* kWindow = "Sound/effect/car_window.mp3";
constexpr const char* kCarAdd = "Sound/effect/car_add.mp3";
constexpr const char* kManLaughs[] = {"Sound/voice/man_laugh_1.mp3", "Sound/voice/man_laugh_2.mp3",
                                      "Sound/voice/man_laugh_3.mp3", "Sound/voice/man_laugh_4.mp3"};

// The figure behind the eyelids of route 4, beside its picture.
constexpr int kOther = 18;

// The road slides `dx` sideways in `seconds` from where it stands.
void slideRoad(EventScene& s, float dx, float seconds) {
    if (engine::Node* road = s.getChildByTag(TagRoad)) {
        const Vec2 at = road->getPosition();
        road->runAction(kit::moveTo(seconds, Vec2(at.x + dx, at.y)));
    }
}
// The small shake of a door slam: (+8, +1), (-6, -2), back, 0.1 s each.
kit::Shake doorJolt() { return kit::Shake{{Vec2(8, 1), Vec2(-6, -2)}, 2, 0.1f, 0.1f}; }

// ---- Route 4: waiting in the car -----------------------------------------------------

// The door slams behind the friend.
void doorSlam(EventScene& s) {
    kit::shakeNow(&s, doorJolt());
    effect(kDoorClose);
}

// The view closes (or opens) like an eyelid over `seconds`, darkening to
// black (or brightening) over 0.5 s.
Act eyelid(bool open, float seconds) {
    return Act::together({Act::scaleXYTo(seconds, 1.25f, open ? 1.25f : 0.0f),
                          open ? Act::tintTo(0.5f, 255, 255, 255) : Act::tintTo(0.5f, 0, 0, 0)});
}

// The eyes open on a figure: the picture opens out of black, with the
// other one waiting behind it, invisible.
void eyesOpen(EventScene& s) {
    const float k = s.dpiScale * 1.25f;
    engine::Sprite* p = kit::addPicture(&s, "bad_5_2.png", kPictureAt, k, TagPicture);
    p->setScaleY(0.0f);
    p->setColor(Color3B::BLACK);
    p->runAction(kit::spawn({kit::scaleTo(0.5f, k), kit::tintTo(0.5f, 255, 255, 255)}));
    engine::Sprite* other = kit::addPicture(&s, "bad_5_1.png", kPictureAt, k, kOther);
    other->setOpacity(0);
    other->setVisible(false);
}

// The other figure flickers through the picture for ever.
void otherFlickers(EventScene& s) {
    if (engine::Node* other = s.getChildByTag(kOther)) {
        other->setVisible(true);
        other->runAction(loop({kit::fadeIn(0.5f), kit::delay(0.2f), kit::fadeOut(0.4f), kit::delay(0.3f),
                               kit::fadeIn(0.6f), kit::delay(0.1f), kit::fadeOut(0.5f), kit::delay(0.2f)}));
    }
}

// ---- Route 5: opening the trunk -------------------------------------------------------

// Only a start at this checkpoint still has the road: the way here through
// the main route has left it already, and kept its black layer.
void trunkSetUp(EventScene& s) {
    if (s.getChildByTag(TagRoad)) {
        dropRoad(s);
        kit::loadChapterSheet("bad/bad3");
        blackLayer(s, 255);
    }
}

// The black layer flashes red for a moment.
std::vector<Act> redFlash() { return {Act::tintTo(0.1f, 255, 0, 0), Act::tintTo(0.1f, 0, 0, 0)}; }

// ---- Route 6: the open window ----------------------------------------------------------

// The wind comes in, and the window's picture slides down over the black.
void windowOpen(EventScene& s) {
    kit::playSound("Sound/effect/wind.mp3", Sound::MusicLoop);
    kit::addPicture(&s, "bad_7_0.png", Vec2(160, 580), s.dpiScale * 1.25f, TagPicture)
        ->runAction(kit::moveTo(0.6f, kPictureAt));
    blackLayer(s)->runAction(kit::fadeTo(0.6f, 255));
}

// The two lines go under the crash layer.
void linesUnderTheCrash(EventScene& s) {
    for (int tag : {11, 12})
        if (engine::Node* label = s.getChildByTag(tag)) label->setLocalZOrder(tag - 6);
}

// The collision: the lines go, the driver's pain, the music ends.
void collision(EventScene& s) {
    kit::removeChildren(&s, {11, 12});
    effect(kMeDamage);
    kit::endMusic();
    preloadMusic(kBadEndMusic);
}

// The crash layer: black after the collision, red flickering on it, then
// burning in, and the last words.
std::vector<Act> crashLayer() {
    std::vector<Act> acts{Act::fadeTo(0.1f, 255), Act::wait(0.1f), Act::call("collision", collision),
                          Act::wait(0.3f),        Act::tintTo(0.0f, 0, 0, 0), Act::sound(kCrash)};
    const std::pair<uint8_t, float> flicker[] = {{80, 0.05f}, {40, 0.12f}, {80, 0.03f}, {40, 0.05f},
                                                 {80, 0.09f}, {40, 0.03f}, {80, 0.1f}};
    for (const auto& [red, hold] : flicker) {
        acts.push_back(Act::tintTo(0.0f, red, 0, 0));
        acts.push_back(Act::wait(hold));
    }
    acts.push_back(Act::tintTo(1.0f, 155, 0, 0));
    acts.push_back(Act::chain(20));
    return acts;
}

// ---- Route 7: never stopping -----------------------------------------------------------

// Over the texts too: the whole screen darkens very slowly.
void slowCurtain(EventScene& s) { curtain(s, Color3B::BLACK)->runAction(kit::easeOut(kit::fadeIn(40.0f), 1.0f)); }

// ---- The rows ----------------------------------------------------------------------------

kit::Listed<StepRow> works() {
    return {
        // Route 4.
        Work(390).does(haltRoad),
        Work(392).preloads({kDoorOpen, kDoorClose}),
        Work(394).preloads({kTrunkOpen})
            .shows({nullptr, "bad_5_3.png", kPictureAt, 1.25f, 0.7f, TagPicture})
            .after(1.0f, {Act::chain(11)}),
        Work(396).sounds(kTrunkOpen)
            .on(TagPicture, {Act::moveTo(0.1f, Vec2(160, 287)), Act::moveTo(0.1f, Vec2(160, 274)),
                             Act::moveTo(0.1f, Vec2(160, 289)), Act::moveTo(0.1f, kPictureAt)})
            .after(1.0f, {Act::chain(11)}),
        Work(398).preloadsMusic(kTired)
            .on(TagPicture, {Act::together({Act::scaleXYTo(0.3f, 1.25f, 0.0f), Act::tintTo(0.5f, 50, 50, 50)}),
                             Act::removeSelf()})
            .after(0.8f, {Act::chain(11)}),
        Work(400).plays(kTired),
        Work(410).endsMusic().sounds(kDoorOpen)
            .after(1.4f, {Act::call("jolt", doorSlam), Act::wait(0.9f), Act::chain(12)}),
        Work(414).does(eyesOpen).after(1.0f, {Act::chain(14)}),
        // Blinking: shut, open, shut, open, and a last quick blink.
        Work(416).preloads({kSuprise2})
            .on(TagPicture, {eyelid(false, 0.1f), Act::wait(0.2f), eyelid(true, 0.3f), Act::wait(0.1f),
                             eyelid(false, 0.1f), Act::wait(0.1f), eyelid(true, 0.2f), Act::wait(0.3f),
                             eyelid(false, 0.03f), Act::wait(0.03f), eyelid(true, 0.03f), Act::chain(15)}),
        Work(418).sounds(kSuprise2).after(3.0f, {Act::chain(20)}),
        // Both figures draw near slowly; then the other one flickers.
        Work(422).preloadsMusic(kBadEndMusic).preloads({kWhisperS})
            .after(1.5f, {Act::sound(kBadEndMusic, Sound::MusicOnce),
                          Act::on(TagPicture, {Act::scaleTo(23.0f, 3.6f)}),
                          Act::on(kOther, {Act::scaleTo(23.0f, 3.6f)}), Act::wait(6.5f),
                          Act::call("flicker", otherFlickers)}),
        // Route 5.
        Work(424).preloads({kTrunkOpen}).does(trunkSetUp).shows(placed("bad_3_1.png", 1.25f)),
        Work(426).sounds(kTrunkOpen).on(TagPicture, pictureTurn(0.0f, 0.4f, 380, "bad_3_0.png", 180)),
        // Head first into the trunk.
        Work(430).preloads({kDamage2, kTrunkClose})
            .on(TagPicture, {Act::together({Act::scaleTo(5.0f, 4.0f), Act::moveTo(5.0f, Vec2(100, 470))}),
                             Act::remove(20), Act::chain(21)}),
        // The lid comes down.
        Work(432).preloads({kDamage3}).sounds(kTrunkClose)
            .on(TagPicture, {Act::wait(0.8f), Act::together({Act::moveTo(0.2f, Vec2(160, 180)), Act::fadeOut(0.2f)}),
                             Act::on(TagSelectLayer, redFlash()), Act::remove(21), Act::sound(kDamage2),
                             Act::wait(1.0f), Act::chain(22), Act::removeSelf()}),
        Work(434).sounds(kDamage3).preloadsMusic(kBlood).on(TagSelectLayer, redFlash())
            .after(7.0f, {Act::sound(kBlood, Sound::MusicLoop),
                          Act::on(TagSelectLayer, {Act::tintTo(15.0f, 255, 0, 0)})}),
        Work(436).preloads({kLaugh}),
        // Route 6.
        Work(438).plays(kCar),
        Work(440).preloads({kSuprise}),
        // The friend's face and the black under it fade away.
        Work(444).preloads({kWindow})
            .on(TagPicture, {Act::fadeOut(0.2f), Act::removeSelf()})
            .on(TagSelectLayer, {Act::fadeOut(0.2f), Act::removeSelf()})
            .after(1.0f, {Act::chain(12)}),
        Work(446).sounds(kWindow).preloads({kWhisperSS}).loads("bad/bad7")
            .after(1.0f, {Act::call("wind", windowOpen), Act::wait(4.0f), Act::chain(11)}),
        Work(448).sounds(kWhisperSS),
        Work(450).sounds(kWhisperSS).preloads({kWhisperS}),
        Work(452).preloads({kWhisper}),
        Work(454).sounds(kWhisper).preloads({kWhisperQ, kWhisperSlow, kWhisper4Q}).after(3.0f, {Act::chain(11)}),
        Work(456).sounds(kWhisperQ),
        Work(458).sounds(kWhisperSlow),
        Work(460).sounds(kWhisper4Q).preloads({kWhisper5}),
        Work(462).preloads({kMeCry}),
        Work(464).sounds(kWhisper5).preloads({kCarAdd})
            .after(0.7f, {Act::chain(11), Act::wait(2.1f), Act::sound(kMeCry)}),
        // The accelerator floored: the picture goes, the car rumbles and
        // speeds up, the wind roars.
        Work(466)
            .on(TagPicture, {Act::fadeOut(0.1f), Act::removeSelf()})
            .on(TagSelectLayer, {Act::fadeOut(0.1f), Act::removeSelf()})
            .sounds(kCarAdd)
            .preloads({kMeDamage, kManLaughs[0], kManLaughs[1], kManLaughs[2], kManLaughs[3]})
            .shakes(kit::Shake{
                {Vec2(6, 1), Vec2(-6, -2), Vec2(8, 4), Vec2(-7, -1), Vec2(8, 3), Vec2(-6, -2)}, 6, 0.1f, 0.06f})
            .onScene({Act::carSpeed(1.1f), Act::wait(0.2f), Act::carSpeed(1.3f), Act::wait(0.3f), Act::carSpeed(1.6f),
                      Act::sound("Sound/effect/wind_high.mp3", Sound::MusicLoop), Act::wait(0.4f), Act::carSpeed(1.9f),
                      Act::wait(0.5f), Act::carSpeed(2.3f), Act::wait(0.5f), Act::carSpeed(2.6f), Act::wait(0.5f),
                      Act::carSpeed(3.0f, 12)}),
        Work(468).preloads({kCrash}).does(linesUnderTheCrash)
            .layer(TagSelectLayer, Color4B(110, 0, 0, 0), crashLayer()),
        // Route 7.
        Work(472).plays(kCarQ)
            .onScene({Act::wait(0.5f), Act::carSpeed(2.3f), Act::wait(2.5f), Act::carSpeed(2.6f), Act::wait(2.5f),
                      Act::carSpeed(3.0f), Act::wait(2.5f), Act::carSpeed(3.3f), Act::wait(2.5f), Act::carSpeed(3.6f),
                      Act::wait(2.5f), Act::carSpeed(4.0f)}),
        // The friend screams; the text-end mark comes from the shake, not
        // from the scream's label.
        Work(474).endsMusic().preloadsMusic(kCry)
            .shakes(kit::screenShake(38), {Act::textEndMark()})
            .shows(placed("man_b_7.png", 0.0f), {Act::scaleTo(0.1f, 4.0f), Act::sound(kCry, Sound::MusicOnce),
                                                 Act::chain(11), Act::scaleTo(0.1f, 2.0f)})
            .layer(TagSelectLayer, Color4B(0, 0, 0, 200)),
        Work(476).plays(kCarQ).labels().does(slowCurtain),
    };
}

// ---- Closures that end labels ----------------------------------------------------------

// The friend leaves the car: her door, the road slides away, the door
// slams behind her in the black, and the trunk's sheet comes.
engine::CallFunc* departure392(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("392 departure", [scene] {
        effect(kDoorOpen);
        slideRoad(*scene, -200, 0.5f);
        auto* slam = kit::call("392 door slam", [scene] {
            dropRoad(*scene);
            doorSlam(*scene);
        });
        auto* sheet = kit::call("392 sheet", [scene] {
            kit::loadChapterSheet("bad/bad5");
            beginLabel(*scene, 14);
        });
        blackLayer(*scene)->runAction(
            kit::seq({kit::fadeTo(0.5f, 255), kit::delay(1.0f), slam, kit::delay(0.7f), sheet}));
    });
}

// The last face: a red flash on black, in which the figures are gone and
// the picture shows her face; the texts go with them.
engine::CallFunc* final422(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("422 final", [scene] {
        effect(kWhisperS);
        auto* face = kit::call("422 face", [scene] {
            kit::removeChild(scene, kOther);
            if (engine::Sprite* p = picture(*scene)) p->setSpriteFrame("bad_5_0.png");
            kit::removeChildren(scene, {20, 21, 22});
        });
        curtain(*scene, Color3B::RED)
            ->runAction(kit::seq({kit::delay(1.3f), kit::fadeTo(0.1f, 255), tintBlack(0.1f), face, kit::fadeOut(0.1f),
                                  kit::delay(1.4f), kit::fadeIn(1.0f), toBadEnd(*scene, 422)}));
    });
}

engine::CallFunc* blood434(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("434 blood", [scene] {
        beginLabel(*scene, 21);
        kit::runOnChild(scene, TagSelectLayer, kit::seq({kit::delay(0.8f), tintRed(0.1f), tintBlack(0.1f)}));
    });
}

engine::CallFunc* fading436(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("436 fading", [scene] {
        beginLabel(*scene, 21);
        kit::endMusic();
        preloadMusic(kBadEndMusic);
        scene->runAction(
            kit::seq({kit::delay(2.0f), kit::soundCue(kBadEndMusic, Sound::MusicOnce, "436 bad end music")}));
    });
}

// The friend's laughing face, and the black curtain.
engine::CallFunc* final436(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("436 final", [scene] {
        const float d = scene->dpiScale;
        engine::Sprite* face = addPicture(*scene, "man_b_1.png", 1.8f);
        effect(kLaugh);
        face->runAction(kit::facePulse(d, 1.8f, 2.5f, 0.05f, 3));
        curtain(*scene, Color3B::BLACK)
            ->runAction(kit::seq({kit::delay(0.5f), kit::fadeTo(1.0f, 255), toBadEnd(*scene, 436)}));
    });
}

// Her face appears over a darker road as she answers.
engine::CallFunc* apparition440(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("440 apparition", [scene] {
        hiddenPicture(*scene, "man_b_1.png", 1.8f)
            ->runAction(
                kit::seq({kit::delay(0.2f), kit::soundCue(kSuprise, Sound::Effect, "440 surprise"), kit::show()}));
        blackLayer(*scene)->runAction(kit::fadeTo(0.2f, 200));
        beginAfter(*scene, 440, 0.0f, 12);
    });
}

engine::CallFunc* to466(EventScene& s) { return toStep(s, 464, 466); }
engine::CallFunc* to468(EventScene& s) { return toStep(s, 466, 468); }

// The hand-over of route 6 comes at a fixed time, while its curtain waits
// for the last label to end: a curtain still missing then is laid here, so
// that the ending's title and the retry offer stand on black.
void coverForHandOver(EventScene& s) {
    if (!s.getChildByTag(TagCover)) kit::fullWindowLayer(&s, Color4B(0, 0, 0, 255), TagCover);
}

// The voice goes on after the crash: laughs and whispers to the hand-over.
engine::CallFunc* final468(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("468 final", [scene] {
        kit::playSound(kBadEndMusic, Sound::MusicOnce);
        auto voice = [](const char* file, const char* what) {
            return kit::soundCue(file, Sound::Effect, named(468, what));
        };
        auto* label = kit::call("468 chain 21", [scene] {
            beginLabel(*scene, 21);
            effect(kWhisper4Q);
        });
        auto* handOver = kit::call("468 bad end", [scene] {
            kit::playSound("Sound/voice/man_stop_long.mp3", Sound::MusicOnce);
            coverForHandOver(*scene);
            scene->sceneStep = EventScene::kStepBadEnd;
        });
        scene->runAction(kit::program({{1.0f, label},
                                       {6.0f, voice(kManLaughs[0], "laugh 1")},
                                       {1.0f, voice(kWhisperS, "whisper")},
                                       {1.5f, voice(kWhisperSlow, "whisper slow")},
                                       {1.5f, voice(kManLaughs[1], "laugh 2")},
                                       {0.5f, voice(kWhisperS, "whisper")},
                                       {0.0f, voice(kWhisperQ, "whisper q")},
                                       {2.0f, voice(kManLaughs[2], "laugh 3")},
                                       {0.5f, voice(kWhisperQ, "whisper q")},
                                       {4.5f, voice(kManLaughs[3], "laugh 4")},
                                       {0.5f, voice(kWhisperS, "whisper")},
                                       {5.5f, handOver}}));
    });
}

engine::CallFunc* curtain468(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("468 curtain", [scene] {
        if (scene->getChildByTag(TagCover)) return;  // laid already by the hand-over
        curtain(*scene, Color3B::BLACK)->runAction(kit::seq({kit::delay(0.7f), kit::fadeTo(1.0f, 255)}));
    });
}

engine::CallFunc* calm476(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("476 calm", [scene] {
        beginLabel(*scene, 6);
        scene->runAction(
            kit::seq({kit::delay(1.5f), kit::soundCue(kBadEndMusic, Sound::MusicOnce, "476 bad end music", true)}));
    });
}

engine::CallFunc* final476(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("476 final", [scene] { scene->runAction(kit::seq({kit::delay(2.0f), toBadEnd(*scene, 476)})); });
}

}  // namespace

Segment routesFourToSeven() {
    return Segment{
        works(),
        // Labels: step, tag, speaker, slot, lines, reveal, begin, end (closure).
        {
            // Route 4.
            {390, 11, LabelGirl2, 0},
            {392, 11, LabelGirlSay, 0, kPacedHold, kNow, kNext},
            {392, 12, LabelBoySay, 2, rv(0.12f, 1.0f, 0.5f, 0.5f), kBy, kNext},
            {392, 13, LabelGirl2, 3, kCommonHold, kBy, kClosure, "departure"},
            {392, 14, LabelGirl2, 4, kit::kCommonReveal, kBy, kMark},
            {394, 11, LabelGirl2, 0, rv(0.7f, 0.5f, 0.5f, 1.0f), kBy, kNext},
            {394, 12, LabelGirl2, 1, kit::kCommonReveal, kBy, kMark},
            {396, 11, LabelGirl2, 0, kit::kCommonReveal, kBy, kMark},
            {398, 11, LabelGirl2, 0, kSlowLetters, kBy, kMark},
            {400, 11, LabelGirl2, 0, kSlowLetters, kNow, kMark},
            {402, 11, LabelGirl2, 0, kSlowLetters, kNow, kMark},
            {404, 11, LabelGirl2, 0, rv(0.35f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {406, 11, LabelGirl2, 0, rv(0.35f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {408, 11, LabelGirl2, 0, rv(0.35f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {410, 12, LabelGirl2, 1, rv(0.3f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {412, 13, LabelGirl2, 2, rv(0.3f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {414, 14, LabelGirl2, 3, rv(0.3f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {416, 15, LabelGirl2, 4, rv(0.3f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {418, 20, LabelGirl2, 0, rv(0.2f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {420, 21, LabelGirl2, 1, rv(0.2f, 0.7f, 0.5f, 0.0f), kNow, kMark},
            {422, 22, LabelGirl2, 2, rv(0.4f, 0.9f, 0.5f, 0.0f, false), kNow, kClosure, "final"},
            // Route 5.
            {424, 11, LabelGirl2, 0},
            {426, 11, LabelGirl2, 0, kit::kCommonReveal, kBy, kMark},
            {428, 20, LabelGirl2, 0},
            {430, 21, LabelGirl2, 0, kit::kCommonReveal, kBy, kMark},
            {432, 22, LabelGirl2, 0, kFixed, kBy, kMark},
            {434, 20, LabelGirl2, 0, rv(0.15f, 1.0f, 0.5f, 0.5f, false), kNow, kClosure, "blood"},
            {434, 21, LabelGirl2, 3, rv(0.15f, 1.0f, 0.5f, 0.5f, false), kBy, kMark},
            {436, 20, LabelGirl2, 0, rv(0.15f, 2.0f, 0.5f, 0.5f, false), kNow, kClosure, "fading"},
            {436, 21, LabelGirl2, 2, rv(0.37f, 1.5f, 0.8f, 3.1f, false), kBy, kClosure, "final"},
            // Route 6.
            {438, 5, LabelGirl2, 0},
            {440, 11, LabelGirlSay, 0, kPaced, kNow, kClosure, "apparition"},
            {440, 12, LabelBoySay, 2, kFixedSlowHold, kBy, kNext},
            {440, 13, LabelGirl2, 3, rv(0.12f, 0.5f, 1.0f, 0.5f), kBy, kNext},
            {440, 14, LabelBoySay, 4, rv(0.12f, 1.0f, 1.0f, 0.0f, false), kBy, kMark},
            {442, 11, LabelGirl2, 0},
            {444, 12, LabelGirl2, 4, kit::kCommonReveal, kBy, kMark},
            {446, 11, LabelGirlSay, 0, kSpacedSecond, kBy, kMark},
            {448, 11, LabelGirlSay, 0, rv(0.2f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {450, 12, LabelGirlSay, 1, rv(0.2f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {452, 13, LabelGirlSay, 2},
            {454, 11, LabelGirlSay, 0, rv(0.07f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {456, 11, LabelGirlSay, 0, rv(0.2f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {458, 12, LabelGirlSay, 1, rv(0.2f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {460, 13, LabelGirlSay, 2, rv(0.2f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {462, 14, LabelGirlSay, 3, rv(0.07f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {464, 11, LabelGirlSay, 0, rv(0.07f, 0.5f, 0.5f, 0.0f, false), kBy, kClosure, "to 466"},
            {466, 12, LabelGirlSay, 3, rv(0.07f, 0.5f, 0.5f, 0.0f, false), kBy, kClosure, "to 468"},
            {468, 20, LabelGirl2, 0, rv(0.3f, 0.8f, 0.5f, 0.5f, false), kBy, kClosure, "final"},
            {468, 21, LabelGirl2, 2, rv(0.35f, 0.85f, 0.5f, 0.5f, false), kBy, kClosure, "curtain"},
            // Route 7.
            {472, 5, LabelGirl2, 0},
            silent({474, 11, LabelBoySay, 0, kAllAtOnce, kBy, kNone}),
            {476, 5, LabelGirl2, 0, rv(0.3f, 0.5f, 0.5f, 0.5f, false), kNow, kClosure, "calm"},
            {476, 6, LabelGirl2, 2, rv(0.37f, 0.87f, 0.87f, 0.5f, false), kBy, kClosure, "final"},
        },
        // Texts.
        {
            // Route 4: waiting in the car.
            {390, 11,
             "私は、車で待っていることにした。\nもし何かあっても、\nすぐに車を出せるように。\n"
             "エンジンはかけたまま、\nハンドルを握りしめる。"},
            {392, 11, "「暗いから、足元に気をつけてね。\n　確認したら、すぐ戻ってきて」"},
            {392, 12, "「うふふ、ありがとう」"},
            {392, 13, "そう言って、Ａ子はドアを開けた。"},
            {392, 14, "そして、夜の闇へと消えていった。"},
            {394, 11, "・・・・・。"},
            {394, 12,
             "時間が、やけに長く感じる。\nやっぱり、一緒に行けばよかった。\nそう後悔し始めた時、\n"
             "トランクの開く音が聞こえた。"},
            {396, 11,
             "よかった。\nＡ子は、無事にトランクまで\nたどり着いたようだ。\n"
             "落ち着こう。\n大丈夫、きっと何もない。"},
            {398, 11,
             "目を閉じて、\nゆっくりと息を吸う。\nそして、ゆっくりと吐く。\n"
             "少しずつ、\n気持ちが落ち着いてきた。"},
            {400, 11,
             "息を吸って、吐いて。\nずっと運転してきたせいか、\nどっと疲れが出てきた。\n"
             "まぶたが、\nだんだん重くなっていく。"},
            {402, 11,
             "吸って、吐いて。\nお腹も空いたし、眠い。\nそれにしても、\n"
             "Ａ子は遅いな。\n何をしているんだろう。"},
            {404, 11, "・・・・・・。"},
            {406, 11, "・・・・・・。"},
            {408, 11, "・・・・・・。"},
            {410, 12, "あ、Ａ子……おかえり……"},
            {412, 13, "私、眠っちゃってたみたい……"},
            {414, 14, "なんだか、全部ぼやけて見える。"},
            {416, 15, "まばたきしても、ぼやけたままだ。"},
            {418, 20, "……違う。この人は、Ａ子じゃない。"},
            {420, 21, "あなた……誰……？"},
            {422, 22, "Ａ子は、どこへ行ったの？\nどうして、こんなにぼやけているの？\nまぶたが、また重く……"},
            // Route 5: the trunk.
            {424, 11,
             "トランクを開けよう。\n中を確かめないと、\nこのままでは落ち着かない。\n"
             "大きく息を吸って、\n私はトランクを開けた。"},
            {426, 11,
             "暗くて、よく見えない。\n特に変わった様子もない。\nでも、確かに声が聞こえたのだ。\n"
             "もっと奥まで、\nよく見てみよう。"},
            {428, 20, "私は、トランクの中に頭を入れた。"},
            {430, 21, "やっぱり、何も見つからない。"},
            {432, 22,
             "突然の激痛と、暗闇。\nお腹が、押し潰されている。\n息が、できない。\n"
             "誰か……\n助けて……"},
            {434, 20, "ぐしゃり、と嫌な音がした。\n喉の奥から、何かが\n口の中へこみ上げてくる。"},
            {434, 21, "これは、血だ。\n内臓が、潰れてしまったんだ。"},
            {436, 20, "どうして、Ａ子は\n助けてくれないの？"},
            {436, 21, "痛みが、遠のいていく。\n薄れていく意識の中で、\nＡ子の声が聞こえた気がした。"},
            // Route 6: the open window.
            {438, 5,
             "窓を開けよう。\n風の音で、あの声をかき消せばいい。\nそれが、二人そろって\n"
             "無事に帰るための、\n一番いい方法だ。"},
            {440, 11, "「窓を開けてもいい？\n　話せなくなっちゃうけど……」"},
            {440, 12, "「うん、いいよ」"},
            {440, 13, "私が説明し終わる前に、Ａ子は答えた。"},
            {440, 14, "「全部、任せるね」"},
            {442, 11,
             "Ａ子は、ずっと私の選択を\n信じてくれている。\nありがとう、Ａ子。\n絶対に、二人で一緒に帰ろうね。"},
            {444, 12, "そして、私は窓を開けた。"},
            {446, 11,
             "すごい風の音。\nこれなら、他の音は\n何も聞こえない。\n"
             "我ながら、いい考えだ。\nこれで、もう大丈夫。"},
            {448, 11, "・・・・・・・。"},
            {450, 12, "・・・・・・・。"},
            {452, 13, "風の音に混じって、\n何か聞こえた気がする。\nまさか……"},
            {454, 11,
             "どうして、聞こえるの？\n風の音は、こんなに大きいのに。\nあの声だけが、\n"
             "風をすり抜けて聞こえてくる。\nもう、耐えられない。"},
            {456, 11, "「とぉ……まぁ……れぇ……」"},
            {458, 12, "「とぉ……まぁ……れぇ……」"},
            {460, 13, "「とぉ……まぁ……れぇ……」"},
            {462, 14, "どうして、こんな所に来ちゃったの。\n私、おかしくなりそう。"},
            {464, 11, "この音を、消したい。\n頭の中で、何かがぷつりと切れた。\n私は、アクセルを思い切り踏み込んだ。"},
            {466, 12, "スピードが、どんどん上がっていく。\nもう、あの声は聞こえない。"},
            {468, 20, "痛みを感じる暇もなかった。\n一瞬で、すべてが赤く染まった。"},
            {468, 21, "不思議と、あの声は\n今も聞こえている。\nきっと、これからもずっと。"},
            // Route 7: never stopping.
            {472, 5,
             "絶対に、止まってはいけない。\nそれが、この道の決まりだった。\n車は、どんどん加速していく。\n"
             "でも、それでいい。\n私は、スピードに身を任せた。"},
            {474, 11,
             "「いやあああああああああああああ\nああああああああああああああああ\nああああああああああああああああ\n"
             "ああああああああああああああああ\nああああああああああああああ！」"},
            {476, 5, "Ａ子、怖がらないで。\n私を信じてくれて、ありがとう。"},
            {476, 6, "流れに身を任せれば、\nきっと、すべてうまくいく。\n私は、道の先だけを見つめた。"},
        },
        // Taps.
        {
            {391, {11}, 0.0f},
            {393, {11, 12, 13, 14}, 0.0f},
            {395, {11, 12}, 0.4f},
            {397, {11}, 0.0f},
            {399, {11}, 0.0f},
            {401, {11}, 0.0f},
            {403, {11}, 0.0f},
            {405, {11}, 0.0f},
            {407, {11}, 0.0f},
            {409, {}, 0.0f},
            {411, {}, 0.0f},
            {413, {}, 0.4f},
            {415, {}, 0.4f},
            {417, {11, 12, 13, 14, 15}, 0.8f},
            {419, {}, 0.4f},
            {421, {}, 0.4f},
            {425, {11}, 0.4f},
            {427, {11}, 0.4f},
            {429, {}, 0.4f},
            {431, {}, 0.4f},
            {433, {22}, 0.4f},
            {435, {20, 21}, 0.4f},
            {439, {5}, 0.4f},
            {441, {11, 12, 13, 14}, 0.4f},
            {443, {}, 0.4f},
            {445, {11, 12}, 0.4f},
            {447, {11}, 0.4f},
            {449, {}, 0.4f},
            {451, {}, 0.4f},
            {453, {11, 12, 13}, 0.4f},
            {455, {11}, 0.4f},
            {457, {}, 0.4f},
            {459, {}, 0.4f},
            {461, {}, 0.4f},
            {463, {11, 12, 13, 14}, 0.4f},
            {473, {5}, 0.0f},
            TapRow(475, {11}, 0.4f).does(detachPicture),
        },
        // Closures that end labels.
        {
            {392, "departure", departure392},
            {422, "final", final422},
            {434, "blood", blood434},
            {436, "fading", fading436},
            {436, "final", final436},
            {440, "apparition", apparition440},
            {464, "to 466", to466},
            {466, "to 468", to468},
            {468, "final", final468},
            {468, "curtain", curtain468},
            {476, "calm", calm476},
            {476, "final", final476},
        },
    };
}

}  // namespace lap0::bad
