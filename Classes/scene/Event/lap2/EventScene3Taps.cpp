// The taps of the third event scene: every text wait of the lap, read from
// three tables (the wait before the next step, the labels the tap removes,
// the waits that lead elsewhere than the next step), the tap work of the
// steps that do more, and the caption's hold, which a tap cuts short.
#include <map>

#include "scene/Event/lap2/EventScene3Script.h"

namespace lap2 {

namespace {

using engine::Vec2;
using kit::Sound;

// ---- The three tables -----------------------------------------------------------

struct DelayGroup {
    float delay;
    std::vector<int> steps;
};

const std::vector<DelayGroup>& delayGroups() {
    static const std::vector<DelayGroup> groups = {
        {0.4f, {5,   7,   9,   15,  19,  33,  35,  37,  39,  55,  57,  63,  65,  71,  77,  79,  81,  83,  85,  89,
                91,  93,  95,  97,  99,  101, 103, 109, 111, 113, 115, 117, 119, 121, 123, 125, 127, 129, 131, 133,
                135, 139, 141, 143, 145, 153, 161, 163, 165, 167, 169, 171, 173, 175, 177, 179, 181, 191, 193, 195,
                197, 199, 201, 203, 205, 207, 209, 211, 213, 215, 217, 219, 221, 223, 229, 231, 233, 235, 237, 243,
                245, 247, 251, 255, 257, 265, 279, 287, 289, 291, 295, 299, 301, 303, 313, 315, 317, 319, 323, 325,
                327, 331, 333, 343, 351, 353, 355, 357, 361, 363, 371, 373, 375, 377, 379, 381, 391, 393, 395, 397,
                399, 401, 405, 407, 417, 419, 421, 425, 427, 433, 441, 443, 467, 469, 471, 473, 477, 481, 485, 489,
                491, 493, 495, 501, 503, 505, 507, 509, 511, 513, 519, 523, 525, 527, 529, 531, 533, 535, 537}},
        {0.0f, {17, 25, 27, 43, 45, 51, 59, 73, 151, 155, 239, 241, 263, 423, 465, 517, 521, 539, 554}},
        {0.6f, {137, 159, 225, 227, 249, 329, 389, 403, 431, 435, 451, 453, 487, 499, 515}},
        {0.5f, {13, 23, 31, 183, 267, 269}},
        {0.8f, {3, 107, 189, 261}},
        {0.7f, {69, 437, 439}},
        {1.0f, {41, 185, 349}},
        {2.6f, {277, 305, 365}},
        {0.1f, {149}},
        {0.15f, {253}},
        {0.9f, {297}},
        {1.3f, {273}},
        {1.5f, {293}},
        {2.4f, {275}},
    };
    return groups;
}

struct RemovalGroup {
    std::vector<int> tags;
    std::vector<int> steps;
};

const std::vector<RemovalGroup>& removalGroups() {
    static const std::vector<RemovalGroup> groups = {
        {{11}, {13,  23,  43,  73,  77,  81,  83,  91,  93,  95,  97,  99,  101, 103, 107, 109, 111, 113, 115,
                123, 159, 167, 173, 175, 195, 197, 199, 201, 203, 205, 207, 209, 211, 213, 215, 217, 221, 223,
                247, 249, 251, 267, 277, 349, 451, 453, 473, 485, 491, 493, 495, 505, 511, 517, 519, 527}},
        {{}, {45,  51,  119, 125, 151, 161, 169, 177, 191, 225, 227, 229, 235, 237, 253, 257, 261,
              263, 279, 295, 299, 301, 303, 317, 319, 323, 329, 331, 343, 351, 357, 361, 363, 379,
              389, 403, 427, 431, 435, 437, 439, 441, 465, 469, 489, 501, 507, 513, 515, 523, 537}},
        {{11, 12}, {15,  135, 137, 183, 193, 241, 273, 275, 353, 393, 395, 397, 399,
                    401, 405, 471, 477, 481, 503, 525, 529, 531, 533, 535, 539}},
        {{5}, {3, 33, 35, 37, 39, 63, 65, 89, 131, 139, 141, 143, 145, 149, 165, 313}},
        {{11, 12, 13}, {17, 31, 121, 129, 189, 265, 269, 297, 381, 391, 433, 467}},
        {{5, 6}, {289, 291, 293, 315, 327, 373, 375, 377, 419, 421, 423}},
        {{5, 6, 7}, {55, 57, 69, 133, 371, 417}},
        {{11, 12, 13, 14, 15}, {71, 79, 153, 245, 443, 487}},
        {{20, 21}, {19, 27, 255, 355, 407}},
        {{20}, {5, 7, 9, 499}},
        {{5, 6, 7, 8}, {185, 287, 325}},
        {{11, 12, 13, 14}, {181, 239, 425}},
        {{11, 12, 18}, {163, 171, 509}},
        {{20, 21, 22, 23}, {233, 305, 365}},
        {{5, 11}, {59, 85}},
        {{10, 17}, {231, 243}},
        {{11, 17}, {117, 219}},
        {{20, 21, 22}, {25, 333}},
        {{5, 17}, {41}},
        {{10, 11, 12, 17, 18}, {179}},
        {{11, 12, 13, 14, 17}, {155}},
        {{11, 12, 13, 17, 18}, {127}},
        {{22, 23, 24}, {521}},
        {{27, 28, 29}, {554}},
    };
    return groups;
}

// The waits that lead elsewhere than the next step.
const std::map<int, int>& jumps() {
    static const std::map<int, int> table = {{55, 58}, {155, 158}, {185, 188}, {247, 464}, {319, 322}, {357, 360}};
    return table;
}

// ---- The tap closures -------------------------------------------------------------

constexpr const char* kDrink1 = "Sound/effect/drink1.mp3";
constexpr const char* kDrink2 = "Sound/effect/drink2.mp3";
constexpr const char* kDrink3 = "Sound/effect/drink3.mp3";

engine::Sprite* picture(EventScene3& s) { return dynamic_cast<engine::Sprite*>(s.getChildByTag(kPicture)); }

// A man's face over a screen that turns black around it.
engine::CallFunc* newFaceOverCover(EventScene3* s) {
    return kit::call("185 face over cover", [s] {
        kit::endMusic();
        kit::playSound("Sound/effect/notice2.mp3", Sound::Effect);
        kit::revealPicture(s, "man_b_20.png", Vec2(160, 280), s->dpiScale * 1.8f, kPicture,
                           kit::spawn({kit::fadeIn(0.5f), kit::tintTo(0.5f, 150, 150, 150)}));
        kit::coverLayer(s, kDarkLayer, 0.5f);
    });
}

// The drink: the picture trembles sideways by 2 while the sound plays.
kit::Shake drinkShake(int pairs, float lead) {
    kit::Shake shake{{Vec2(2, 0), Vec2(-2, 0)}, pairs * 2, 0.05f, 0.05f};
    shake.lead = lead;
    return shake;
}

// The picture, held as it was at the tap, shows `frame`.
engine::CallFunc* swapHeld(EventScene3& s, const char* frame, int step) {
    return kit::pictureSwap(picture(s), frame, engine::format("%d swap", step));
}

void afterDelay(EventScene3& s, float d, engine::CallFunc* then) { s.runAction(kit::seq({kit::delay(d), then})); }

// ---- The tap work of the steps that do more ------------------------------------------

// The picture fades out (or darkens) in d and goes.
void fadePicture(EventScene3& s, float d) { kit::runOnChild(&s, kPicture, kit::fadeAndRemove(d)); }
void darkenPicture(EventScene3& s, float d) { kit::runOnChild(&s, kPicture, kit::darkenAndRemove(d)); }

void fadePictureAndCover(EventScene3& s) {
    fadePicture(s, 0.3f);
    kit::runOnChild(&s, kDarkLayer, kit::fadeAndRemove(0.3f));
}
void darkenPictureAndCover(EventScene3& s, float d) {
    darkenPicture(s, d);
    kit::runOnChild(&s, kDarkLayer, kit::darkenAndRemove(d));
}

void tap3(EventScene3& s) {
    kit::endMusic();
    kit::loadChapterSheet("bad/bad4");
    kit::coverLayer(&s, kDarkLayer, 0.3f);
    kit::revealPicture(&s, "bad_4_0.png", Vec2(160, 290), s.dpiScale * 2.0f, kPicture, kit::fadeTo(0.3f, 255));
}
void tap19(EventScene3&) { kit::unloadChapterSheet("end/end1"); }
void tap41(EventScene3& s) {
    kit::unloadChapterSheet("game_picture_3/game_picture3_2");
    if (engine::Node* road = kit::childOrLog(&s, 0, "41 road")) {
        road->resume();
        road->setVisible(true);
    }
    kit::endMusic();
}
void tap83(EventScene3& s) {
    fadePictureAndCover(s);
    kit::endMusic();
}
void tap89(EventScene3& s) {
    kit::revealPicture(&s, "man_b_2.png", Vec2(160, 280), s.dpiScale * 1.8f, kPicture, kit::fadeTo(0.2f, 255));
    kit::coverLayer(&s, kDarkLayer, 0.2f);
}
void tap99(EventScene3& s) {
    kit::runOnChild(&s, kPicture, kit::seq({kit::delay(0.2f), kit::darken(0.1f), kit::removeSelf()}));
}
void tap107(EventScene3& s) {
    kit::runOnChild(&s, kPicture, kit::dip(0.2f, kit::pictureSwapByTag(&s, kPicture, "man_b_2.png", "107 swap"), 0.3f));
}
void tap111(EventScene3& s) {
    kit::endMusic();
    if (engine::Sprite* pic = picture(s)) pic->setSpriteFrame("man_b_4.png");
}
void haltMusic(EventScene3&) { kit::endMusic(); }
void unloadEye(EventScene3&) { kit::unloadChapterSheet("game_picture/game_picture13"); }
void darken03(EventScene3& s) { darkenPictureAndCover(s, 0.3f); }
void darkenPicture03(EventScene3& s) { darkenPicture(s, 0.3f); }
void darken04(EventScene3& s) { darkenPictureAndCover(s, 0.4f); }
void tap185(EventScene3& s) { afterDelay(s, 0.4f, newFaceOverCover(&s)); }
void tap189(EventScene3& s) {
    kit::runOnChild(&s, kPicture, kit::dip(0.3f, swapHeld(s, "man_b_2_3.png", 189), 0.3f));
}
void tap225(EventScene3& s) {
    kit::endMusic();
    darkenPicture(s, 0.4f);
}
void tap227(EventScene3& s) {
    kit::revealPicture(&s, "game_father_0.png", Vec2(160, 278), s.dpiScale * 3.0f, kPicture,
                       kit::seq({kit::fadeIn(0.3f), kit::tintTo(0.3f, 155, 155, 155)}), true);
}
void tap257(EventScene3& s) { kit::coverLayer(&s, 25, 0.3f); }
void tap261(EventScene3& s) { fadePicture(s, 0.6f); }
void drinkTap(EventScene3& s, const char* sound, engine::CallFunc* closure) {
    engine::AudioEngine::getInstance()->preloadEffect(sound);
    afterDelay(s, 0.2f, closure);
}
void tap273(EventScene3& s) {
    drinkTap(s, kDrink1, kit::shakeChildCall(&s, kPicture, drinkShake(9, 0.2f), "273 drink", kDrink1));
}
void tap275(EventScene3& s) {
    drinkTap(s, kDrink2, kit::shakeChildCall(&s, kPicture, drinkShake(13, 0.5f), "275 drink", kDrink2));
}
void tap277(EventScene3& s) { drinkTap(s, kDrink3, drinkJolts(&s, 277)); }
void tap293(EventScene3&) { kit::playSound("Sound/effect/car.mp3", Sound::MusicLoop, true); }
void tap297(EventScene3& s) {
    kit::runOnChild(&s, kPicture, kit::dip(0.5f, swapHeld(s, "man_b_4.png", 297), 0.5f));
}
void tap305(EventScene3& s) { drinkTap(s, kDrink3, drinkJolts(&s, 305)); }
void tap329(EventScene3& s) { fadePicture(s, 0.3f); }
void tap349(EventScene3& s) {
    if (engine::Node* pic = s.getChildByTag(kPicture))
        pic->runAction(kit::seq({engine::ScaleTo::create(0.2f, pic->getScaleX(), 0.0f), kit::removeSelf()}));
}
void tap365(EventScene3& s) {
    drinkTap(s, kDrink3, drinkJolts(&s, 365));
    kit::playSound(kit::kSoundTextSend, Sound::Effect);
}
void tap389(EventScene3& s) {
    kit::endMusic();
    darkenPictureAndCover(s, 0.3f);
}
void tap403(EventScene3& s) { kit::runOnChild(&s, kPicture, kit::darken(0.3f)); }
void tap435(EventScene3& s) {
    kit::endMusic();
    kit::coverLayer(&s, kDarkLayer, 0.3f);
}
void tap437(EventScene3& s) {
    kit::loadChapterSheet("game_picture_3/game_picture3_3");
    kit::revealPicture(&s, "game_picture3_3.png", Vec2(160, 290), s.dpiScale, kPicture,
                       kit::spawn({kit::fadeIn(0.4f), kit::tintTo(0.4f, 255, 255, 255)}), true);
}
void tap439(EventScene3& s) {
    kit::runOnChild(&s, kPicture, kit::spawn({kit::fadeIn(0.4f), kit::tintTo(0.4f, 200, 200, 200)}));
}
void tap487(EventScene3& s) { darkenPicture(s, 0.2f); }
void tap515(EventScene3& s) {
    for (int tag : {11, 12, 18, kPicture}) kit::runOnChild(&s, tag, kit::darkenAndRemove(0.3f));
}
void tap525(EventScene3&) { kit::unloadChapterSheet("game_picture/game_picture14"); }

const std::map<int, void (*)(EventScene3&)>& extras() {
    static const std::map<int, void (*)(EventScene3&)> table = {
        {3, tap3},           {13, fadePictureAndCover},  {23, fadePictureAndCover}, {31, fadePictureAndCover},
        {249, fadePictureAndCover}, {267, fadePictureAndCover}, {19, tap19}, {41, tap41}, {83, tap83},
        {89, tap89},         {99, tap99},     {107, tap107},  {111, tap111},  {117, haltMusic}, {217, haltMusic},
        {377, haltMusic},    {127, unloadEye}, {179, unloadEye}, {137, darken03}, {235, darken03}, {431, darken03},
        {499, darken03},     {159, darkenPicture03}, {441, darkenPicture03}, {451, darkenPicture03}, {183, darken04},
        {185, tap185},       {189, tap189},   {225, tap225},  {227, tap227},  {257, tap257},   {261, tap261},
        {273, tap273},       {275, tap275},   {277, tap277},  {293, tap293},  {297, tap297},   {305, tap305},
        {329, tap329},       {349, tap349},   {365, tap365},  {389, tap389},  {403, tap403},   {435, tap435},
        {437, tap437},       {439, tap439},   {487, tap487},  {515, tap515},  {525, tap525},
    };
    return table;
}

void cutCaptionShort(EventScene3& s) { s.stepTimer = 8.0f; }

std::vector<TapRow> buildTaps() {
    std::map<int, std::vector<int>> removals;
    for (const RemovalGroup& g : removalGroups())
        for (int step : g.steps) removals[step] = g.tags;
    std::vector<TapRow> rows;
    for (const DelayGroup& g : delayGroups()) {
        for (int step : g.steps) {
            const auto removed = removals.find(step);
            TapRow row{step, removed != removals.end() ? removed->second : std::vector<int>{}, g.delay};
            if (auto j = jumps().find(step); j != jumps().end()) row.next = j->second;
            if (auto e = extras().find(step); e != extras().end()) row.extra = e->second;
            rows.push_back(row);
        }
    }
    TapRow caption{550, {}, 0.0f, 0, cutCaptionShort, nullptr};
    caption.anyTime = true;
    rows.push_back(caption);
    return rows;
}

}  // namespace

// Three gulps: each jolts the picture right, left and back, half a second apart.
engine::CallFunc* drinkJolts(EventScene3* s, int step) {
    return kit::call(engine::format("%d drink jolts", step), [s, step] {
        kit::playSound(kDrink3, Sound::Effect);
        engine::Node* pic = kit::childOrLog(s, kPicture, engine::format("%d drink jolts", step).c_str());
        if (!pic) return;
        const Vec2 at = pic->getPosition();
        const kit::Shake jolt{{Vec2(8, 0), Vec2(-8, 0)}, 2, 0.05f, 0.05f};
        pic->runAction(kit::seq({kit::shakeSequence(at, jolt), kit::delay(0.5f), kit::shakeSequence(at, jolt),
                                 kit::delay(0.5f), kit::shakeSequence(at, jolt)}));
    });
}

const Segment& tapSegment() {
    static const Segment segment{{}, {}, {}, buildTaps(), {}};
    return segment;
}

}  // namespace lap2
