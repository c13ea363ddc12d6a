// The scene-wide tables of the second event scene, the tap work several
// segments share, and the script gathered from its segments.
#include "scene/Event/lap1/EventScene2Script.h"

namespace lap1 {

using kit::BadRouteRow;
using kit::ChoiceRow;
using kit::Cleanup;
using kit::DarkLayer;
using kit::SkipMark;
using kit::SkipRow;

namespace {

// Each tag gets its own action, because a running action belongs to one node. removeSelf is last,
// so the node can still be found by its tag until the fade ends.
void fadeAway(EventScene2& s, std::initializer_list<int> tags, float seconds, bool black) {
    for (int tag : tags) {
        kit::Action* fade = black ? static_cast<kit::Action*>(kit::fadeToBlack(seconds)) : kit::fadeOut(seconds);
        kit::runOnChild(&s, tag, kit::seq({fade, kit::removeSelf()}));
    }
}

}  // namespace

void fadePictureAndLayer(EventScene2& s) { fadeAway(s, {TagPicture, TagSelectLayer}, 0.3f, false); }
void blackenPictureAndLayer(EventScene2& s) { fadeAway(s, {TagPicture, TagSelectLayer}, 0.3f, true); }
void blackenPictureAndLayerSlow(EventScene2& s) { fadeAway(s, {TagPicture, TagSelectLayer}, 0.4f, true); }
void blackenPicture(EventScene2& s) { fadeAway(s, {TagPicture}, 0.3f, true); }
// Without removeSelf the blackened sprite keeps its tag, so later work can still swap or light it.
void darkenPicture(EventScene2& s) { kit::runOnChild(&s, TagPicture, kit::fadeToBlack(0.3f)); }
void tintPictureBlack(EventScene2& s) { kit::runOnChild(&s, TagPicture, kit::tintTo(0.3f, 0, 0, 0)); }
void cutCaptionShort(EventScene2& s) { s.stepTimer = 8.0f; }

void squeezeRoad(EventScene2& s) {
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 0), TagSelectLayer)->runAction(kit::fadeTo(0.3f, 255));
    // The road is flattened, not removed: its width stays and its height goes to 0, so that
    // roadFlatAndBlack can raise it again at tap 125.
    if (engine::Node* road = s.getChildByTag(TagRoad))
        road->runAction(engine::ScaleTo::create(0.2f, road->getScaleX(), 0.0f));
}

void stopMusic(EventScene2&) { kit::endMusic(); }

void restartEngine(EventScene2&) { kit::playSound(kCar, kit::Sound::MusicLoop); }

void blinkSwap(EventScene2& s, float seconds, const char* frame, const char* name) {
    auto* picture = s.getChildByTag<engine::Sprite>(TagPicture);
    if (!picture) return;
    // The frame changes while the picture is black, so the cut is not seen. With 0.3 s the swap
    // falls at 0.3 s and the picture is back at 0.6 s.
    picture->runAction(kit::seq({kit::fadeToBlack(seconds), kit::pictureSwap(picture, frame, name),
                                 kit::spawn({kit::fadeIn(seconds), kit::tintTo(seconds, 255, 255, 255)})}));
}

void faceGuard(EventScene2& s, const char* frame) {
    // The two tests are separate, so whichever node is already there is kept and not doubled.
    if (!s.getChildByTag(TagPicture)) kit::addPicture(&s, frame, engine::Vec2(160, 280), 1.8f * s.dpiScale, TagPicture);
    if (!s.getChildByTag(TagSelectLayer)) kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 255), TagSelectLayer);
}

engine::Sprite* scenePicture(EventScene2& s, const char* frame) {
    // The sheet that holds the frame must be loaded before this call, as pictureFromBlack does.
    return kit::addPicture(&s, frame, engine::Vec2(160, 278), s.dpiScale, TagPicture);
}

void startLabel(EventScene2* s, int tag) {
    if (auto* label = s->getChildByTag<RPGLabel>(tag)) label->Begin();
}
void preloadEffect(const char* file) { engine::AudioEngine::getInstance()->preloadEffect(file); }
void preloadMusic(const char* file) { engine::AudioEngine::getInstance()->preloadBackgroundMusic(file); }

void eyeFlash(EventScene2* s) {
    // Tag 18 and the paused music are left for the caller to undo; eyeGone does both for step 150.
    kit::addPicture(s, "game_picture_eye.png", engine::Vec2(159, 323), s->dpiScale, 18);
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    kit::playSound("Sound/effect/hirameki.mp3", kit::Sound::Effect);
}

engine::Sprite* suddenFace(EventScene2* s, const char* frame, float lead, std::initializer_list<kit::Action*> after) {
    engine::Sprite* face = kit::addPicture(s, frame, engine::Vec2(160, 280), 1.8f * s->dpiScale, TagPicture);
    // The sprite exists under its tag from the start but is not seen until kit::show; its actions
    // run while it is hidden.
    face->setVisible(false);
    std::vector<kit::Action*> steps{
        lead > 0.0f ? kit::delay(lead) : nullptr,
        kit::soundCue(kSurprise, kit::Sound::Effect, std::string(frame) + " sting", true),
        kit::show()};
    // The followers run in the face's own sequence, so removing the face with cleanup also stops a
    // label chain that has not begun.
    steps.insert(steps.end(), after.begin(), after.end());
    face->runAction(kit::seq(steps));
    return face;
}

