/*
 * Builds and animates the answer buttons of a question and the yes/no confirmation that follows a
 * choice. createSelect adds a button and a hidden glow per answer; confirmSelect lifts the chosen
 * pair and asks for confirmation; then confirmYes clears the question away or confirmNo puts the
 * buttons back. The free functions work on a scene through the tags in Widgets, and the
 * EventSceneCore methods call them with the default tags and their own selectIndex. The steps
 * return a time in seconds for the caller to wait.
 */
#include "scene/Event/EventSceneBaseSelect.h"

#include <string>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "scene/Event/EventSceneCore.h"
#include "scene/Event/Layer/OverlayLayer.h"
#include "scene/SceneSupport.h"

namespace eventscene_select {
namespace {

using overlay::kFont;
constexpr const char* kButtonFrame = "btn_choice.png";
constexpr const char* kConfirmText = "本当にいいですか？";
// Where the confirmation text stands when the scene has no question
// picture to take its place from: where the retry prompt puts its picture.
const engine::Vec2 kQuestionPlace(160, 350);

// An answer sprite in its start state: anchored at its left middle, red,
// transparent, cascading colour and opacity to its label (tag 0), which is
// centred on the frame.
engine::Sprite* answerSprite(const std::string& text, float fontSize) {
    engine::Sprite* button = engine::Sprite::createWithSpriteFrameName(kButtonFrame);
    button->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    button->setOpacity(0);
    button->setColor(engine::Color3B(255, 0, 0));
    button->setCascadeColorEnabled(true);
    button->setCascadeOpacityEnabled(true);
    engine::Label* label = engine::Label::createWithTTF(text, kFont, fontSize);
    const engine::Size rect = button->getTextureRect().size;
    label->setPosition(rect.width / 2.0f, rect.height / 2.0f);
    button->addChild(label, 0, 0);
    return button;
}

bool validAnswer(int index, const char* what) {
    if (index >= 0 && index < 4) return true;
    // Tags 34 + index and 39 + index would name other buttons (the glows,
    // yes and no), so such an answer is never built or touched.
    engine::log("%s: answer index %d is outside 0 to 3; ignored", what, index);
    return false;
}

// Accepts null, so callers can pass the result of getChildByTag directly.
void fadeOutAndRemove(engine::Node* node, float time) {
    if (node) node->runAction(engine::Sequence::create(engine::FadeOut::create(time), engine::RemoveSelf::create()));
}

// Calls f with the index, the node and whether it is the chosen answer. Missing buttons are
// skipped, so a question may have fewer answers than the maximum; if selectIndex matches none, the
// buttons found are treated as not chosen.
template <class F>
void eachAnswer(engine::Node* scene, const Widgets& w, int selectIndex, F&& f) {
    for (int i = 0; i < kMaxAnswers; ++i)
        if (engine::Node* button = scene->getChildByTag(w.answer + i)) f(i, button, i == selectIndex);
}

}  // namespace

float createSelect(engine::Node* scene, const Widgets& w, float dpiScale, int index, const char* text,
                   float fontSize, float yOffset) {
    if (!validAnswer(index, "createSelect")) return 0.0f;
    // Answers appear half a second apart: index 0 after 0.5 s, index 3 after 2.0 s.
    const float appearDelay = 0.5f * static_cast<float>(index) + 0.5f;
    const float fadeTime = 0.6f;
    // A repeated call replaces the old pair; otherwise two nodes would share a tag and lookups
    // would find just one of them.
    scene->removeChildByTag(w.answer + index, true);
    scene->removeChildByTag(w.answerGlow + index, true);
    // Building a std::string from a null pointer is undefined, so null becomes an empty label.
    const std::string label = text ? text : "";

    // Anchored at its left edge and scaled twice across, the button spans
    // 160 - w to 160 + w: centred on the screen.
    engine::Sprite* button = answerSprite(label, fontSize);
    const float width = button->getTextureRect().size.width;
    // With yOffset 0, index 0 lies at y 240 and index 1 at 140; a positive yOffset moves the
    // answers up by that amount.
    const engine::Vec2 at(160.0f - width, 480.0f - ((190.0f - yOffset) + 100.0f * static_cast<float>(index) + 50.0f));
    button->setPosition(at);
    // Starts with no width but full height, so with the anchor at the left edge the button opens
    // from left to right.
    button->setScale(0.0f, 2.0f * dpiScale);
    button->runAction(engine::Sequence::create(
        engine::DelayTime::create(appearDelay), engine::CallFunc::create([] { scenesupport::playEffect(overlay::kSoundDialogIntro); }),
        engine::Spawn::create(engine::FadeIn::create(fadeTime), engine::TintTo::create(0.8f, 255, 255, 255),
                              engine::ScaleTo::create(0.2f, 2.0f * dpiScale))));
    scene->addChild(button, w.answer + index, w.answer + index);

    // The glow is a second copy laid over the button. It keeps the red colour and zero opacity of
    // answerSprite, and it stays hidden until confirmSelect shows it.
    engine::Sprite* glow = answerSprite(label, fontSize);
    glow->setPosition(at);
    glow->setScale(2.0f * dpiScale);
    glow->setVisible(false);
    glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    scene->addChild(glow, w.answerGlow + index, w.answerGlow + index);
    // For index 2 this is 1.5 + 0.6 = 2.1 s, the end of the fade-in; the tint runs 0.2 s longer.
    return appearDelay + fadeTime;
}

float changeSelect(engine::Node* scene, const Widgets& w, int index, const char* text) {
    if (!validAnswer(index, "changeSelect")) return 0.0f;
    // The new text is used a second from now; the caller's buffer may be
    // gone by then, so it is copied.
    const std::string relabel = text ? text : "";
    // Button and glow carry their own labels, so both are changed to keep the texts alike when the
    // glow is shown.
    for (int tag : {w.answer + index, w.answerGlow + index}) {
        engine::Node* button = scene->getChildByTag(tag);
        auto* label = button ? button->getChildByTag<engine::Label>(0) : nullptr;
        if (!label) continue;
        // The call runs on the label itself, so never after it is gone.
        label->runAction(engine::Sequence::create(engine::FadeOut::create(1.0f),
                                                  engine::CallFunc::create([label, relabel] { label->setString(relabel); }),
                                                  engine::FadeIn::create(1.0f)));
    }
    // Two seconds cover the fade out and in; the index adds to the wait alone, since the fades
    // start at once. Index 0 gives 2.0, index 3 gives 3.5.
    return 0.5f * static_cast<float>(index) + 2.0f;
}

float confirmSelect(engine::Node* scene, const Widgets& w, float dpiScale, int selectIndex, engine::Vec2* home) {
    eachAnswer(scene, w, selectIndex, [&](int i, engine::Node* button, bool chosen) {
        if (!chosen) {
            button->runAction(engine::FadeOut::create(0.4f));  // stays, invisible
            return;
        }
        // Must be read before the move starts: confirmNo sends the button back to this place.
        if (home) *home = button->getPosition();
        const engine::Vec2 target(button->getPositionX(), 250.0f);
        button->runAction(engine::MoveTo::create(0.6f, target));
        if (engine::Node* glow = scene->getChildByTag(w.answerGlow + i)) {
            glow->setVisible(true);
            glow->runAction(engine::MoveTo::create(0.6f, target));
            // Swings between 0 and 200 in a 1.3 s cycle that has no end of its own; confirmYes and
            // confirmNo stop it.
            glow->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeTo::create(0.5f, 200), engine::FadeTo::create(0.8f, 0))));
        }
    });

    // An earlier prompt may still be in its 0.1 s fade-out, so it is removed at once.
    scene->removeChildByTag(w.confirmText, true);
    engine::Label* question = engine::Label::createWithTTF(kConfirmText, kFont, w.confirmSize);
    const engine::Node* picture = scene->getChildByTag(w.question);
    question->setPosition(picture ? picture->getPosition() : kQuestionPlace);
    question->setOpacity(0);
    question->runAction(engine::FadeIn::create(0.2f));
    scene->addChild(question, w.confirmText, w.confirmText);

    // Leftover buttons of an earlier confirmation would be found before the
    // new ones.
    scene->removeChildByTag(w.yes, true);
    scene->removeChildByTag(w.no, true);
    scene->addChild(overlay::createChoiceButton("はい", engine::Vec2(15, 130), dpiScale, 0.7f), w.yes, w.yes);
    scene->addChild(overlay::createChoiceButton("いいえ", engine::Vec2(175, 130), dpiScale, 0.9f), w.no, w.no);
    // 0.7 + 0.2 matches the 0.9 passed for the second button; the total is 1.04 s.
    return 0.7f + 0.2f + 0.14f;
}

