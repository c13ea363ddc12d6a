#pragma once
// The choice widgets of EventSceneBase (included by EventSceneBase.h): the
// answer buttons of a question, their relabelling, and the yes/no
// confirmation of the chosen answer. They never wait; each returns the
// seconds its animation takes.

namespace eventscene_select {

using overlay::kFont;
constexpr const char* kButtonFrame = "btn_choice.png";
constexpr const char* kConfirmText = "本当にいいですか？";
// Where the confirmation text stands when the scene has no question
// picture to take its place from: where the retry prompt puts its picture.
const engine::Vec2 kQuestionPlace(160, 350);

// An answer sprite in its start state: anchored at its left middle, red,
// transparent, cascading colour and opacity to its label (tag 0), which is
// centred on the frame.
inline engine::Sprite* answerSprite(const std::string& text, float fontSize) {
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

inline bool validAnswer(int index, const char* what) {
    if (index >= 0 && index < 4) return true;
    // Tags 34 + index and 39 + index would name other buttons (the glows,
    // yes and no), so such an answer is never built or touched.
    engine::log("%s: answer index %d is outside 0 to 3; ignored", what, index);
    return false;
}

inline void fadeOutAndRemove(engine::Node* node, float time) {
    if (node) node->runAction(engine::Sequence::create(engine::FadeOut::create(time), engine::RemoveSelf::create()));
}

}  // namespace eventscene_select

template <class T>
template <class F>
void EventSceneBase<T>::eachAnswer(F&& f) {
    for (int i = 0; i < kMaxAnswers; ++i)
        if (engine::Node* button = getChildByTag(TagAnswer + i)) f(i, button, i == selectIndex);
}

template <class T>
float EventSceneBase<T>::createSelect(int index, const char* text, float fontSize, float yOffset, float) {
    using namespace eventscene_select;
    if (!validAnswer(index, "createSelect")) return 0.0f;
    const float appearDelay = 0.5f * static_cast<float>(index) + 0.5f;
    const float fadeTime = 0.6f;
    removeChildByTag(TagAnswer + index, true);
    removeChildByTag(TagAnswerGlow + index, true);
    const std::string label = text ? text : "";

    // Anchored at its left edge and scaled twice across, the button spans
    // 160 - w to 160 + w: centred on the screen.
    engine::Sprite* button = answerSprite(label, fontSize);
    const float width = button->getTextureRect().size.width;
    const engine::Vec2 at(160.0f - width, 480.0f - ((190.0f - yOffset) + 100.0f * static_cast<float>(index) + 50.0f));
    button->setPosition(at);
    button->setScale(0.0f, 2.0f * dpiScale);
    button->runAction(engine::Sequence::create(
        engine::DelayTime::create(appearDelay), engine::CallFunc::create([] { scenesupport::playEffect(overlay::kSoundDialogIntro); }),
        engine::Spawn::create(engine::FadeIn::create(fadeTime), engine::TintTo::create(0.8f, 255, 255, 255),
                              engine::ScaleTo::create(0.2f, 2.0f * dpiScale))));
    addChild(button, TagAnswer + index, TagAnswer + index);

    engine::Sprite* glow = answerSprite(label, fontSize);
    glow->setPosition(at);
    glow->setScale(2.0f * dpiScale);
    glow->setVisible(false);
    glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    addChild(glow, TagAnswerGlow + index, TagAnswerGlow + index);
    return appearDelay + fadeTime;
}

template <class T>
float EventSceneBase<T>::changeSelect(int index, const char* text, float) {
    if (!eventscene_select::validAnswer(index, "changeSelect")) return 0.0f;
    // The new text is used a second from now; the caller's buffer may be
    // gone by then, so it is copied.
    const std::string relabel = text ? text : "";
    for (int tag : {TagAnswer + index, TagAnswerGlow + index}) {
        engine::Node* button = getChildByTag(tag);
        auto* label = button ? button->template getChildByTag<engine::Label>(0) : nullptr;
        if (!label) continue;
        // The call runs on the label itself, so never after it is gone.
        label->runAction(engine::Sequence::create(engine::FadeOut::create(1.0f),
                                                  engine::CallFunc::create([label, relabel] { label->setString(relabel); }),
                                                  engine::FadeIn::create(1.0f)));
    }
    return 0.5f * static_cast<float>(index) + 2.0f;
}

template <class T>
float EventSceneBase<T>::confirmSelect() {
    using namespace eventscene_select;
    eachAnswer([this](int i, engine::Node* button, bool chosen) {
        if (!chosen) {
            button->runAction(engine::FadeOut::create(0.4f));  // stays, invisible
            return;
        }
        selectHomePosition = button->getPosition();
        const engine::Vec2 target(button->getPositionX(), 250.0f);
        button->runAction(engine::MoveTo::create(0.6f, target));
        if (engine::Node* glow = getChildByTag(TagAnswerGlow + i)) {
            glow->setVisible(true);
            glow->runAction(engine::MoveTo::create(0.6f, target));
            glow->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::FadeTo::create(0.5f, 200), engine::FadeTo::create(0.8f, 0))));
        }
    });

    removeChildByTag(TagConfirmText, true);
    engine::Label* question = engine::Label::createWithTTF(kConfirmText, kFont, 30.0f);
    const engine::Node* picture = getChildByTag(TagQuestion);
    question->setPosition(picture ? picture->getPosition() : kQuestionPlace);
    question->setOpacity(0);
    question->runAction(engine::FadeIn::create(0.2f));
    addChild(question, TagConfirmText, TagConfirmText);

    // Leftover buttons of an earlier confirmation would be found before the
    // new ones.
    removeChildByTag(TagYes, true);
    removeChildByTag(TagNo, true);
    addChild(overlay::createChoiceButton("はい", engine::Vec2(15, 130), dpiScale, 0.7f), TagYes, TagYes);
    addChild(overlay::createChoiceButton("いいえ", engine::Vec2(175, 130), dpiScale, 0.9f), TagNo, TagNo);
    return 0.7f + 0.2f + 0.14f;
}

template <class T>
float EventSceneBase<T>::confirmYes() {
    using namespace eventscene_select;
    eachAnswer([this](int i, engine::Node* button, bool chosen) {
        engine::Node* glow = getChildByTag(TagAnswerGlow + i);
        if (!chosen) {
            button->runAction(engine::RemoveSelf::create());
            if (glow) glow->runAction(engine::RemoveSelf::create());
            return;
        }
        if (glow) {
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
    for (int tag : {TagConfirmText, TagYes, TagNo}) fadeOutAndRemove(getChildByTag(tag), 0.1f);
    return 1.2f;
}

template <class T>
float EventSceneBase<T>::confirmNo() {
    using namespace eventscene_select;
    eachAnswer([this](int i, engine::Node* button, bool chosen) {
        if (!chosen) {
            button->runAction(engine::FadeIn::create(0.4f));
            return;
        }
        button->runAction(engine::MoveTo::create(0.2f, selectHomePosition));
        if (engine::Node* glow = getChildByTag(TagAnswerGlow + i)) {
            glow->setVisible(false);
            glow->setOpacity(0);
            glow->stopAllActions();
            glow->setPosition(selectHomePosition);
        }
    });
    for (int tag : {TagConfirmText, TagYes, TagNo}) fadeOutAndRemove(getChildByTag(tag), 0.1f);
    return 0.4f;
}
