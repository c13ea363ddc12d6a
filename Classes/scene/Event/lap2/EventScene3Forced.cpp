// The forced-choice sequence of the third event scene (560 to 577): the
// kit's sequence with one row per resume step, and the two tails that two
// of the forced choices take before the confirmation: the picture of fate
// with a shake and a second rewrite (resume step 522), and the white screen
// with the girl's message, then the picture of the truth (resume step 557).
#include "scene/Event/lap2/EventScene3Steps.h"

namespace lap2 {

namespace {

using engine::Vec2;
using kit::Picture;

constexpr const char* kDecide = "Sound/select_decide_1.mp3";
constexpr const char* kGhostLaugh = "Sound/voice/ghost_laugh_1.mp3";
constexpr const char* kSuzune = "Sound/effect/suzune.mp3";
constexpr int kWhite = 46;
constexpr int kMessage = 47;
constexpr int kTruthPicture = 31;
constexpr int kTailPicture = 19;
// The long shake of both tails: 115 moves and one back, 5.85 s.
constexpr int kTailShakeMoves = 115;

// The second rewrite of a tail: every answer reads `text` (only with
// resume step `onlyFor`, when that is 0 or more); once the rewrite has
// shown, the decide sound, answer 0 is taken, `after` runs and the
// confirmation follows.
void rewriteAgain(EventScene3& scene, int step, const char* text, int onlyFor, void (*after)()) {
    EventScene3* s = &scene;
    const std::string name = engine::format("%d rewrite", step);
    const char* t = onlyFor < 0 || s->resumeStep == onlyFor ? text : nullptr;
    const float d = kit::relabelAnswers(*s, t, forced().relabelSize, name);
    s->runAction(kit::seq({kit::delay(d), kit::call(engine::format("%d pick", step), [s, after] {
                               kit::playSound(kDecide, Sound::Effect);
                               s->selectIndex = 0;
                               if (after) after();
                               s->sceneStep = EventScene3::kStepForcedConfirm;
                           })}));
}

void unloadFateSheet() { kit::unloadChapterSheet(kPicture14Sheet); }
void fateRewrite(EventScene3& s) { rewriteAgain(s, EventScene3::kStepFateTail, "運命を変える", 522, unloadFateSheet); }
void truthRewrite(EventScene3& s) { rewriteAgain(s, EventScene3::kStepTruthTail, "真相", -1, nullptr); }

// A tail's picture: it fades in over 2.8 s while the screen shakes, sounds,
// the answers are rewritten a second time, and it fades out.
std::vector<Act> tailPicture(const char* sound, void (*rewrite)(EventScene3&)) {
    return {Act::sceneShake(kTailShakeMoves), Act::fadeIn(2.8f), Act::sound(sound), Act::call("rewrite", rewrite),
            Act::fadeOut(1.0f), Act::removeSelf()};
}

// The white screen comes in with the girl's call and begins her message.
void whiteScreen(EventScene3& scene) {
    EventScene3* s = &scene;
    kit::playSound("Sound/effect/ghost_calling.mp3", Sound::MusicOnce);
    engine::LayerColor* layer = kit::fullWindowLayer(s, engine::Color4B(255, 255, 255, 0), kWhite);
    layer->runAction(kit::seq({kit::spawn({kit::fadeTo(6.6f, 255), kit::tintTo(6.6f, 255, 255, 255)}),
                               kit::labelChain(s, kMessage, "574 begin message")}));
}
// The message stands centred in black on the white, with double spacing;
// the white screen begins it.
void centredMessage(EventScene3& s) {
    for (RPGLabel* label : s.showStepLabels(EventScene3::kStepMessageTail)) {
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setLineHeight(label->getLineHeight() * 2.0f);
        label->setColor(engine::Color3B(0, 0, 0));
    }
}

// The end of the girl's message: the white screen and the message fade,
// then the ending music and the picture of the truth.
engine::CallFunc* messageEnd(EventScene3& scene) {
    EventScene3* s = &scene;
    return kit::call("574 message end", [s] {
        auto fadeBoth = kit::call("574 white out", [s] {
            kit::runOnChild(s, kWhite, kit::fadeAndRemove(1.0f));
            kit::runOnChild(s, kMessage, kit::fadeAndRemove(1.0f));
        });
        auto truth = kit::call("574 truth", [s] {
            kit::playSound("Sound/bgm_end_1.mp3", Sound::MusicLoop);
            s->sceneStep = EventScene3::kStepTruthTail;
        });
        s->runAction(kit::seq({fadeBoth, kit::delay(1.2f), truth}));
    });
}

// The tails: steps of the table, each leaving a wait that counts its time
// until its closures move on.
kit::Listed<StepRow> tails() {
    return {
        // The picture of fate, with the ghost's laugh.
        Work(EventScene3::kStepFateTail).restartsTimer().loads(kPicture14Sheet).preloads({kHirameki}).sounds(kGhostLaugh)
            .showsClear(Picture{nullptr, "game_picture_14.png", Vec2(160, 278), 1.8f, 0.0f, kTailPicture},
                     tailPicture(kHirameki, fateRewrite)),
        // The white screen with the girl's message.
        Work(EventScene3::kStepMessageTail).restartsTimer().after(1.6f, {Act::call("white screen", whiteScreen)})
            .makesLabels().does(centredMessage),
        // The picture of the truth.
        Work(EventScene3::kStepTruthTail).restartsTimer()
            .showsClear(Picture{nullptr, "game_3_jibako.png", Vec2(160, 268), 3.0f, 0.0f, kTruthPicture},
                     tailPicture(kSuzune, truthRewrite)),
    };
}

}  // namespace

const kit::ForcedParams& forced() {
    static const kit::ForcedParams p = [] {
        kit::ForcedParams f;
        f.first = EventScene3::kStepForcedSelect;
        f.preloads = {kDecide,
                      "Sound/select_decide_no_1.mp3",
                      "Sound/select_decide_yes_1.mp3",
                      "Sound/select_intro.mp3",
                      "Sound/voice/a_laugh_1.mp3",
                      "Sound/voice/a_laugh_1_3.mp3",
                      "Sound/voice/a_laugh_2.mp3",
                      "Sound/voice/a_laugh_3.mp3",
                      kSuzune};
        f.texts = {
            {410, "絶対、飲む"},
            {476, "止まれない"},
            {480, "やはり、止まれない"},
            {484, "絶対、止まれない"},
            {522, "絶対、止まれない", kGhostLaugh, EventScene3::kStepFateTail, kGhostLaugh},
            {557, "絶対、諦めない", kSuzune, EventScene3::kStepMessageTail},
        };
        f.face = "man_b_22.png";
        f.laugh = "Sound/voice/a_laugh_1_3.mp3";
        f.pickLaugh = "Sound/voice/a_laugh_2.mp3";
        f.yesLaugh = "Sound/voice/a_laugh_3.mp3";
        f.pulseTime = 0.09f;
        f.faceTag = kTailPicture;
        f.keepUnlistedText = true;
        return f;
    }();
    return p;
}

const Segment& forcedSegment() {
    static const Segment segment{
        tails(),
        // The girl's message: begun by the white screen, ended by its closure.
        {
            {EventScene3::kStepMessageTail, kMessage, LabelBoy, -1, kLongEndOwnPace, kBy, kClosure, "message end",
             160.0f, 210.0f},
        },
        {
            {EventScene3::kStepMessageTail, kMessage,
             "お姉ちゃん、もう逃げないで。\n"
             "起きてしまったことは、\n"
             "もう元には戻せないの。\n"
             "命は、ひとつしかないんだよ。\n"
             "何度繰り返しても、\n"
             "運命は変えられない。\n"
             "だから、ちゃんと向き合って。"},
        },
        {},
        {
            {EventScene3::kStepMessageTail, "message end", messageEnd},
        },
    };
    return segment;
}

}  // namespace lap2