float confirmYes(engine::Node* scene, const Widgets& w, int selectIndex) {
    eachAnswer(scene, w, selectIndex, [&](int i, engine::Node* button, bool chosen) {
        engine::Node* glow = scene->getChildByTag(w.answerGlow + i);
        if (!chosen) {
            button->runAction(engine::RemoveSelf::create());
            if (glow) glow->runAction(engine::RemoveSelf::create());
            return;
        }
        if (glow) {
            // Ends the slow pulse first, or it would fight the faster blink over the glow's
            // opacity.
            glow->stopAllActions();
            glow->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeTo::create(0.2f, 255), engine::FadeTo::create(0.2f, 30))));
        }
        for (engine::Node* node : {button, glow}) {
            if (!node) continue;
            node->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.2f),
                engine::Spawn::create(engine::TintTo::create(0.3f, 0, 0, 0), engine::FadeOut::create(0.8f)),
                engine::RemoveSelf::create()));
        }
    });
    for (int tag : {w.confirmText, w.yes, w.no}) fadeOutAndRemove(scene->getChildByTag(tag), 0.1f);
    // This is when the chosen answer begins to fade, not when it is gone: the fade takes 0.8 s
    // more, so the nodes are removed at about 2.0 s.
    return 1.2f;
}

}  // namespace eventscene_select