namespace {

constexpr const char* kSelect0 = "Sound/bgm_select_0.mp3";
constexpr const char* kSelect1 = "Sound/bgm_select_1.mp3";

// The checkpoint rows 32 to 59 of the lap, in row order; all but 52 and
// 144 begin their first text after firstTextDelay (those two begin theirs
// from closures).
std::vector<ChoiceRow> choices() {
    const Cleanup none;
    Cleanup fade;
    fade.fadePicture = true;
    auto normal = [&](int p, const char* a, const char* b, float size, bool keep, int branch, int target,
                      const char* music = kSelect0, const char* prompt = nullptr) {
        // An ordinary choice at p resumes at p + 2 unless the answer with index `branch`, counted
        // from 0, is picked. At 134, answer 1 (not halting) goes to 360 and answer 0 goes on to
        // 136.
        ChoiceRow row{p, {a, b}, size, DarkLayer::ReuseDelay, music, false, p + 2, branch, target, none};
        row.keepSelectLayer = keep;
        row.promptMusic = prompt;
        return row;
    };
    // Branch -1 means that no answer jumps: 414 leads to 416 either way. The local name hides
    // lap1::forced() inside this function.
    auto forced = [&](int p, const char* a, const char* b, float size, int resume) {
        return ChoiceRow{p, {a, b}, size, DarkLayer::ReuseFade, kSelect1, true, resume, -1, 0, fade};
    };
    return {
        normal(10, "受け取る", "受け取らない", 17, true, 1, 234),
        normal(54, "自分で確認する", "Ａ子に確認してもらう", 11, false, 0, 268),
        normal(60, "自分の話を優先する", "Ａ子の話を優先する", 11, true, 0, 296),
        normal(68, "Ａ子に話を合わせる", "Ａ子に話を合わせない", 11, true, 0, 306),
        normal(90, "霊感を高める", "霊感を高めない", 13, false, 1, 324),
        normal(106, "研ぎ澄まされた五感を使う", "Ａ子に前を見てもらう", 9, false, 0, 348),
        normal(134, "止まる", "止まらない", 20, false, 1, 360, kSelect1),
        normal(142, "やはり、止まる", "やっぱり、止まらない", 11, true, 1, 372, kSelect0, kSelect1),
        normal(168, "うしろを見る", "うしろを見ない", 15, true, 0, 384, kSelect0, kSelect1),
        forced(414, "止まる", "止まらない", 20, 416),
        forced(418, "なんとか、止まる", "やっぱり、止まらない", 10, 420),
        forced(422, "なんとかして、止まる", "どうしても、止まらない", 10, 424),
        forced(473, "諦める", "諦めない", 15, 475),
    };
}

// Each row starts with its ending, and the step after it must equal the target of the choice that
// leads there: 268 for ending 10 is the target at 54. Change both together.
std::vector<BadRouteRow> badRoutes() {
    return {
        {9, 234, 234, 267, 266},  {10, 268, 268, 295, 294}, {11, 296, 296, 305, 304},
        {12, 306, 306, 323, 322}, {13, 324, 324, 345, 344}, {14, 348, 348, 359, 358},
        {15, 360, 360, 371, 370}, {16, 372, 372, 383, 382}, {17, 384, 384, 399, 398},
    };
}

// SkipOK of 56 and 62 comes before their branch: it is their steps' early
// work (EventScene2Opening.cpp), not a mark of this table.
std::vector<SkipRow> skips() {
    // For endings 14 to 17 the marked step is the last number of the route's row above (358, 370,
    // 382, 398); for the others it comes earlier, as 254 against 266 for ending 9.
    std::vector<SkipRow> rows;
    for (int s : {52, 58, 170, 254, 292, 302, 314, 336, 358, 370, 382, 398}) rows.push_back({s, SkipMark::NG});
    return rows;
}

// The segments, in the order the script adds them.
constexpr kit::SegmentOf<EventScene2> kSegments[] = {
    openingSegment, voiceSegment, runawaySegment, badASegment, badBSegment, finalDriveSegment, endingSegment,
};

Script build() {
    // The scene-wide tables are filled here, and the segments then add their own rows.
    Script s;
    s.checkpoints = kit::lapCheckpoints(1, {52, 144});
    s.choices = choices();
    s.badRoutes = badRoutes();
    s.skips = skips();
    // The main route's ending: the answer kept at 170 sets ending 18; the
    // route ends in the lap's own ending flow, not in StepBadEnd.
    s.finalRoute = {18, 170, 170, 463, 462};
    kit::addAll(s, kSegments);
    return s;
}

}  // namespace

const Script& script() {
    // Built once, on the first call, and handed out by reference, so the tables live until the
    // program ends.
    static const Script s = build();
    return s;
}

// Pieces 0 to 6 are the seven segments and piece 7 is the script, which then finds its segments
// already built.
bool buildAhead(std::size_t piece) { return kit::buildPiece(kSegments, script, piece); }
std::size_t aheadPieces() { return kit::pieceCount(kSegments); }

}  // namespace lap1
