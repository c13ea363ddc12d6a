// Steps 248 to 345 of the third event scene: the bad routes of endings 19
// to 23, and the shapes all ten bad routes share. Each wrong answer of the
// main route leads into one of them: a head that saves its checkpoint and
// names its ending, a short scene of texts, pictures, sound and screen
// effects, then a last closure that leaves a full-window layer (tag 25)
// over the scene and hands the ending to the base. The taps that end their
// waits are in the lap's tap table; the routes of endings 24 to 28 are in
// EventScene3BadB.cpp, the labels and texts in EventScene3BadTexts.cpp.
//
// A step's work is a row (kit::Work), and so is a closure's that ends a
// label: its cues run when the label's end calls it (Work::asCall).
#include "scene/Event/lap2/EventScene3Bad.h"

#include <string>

#include "Animation/ResourceManager.h"

namespace lap2 {

namespace shapes {

void dropRoad(EventScene3& s) {
    s.removeChildByTag(TagRoad, true);
    ss::ResourceManager::getInstance()->removeAllData();
}

Work popsFace(Work row, const char* frame) {
    return row.showsDark(at(frame, Vec2(160, 280), 0.0f),
                       {Act::together({Act::fadeIn(0.2f), Act::tintTo(0.2f, 255, 255, 255),
                                    Act::inOrder({Act::scaleTo(0.2f, 2.5f), Act::scaleTo(0.1f, 1.8f)})})});
}

Work stillOutOfBlack(Work row, const char* frame, std::initializer_list<Act> then) {
    std::vector<Act> reveal{Act::fadeIn(0.3f), Act::tintTo(0.3f, 255, 255, 255), Act::wait(0.6f)};
    reveal.insert(reveal.end(), then.begin(), then.end());
    return row.showsDark(at(frame, Vec2(160, 278), 1.0f), reveal);
}

Work girlFace(Work row, int labelTag) {
    return row.sounds("Sound/voice/jibako_laugh_2.mp3")
        .shows(at("man_b_16.png", Vec2(160, 280), 0.0f))
        .on(TagPicture, {Act::pulse(1.8f, 2.3f, 0.05f, 2), Act::wait(1.4f), Act::chain(labelTag)});
}

}  // namespace shapes

namespace bad {

namespace {

constexpr const char* kRedDrinkSheet = "game_picture_3/game_picture3_7";
constexpr const char* kGame1 = "game/game1";
constexpr const char* kASurprise = "Sound/voice/a_suprise.mp3";

constexpr int kLetter = 27;
constexpr int kDreamLayer = 16;

}  // namespace

// ---- Shapes ------------------------------------------------------------------------

Work ghostDrops(Work row, std::initializer_list<Act> after) {
    std::vector<Act> drop{Act::moveTo(0.2f, Vec2(160, 20))};
    drop.insert(drop.end(), after.begin(), after.end());
    return row.shows(at("game_3_jibako.png", Vec2(160, -460), 3.0f)).on(TagPicture, drop);
}

Work ghostFace(Work row) {
    return row.shows({nullptr, "game_jibako_0.png", Vec2(160, -250), 5.2f, 0.5f}).setsZ(TagPicture, 31);
}

Work whiteOut(Work row, int labelTag, const char* sheet, int next) {
    return row.on(TagPicture, {Act::fadeOut(6.6f)})
        .endsMusic()
        .playsOnce(kGhostCalling)
        .on(TagSelectLayer, {Act::fadeInTinting(6.6f), Act::remove(TagPicture), Act::remove(labelTag),
                             Act::unload(sheet), Act::preload(kLaugh), Act::toStep(next)});
}

Work laughingFace(Work row) {
    return row.sounds(kLaugh)
        .shows(faceOf("man_b_1.png"))
        .on(TagPicture, {Act::pulse(1.8f, 2.5f, 0.05f, 3), Act::wait(0.2f), Act::chain(20)})
        .on(TagPicture, {Act::fadeOut(24.0f), Act::removeSelf()});
}

Work faceInTheDark(Work row) {
    return popsFace(row.sounds(kSurprise2).covers(TagSelectLayer, 0.2f), "man_b_6.png")
        .after(0.4f, {Act::chain(11)});
}

Work longLaugh(Work row) { return row.does(dropRoad).playsOnce(kLongLaugh).after(5.6f, {Act::chain(12)}); }

Work limitPicture(Work row, int labelTag) {
    return row.sounds(kHirameki).showsClear({kLimitSheet, "game_picture3_6.png", Vec2(160, 290)},
                                         {Act::fadeTo(0.3f, 255), Act::wait(0.5f), Act::chain(labelTag)});
}

engine::CallFunc* badEndMusic(EventScene3& s, int step, int labelTag) {
    return Work(step).playsOnce(kBadEndMusic).begins(labelTag).asCall(s, script(), "bad end music");
}

namespace {
// A white window layer (tag 25) fades in; 3.5 s after it began, while it
// turns black, the ending goes to the base.
void whiteLayer(EventScene3& s) {
    kit::flashLayer(&s, kit::Flash{engine::Color3B(255, 255, 255), 255, 2.5f, 0.8f, 0.5f});
}
}  // namespace
engine::CallFunc* whiteFlashHandOver(EventScene3& s, int step) {
    return Work(step).does(whiteLayer).after(3.5f, {Act::toStep(kBadEnd)}).asCall(s, script(), "white flash");
}

kit::Flash redFlash() {
    kit::Flash red{engine::Color3B(255, 0, 0), 255, 0.1f, 0.5f, 0.1f};
    red.effect = kZuburi;
    red.preload = kUrami;
    return red;
}
void redFlashNow(EventScene3& s) { kit::flashLayer(&s, redFlash()); }

void ghostMessage(EventScene3& s, int step, const std::vector<const char*>& letters, float lead, int alsoTag,
                  bool rescale, std::vector<kit::Cue> tail) {
    EventScene3* scene = &s;
    std::vector<kit::Cue> cues;
    for (size_t i = 0; i < letters.size(); ++i) {
        const std::string letter = letters[i];
        const bool last = i + 1 == letters.size();
        const float before = i == 0 ? lead : (i < 3 ? 0.3f : 0.2f);
        cues.push_back({before, kit::call(engine::format("%d letter %zu", step, i + 1), [scene, letter, alsoTag, last] {
                            if (alsoTag >= 0)
                                if (engine::Node* n = scene->getChildByTag(alsoTag)) n->setVisible(false);
                            if (engine::Node* n = scene->getChildByTag(TagPicture)) n->setVisible(false);
                            engine::Label* l =
                                engine::Label::createWithTTF(letter, "Font/ipam.ttf", 40.0f, engine::Size::ZERO,
                                                             engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
                            l->setScale(2.5f);
                            l->setPosition(160, 240);
                            scene->addChild(l, kLetter, kLetter);
                            if (last) preloadEffect(kJibako);
                        })});
        if (last) break;
        const bool resize = rescale && i == 0;
        cues.push_back({0.4f, kit::call(engine::format("%d restore %zu", step, i + 1), [scene, alsoTag, resize] {
                            scene->removeChildByTag(kLetter, true);
                            if (alsoTag >= 0)
                                if (engine::Node* n = scene->getChildByTag(alsoTag)) n->setVisible(true);
                            if (engine::Node* n = scene->getChildByTag(TagPicture)) {
                                n->setVisible(true);
                                if (resize) n->setScale(5.2f * scene->dpiScale);
                            }
                        })});
    }
    cues.insert(cues.end(), tail.begin(), tail.end());
    kit::runProgram(&s, cues);
}

engine::CallFunc* ghostLunge(EventScene3& s, int step, std::vector<int> show) {
    EventScene3* scene = &s;
    return kit::call(engine::format("%d lunge", step), [scene, show] {
        scene->removeChildByTag(kLetter, true);
        for (int tag : show)
            if (engine::Node* n = scene->getChildByTag(tag)) n->setVisible(true);
        // The lunge's scale is the window's own, not the dpi scale.
        kit::runOnChild(scene, TagPicture, kit::spawn({kit::scaleTo(0.3f, 8.0f), kit::moveTo(0.3f, Vec2(160, -250))}));
        kit::playSound(kJibako, Sound::Effect);
    });
}

namespace {

// ---- Route of ending 19 (248 to 259) -----------------------------------------------

void dreamFrame(EventScene3& s) { dreamPicture(s, true); }
// Her curse, letter by letter over the dark; the ghost lunges, the layer
// and the ghost fade, the bad-end music.
void curseSpelled(EventScene3& s) {
    EventScene3* scene = &s;
    auto* fade = kit::call("258 fade", [scene] {
        kit::runOnChild(scene, TagCover, kit::fadeAndRemove(1.0f));
        kit::runOnChild(scene, TagPicture, kit::fadeAndRemove(1.0f));
    });
    ghostMessage(s, 258, {"お", "ま", "え", "を", "ゆ", "る", "さ", "な", "い"}, 0.0f, TagCover, false,
                 {{0.5f, ghostLunge(s, 258, {TagCover, TagPicture, 20})},
                  {2.0f, fade},
                  {0.8f, badEndMusic(s, 258, 21)}});
}
engine::CallFunc* curse258(EventScene3& s) {
    return Work(258)
        .onScene({Act::call("red", redFlashNow), Act::wait(1.1f), Act::sound(kUrami), Act::wait(2.5f),
                  Act::toStep(kBadEnd)})
        .asCall(s, script(), "curse");
}

// ---- Route of ending 20 (260 to 271) -----------------------------------------------

// She is cut off: a grey face over a thin dark layer.
engine::CallFunc* cutOff268(EventScene3& s) {
    return Work(268)
        .shows(faceOf("man_b_16.png"))
        .setsColour(TagPicture, engine::Color3B(60, 60, 60))
        .hides(TagPicture)
        .on(TagPicture, {Act::wait(0.2f), Act::sound(kSurprise, Sound::Effect, true), Act::show(), Act::chain(12)})
        .covers(TagSelectLayer, 0.2f, 100)
        .asCall(s, script(), "cut off");
}
// The friend darkens away; the ghost girl fades in above her.
engine::CallFunc* ghostRises(EventScene3& s) {
    return Work(270)
        .on(TagPicture, {Act::tintTo(2.5f, 0, 0, 0)})
        .sounds(kJibako)
        .showsClear(at("game_3_jibako.png", Vec2(160, 150), 2.5f, kSecond),
                 {Act::fadeTo(1.0f, 255), Act::wait(1.7f), Act::chain(21)})
        .setsColour(kSecond, engine::Color3B(150, 150, 150))
        .asCall(s, script(), "ghost");
}
// The ghost zooms in and turns into her face, grey.
void greyGhostFace(EventScene3& s) {
    if (auto* ghost = s.getChildByTag<engine::Sprite>(kSecond)) {
        ghost->setColor(engine::Color3B(180, 180, 180));
        ghost->setSpriteFrame("game_jibako_0.png");
    }
}
engine::CallFunc* ghostTurns(EventScene3& s) {
    return Work(270)
        .playsOnce("Sound/effect/jinako_appear.mp3")
        .on(kSecond, {Act::scaleTo(0.3f, 20.0f), Act::call("ghost face", greyGhostFace), Act::scaleTo(0.3f, 3.2f),
                      Act::wait(4.5f), Act::sound(kBadEndMusic, Sound::MusicOnce), Act::chain(22)})
        .asCall(s, script(), "ghost turns");
}
engine::CallFunc* lunge270(EventScene3& s) {
    return Work(270)
        .onScene({Act::on(kSecond, {Act::fadeTo(0.1f, 255), Act::tintTo(0.1f, 255, 255, 255),
                                    Act::scaleTo(0.6f, 10.0f)}),
                  Act::wait(0.6f), Act::call("red", redFlashNow), Act::wait(1.1f), Act::remove(kSecond),
                  Act::remove(TagPicture), Act::sound(kUrami), Act::wait(2.5f), Act::toStep(kBadEnd)})
        .asCall(s, script(), "lunge");
}

// ---- Route of ending 23 (312 to 345) -----------------------------------------------

engine::CallFunc* cry342(EventScene3& s) {
    return Work(342).begins(21).removes({kSecond}).unloads({kGame1}).asCall(s, script(), "cry ends");
}
engine::CallFunc* pain344(EventScene3& s) {
    return Work(344).begins(23).on(TagPicture, {Act::tintTo(10.0f, 0, 0, 0)}).asCall(s, script(), "pain");
}
// Her cry; the screen shakes; a black layer covers it, then the ending.
engine::CallFunc* cry344(EventScene3& s) {
    return Work(344)
        .playsOnce("Sound/voice/me_cry1.mp3")
        .stops(TagPicture)
        .on(TagPicture, {Act::tintTo(0.1f, 255, 255, 255), Act::tintTo(2.0f, 0, 0, 0), Act::removeSelf()})
        .shakes(42)
        .layer(TagCover, engine::Color4B(0, 0, 0, 0),
                   {Act::wait(3.0f), Act::wait(0.2f), Act::fadeTo(0.6f, 255), Act::toStep(kBadEnd)})
        .asCall(s, script(), "cry");
}

}  // namespace

kit::Listed<StepRow> firstRows() {
    return {
        // Ending 19.
        Work(248).does(dreamFrame),
        Work(250).unloads({kBadSheet}).plays(kCar),
        Work(252).preloads({kWalkLeaf}),
        // The ghost girl drops past; the screen jolts; the music stops for a moment.
        ghostDrops(Work(254).pausesMusic(), {Act::wait(1.0f), Act::fadeOut(1.0f), Act::removeSelf()})
            .jolts({Act::wait(1.3f), Act::resumeMusic(), Act::wait(0.8f), Act::chain(21)})
            .sounds(kWalkLeaf),
        // The dream that differs: the road goes, the ghost's face over black,
        // and her message letter by letter.
        ghostFace(Work(258)
                      .playsOnce(kMiminari)
                      .preloads({kZuburi})
                      .does(dropRoad)
                      .layer(kDreamLayer, kOpaqueBlack)
                      .hides(20))
            .on(TagPicture, {Act::tintTo(9.0f, 0, 0, 0)})
            .does(curseSpelled),
        // Ending 20.
        Work(260).does(dreamFrame),
        Work(262).unloads({kBadSheet}),
        Work(264)
            .preloads({kHirameki})
            .shows({kPicture14Sheet, "game_picture_14.png"})
            .setsColour(TagPicture, kBlackColour)
            .on(TagPicture, {Act::wait(0.5f), Act::sound(kHirameki), Act::tintTo(0.3f, 255, 255, 255), Act::wait(1.3f),
                             Act::chain(13)}),
        Work(268).plays(kCar).preloads({kSurprise}).unloads({kPicture14Sheet}),
        Work(270)
            .preloads({kJibako, kZuburi})
            .on(TagPicture, {Act::tintTo(2.5f, 255, 255, 255)})
            .on(TagSelectLayer, {Act::fadeTo(2.5f, 255)}),
        // Ending 21: the drink held out (a scene started here shows it over a
        // dark layer).
        Work(272).plays(kCar).preloads({"Sound/effect/take.mp3"}).does(drinkPictureIfMissing),
        Work(274).endsMusic().preloadsMusic(kTired).after(kit::Time::rated(2.0f), {Act::music(kTired)}),
        whiteOut(Work(278).preloads({kLaugh}), 11, kDrinkSheet, 280),
        laughingFace(Work(280)),
        // Ending 22.
        Work(288).plays(kStory).after(0.8f, {Act::chain(5)}),
        Work(292).preloads({kSurprise2}),
        faceInTheDark(Work(294)),
        longLaugh(Work(296).preloads({kSurprise, kLaugh3})),
        Work(298).sounds(kSurprise).after(0.4f, {Act::sound(kLaugh3), Act::wait(3.0f), Act::chain(20)}),
        Work(300).on(TagPicture, {Act::darken(1.3f)}),
        Work(302)
            .loads(kRedDrinkSheet)
            .swaps(TagPicture, "game_picture3_7_0.png")
            .on(TagPicture, {Act::fadeInTinting(1.3f)}),
        Work(304).on(TagPicture, {Act::scaleTo(0.1f, 3.0f), Act::swapChild(TagPicture, "game_picture3_7_1.png"),
                                  Act::chain(23), Act::scaleTo(5.0f, 3.8f)}),
        whiteOut(Work(306).preloads({kLaugh}), 20, kRedDrinkSheet, 308),
        laughingFace(Work(308)),
        // Ending 23.
        Work(312).plays(kCar),
        Work(314).preloads({kLaugh}),
        Work(316).sounds(kLaugh),
        Work(326).preloads({kSurprise, kLaugh}),
        popsFace(Work(328).sounds(kSurprise).covers(TagSelectLayer, 0.2f, 180), "man_b_18.png")
            .after(0.8f, {Act::sound(kLaugh), Act::on(TagPicture, {Act::pulse(1.8f, 2.5f, 0.05f, 3)}), Act::wait(1.3f),
                          Act::chain(20)}),
        Work(330).preloads({kHirameki}),
        limitPicture(Work(332).endsMusic(), 22).on(TagSelectLayer, {Act::fadeTo(0.3f, 255)}),
        Work(340).preloads({kASurprise}),
        // The friend cries out: one face from a sheet of its own. The set-up's
        // game3 sheet goes; nothing shown from here to the ending is in it.
        Work(342)
            .unloads({"game/game3"})
            .loads(kGame1)
            .sounds(kASurprise)
            .shows(at("man_b_17.png", Vec2(160, 280), 2.0f, kSecond))
            .on(kSecond, {Act::scaleTo(0.05f, 3.0f), Act::scaleTo(0.05f, 2.0f), Act::scaleTo(0.05f, 3.0f),
                          Act::scaleTo(0.05f, 2.0f), Act::scaleTo(0.05f, 3.0f), Act::scaleTo(0.05f, 2.0f)}),
        // The crash.
        Work(344)
            .preloadsMusic("Sound/effect/car_crash.mp3")
            .preloads({kCrashBreak})
            .after(0.55f, {Act::sound(kCrashBreak), Act::wait(1.0f),
                           Act::music("Sound/effect/car_crash.mp3", true),
                           Act::on(TagPicture, {Act::scaleTo(0.1f, 4.0f), Act::scaleTo(0.1f, 2.0f),
                                                Act::tintTo(0.3f, 255, 0, 0), Act::wait(1.0f),
                                                Act::sound(kBadEndMusic, Sound::MusicOnce), Act::chain(22)}),
                           Act::jolt()}),
    };
}

std::vector<ClosureRow> firstClosures() {
    return {
        {258, "curse", curse258},
        {268, "cut off", cutOff268},
        {270, "ghost", ghostRises},
        {270, "ghost turns", ghostTurns},
        {270, "lunge", lunge270},
        {280, "bad end", musicThen21<280>},
        {280, "white", whiteFlash<280>},
        {308, "bad end", musicThen21<308>},
        {308, "white", whiteFlash<308>},
        {334, "page", pageTurn<336>},
        {336, "page", pageTurn<338>},
        {338, "page", pageTurn<340>},
        {340, "page", pageTurn<342>},
        {342, "cry", cry342},
        {344, "pain", pain344},
        {344, "cry", cry344},
    };
}

}  // namespace bad

const Segment& badSegment() {
    static const Segment segment{bad::firstRows(), {}, {}, {}, bad::firstClosures()};
    return segment;
}

const Segment& badWordsSegment() {
    static const Segment segment{{}, bad::labels(), bad::texts(), {}, {}};
    return segment;
}

const Segment& laterBadSegment() {
    static const Segment segment{bad::laterRows(), {}, {}, {}, bad::laterClosures()};
    return segment;
}

}  // namespace lap2