// Defined here and not in a header, so the template can be instantiated only by code in this file,
// such as confirmNo.
template <class F>
void EventSceneCore::eachAnswer(F&& f) {
    eventscene_select::eachAnswer(this, eventscene_select::Widgets{}, selectIndex, f);
}

// The unnamed last parameter is ignored.
float EventSceneCore::createSelect(int index, const char* text, float fontSize, float yOffset, float) {
    return eventscene_select::createSelect(this, eventscene_select::Widgets{}, dpiScale, index, text, fontSize, yOffset);
}

float EventSceneCore::changeSelect(int index, const char* text, float) {
    return eventscene_select::changeSelect(this, eventscene_select::Widgets{}, index, text);
}

// Stores the chosen button's place in selectHomePosition, which confirmNo relies on.
float EventSceneCore::confirmSelect() {
    return eventscene_select::confirmSelect(this, eventscene_select::Widgets{}, dpiScale, selectIndex,
                                            &selectHomePosition);
}

float EventSceneCore::confirmYes() {
    return eventscene_select::confirmYes(this, eventscene_select::Widgets{}, selectIndex);
}

// Undoes confirmSelect, so it must run after it and with the same selectIndex. It uses the Tag
// constants where eachAnswer uses the default Widgets, so the two sets of tags have to agree.
float EventSceneCore::confirmNo() {
    using namespace eventscene_select;
    eachAnswer([this](int i, engine::Node* button, bool chosen) {
        if (!chosen) {
            // The other buttons were faded out but not removed, so a fade-in is enough to bring
            // them back.
            button->runAction(engine::FadeIn::create(0.4f));
            return;
        }
        button->runAction(engine::MoveTo::create(0.2f, selectHomePosition));
        if (engine::Node* glow = getChildByTag(TagAnswerGlow + i)) {
            glow->setVisible(false);
            glow->setOpacity(0);
            // Stops the pulse and a move that may still be running, which would otherwise override
            // the position set next. Opacity 0 is where the next pulse starts.
            glow->stopAllActions();
            glow->setPosition(selectHomePosition);
        }
    });
    for (int tag : {TagConfirmText, TagYes, TagNo}) fadeOutAndRemove(getChildByTag(tag), 0.1f);
    // The longest of these actions, the 0.4 s fade-in, sets the wait.
    return 0.4f;
}
