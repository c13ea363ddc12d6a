/*
 * Lets the player step through the text speeds, shows each one's name and description, and plays
 * three sample lines at the speed being tried. speedIndex is the row on show: changeSpeed moves
 * it, then updateSpeed refreshes the captions and updateSpeedText restarts the sample. Trying a
 * speed changes the global play rate at once, but the player's data is written in confirm. The
 * panel serves two hosts, the title and the config scene, and confirm finds out which one to hand
 * control back to.
 */
#include "scene/Title/SpeedLayer.h"

#include "ApplicationConfig.h"
#include "data/ConfigData.h"
#include "data/DataPlayerManager.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/core/Touch.h"
#include "scene/SceneSupport.h"
#include "scene/Title/TitleScene.h"
#include "scene/front/ConfigScene.h"
#include "ui/RPGLabel.h"

namespace {

constexpr const char* kFont = "Font/ipam.ttf";
// Rows run from 0 to kCount - 1, so this is the highest index speedIndex may take.
constexpr int kLastRow = ConfigData::kCount - 1;

// Ready(interval, fade, line feed wait, ideographic space wait, end wait, play rate).
void readySample(RPGLabel* label) { label->Ready(0.12f, 0.0f, 0.5f, 0.5f, 0.0f, true); }

// The label starts empty and is found again by its tag when updateSpeed fills in the text.
engine::Label* addInfoLabel(engine::Node* parent, const engine::Vec2& position, int tag) {
    engine::Label* label = engine::Label::createWithTTF("", kFont, 20.0f, engine::Size::ZERO,
                                                        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    label->setColor(engine::Color3B::WHITE);
    label->setPosition(position);
    parent->addChild(label, tag, tag);
    return label;
}

}  // namespace

SpeedLayer* SpeedLayer::create() { return engine::createAndInit(new SpeedLayer()); }

SpeedLayer::~SpeedLayer() { removeAllChildren(true); }

bool SpeedLayer::init() {
    if (!engine::Layer::init()) return false;
    const ApplicationConfig& config = ApplicationConfig::getInstance();
    dpiScale = config.GetDpiScale();
    dpiScaleX = config.GetDpiScaleX();
    dpiScaleY = config.GetDpiScaleY();

    scenesupport::preloadEffects({scenesupport::kSoundDecide, scenesupport::kSoundDecideNo});
    schedule([this](float dt) { updateGame(dt); }, 0.016f, "updateGame");
    scenesupport::listenTouches(this, [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    });

    speedTouchEnabled = false;
    const int stored = DataPlayerManager::getInstance().getData(0)->textSpeedIndex;
    // A negative value means no speed was chosen yet, so the panel opens on row 0. The raw value
    // stays in stored because the caption below is picked from it. Nothing is written back until
    // confirm.
    speedIndex = stored < 0 ? 0 : stored;

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Opaque from the start and as large as the window, so whatever lies beneath the panel is
    // hidden.
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height);
    shade->setPosition(engine::Vec2(0, 0));
    addChild(shade, TagShade, TagShade);

    const float s = dpiScale;
    // Row 0 chosen before gets the same caption as "never chosen" (-1); odd,
    // but that is the caption rule the game has always had.
    scenesupport::addFrameSprite(this, stored <= 0 ? "speed_title_1.png" : "speed_title_0.png",
                                 engine::Vec2(160, 365), s, TagTitle);
    scenesupport::addFrameSprite(this, "bg_speed.png", engine::Vec2(160, 293), s, TagBackground);
    scenesupport::addFrameSprite(this, "btn_speed_l.png", engine::Vec2(74, 293), s, TagLeft);
    scenesupport::addFrameSprite(this, "btn_speed_r.png", engine::Vec2(246, 293), s, TagRight);
    scenesupport::addFrameSprite(this, "btn_speed_ok.png", engine::Vec2(160, 170), s, TagOk);
    addInfoLabel(this, engine::Vec2(160, 293), TagName);
    addInfoLabel(this, engine::Vec2(160, 233), TagDescription);

    // The sample lines start when the host has the panel in place.
    updateSpeed();
    return true;
}

// Both info labels must already be children, because the lookups are used without a null test;
// init therefore adds them before its first call here.
void SpeedLayer::updateSpeed() {
    const ConfigData::_speedInfo row = ConfigData::getInstance().GetSpeedInfo(speedIndex);
    getChildByTag<engine::Label>(TagName)->setString(row.name);
    getChildByTag<engine::Label>(TagDescription)->setString(row.description);
}

// Builds a sample line in the voice of the given kind and adds it under the tag, without starting
// it. The caller still sets the position and the end callback, then calls Begin or leaves that to
// the line before.
RPGLabel* SpeedLayer::CreateRPGLabel(LabelKind kind, int tag, const std::string& text) {
    // Clears an earlier line with the same tag, so a tag names one line at a time and lookups by
    // tag cannot find a stale one.
    removeChildByTag(tag, true);
    RPGLabel* label = RPGLabel::create(text, kFont, 15.0f, engine::Size::ZERO, engine::TextHAlignment::LEFT,
                                       engine::TextVAlignment::TOP);
    label->setColor(engine::Color3B::WHITE);
    // Scales the label's own line height rather than setting a fixed one, which spreads the rows
    // of a multi-line text: a height of 16 would become 24.
    label->setLineHeight(label->getLineHeight() * 1.5f);
    readySample(label);
    switch (kind) {
        case LabelGirl:
            label->SetSE("Sound/text_girl.wav");
            label->SetSayFlag(true);
            break;
        case LabelBoy:
            label->SetSE("Sound/text_boy.wav");
            label->SetSayFlag(true);
            break;
        case LabelGirl2:
            label->SetSE("Sound/text_girl2.wav");
            label->SetSayFlag(false);
            break;
    }
    addChild(label, tag, tag);
    return label;
}

// Restarts the sample from the first line at the current speedIndex. It can be called while an
// older sample is still playing.
void SpeedLayer::updateSpeedText() {
    const ConfigData::_speedInfo row = ConfigData::getInstance().GetSpeedInfo(speedIndex);
    // All three old lines go before anything new is made, so a sample cut off halfway cannot carry
    // on beside the new one.
    for (int tag : {TagLine1, TagLine2, TagLine3}) removeChildByTag(tag, true);
    // The speed being tried applies at once, to these lines and all later text.
    RPGLabel::setPlayRate(row.rate);

    // Each line begins the next one, found by its tag when it ends.
    auto beginLine = [this](int tag) {
        return engine::CallFunc::create([this, tag] {
            // The lookup waits until the callback runs because the next line does not exist yet
            // when this callback is made. If that line has been removed by then, the chain simply
            // stops.
            if (RPGLabel* next = getChildByTag<RPGLabel>(tag)) next->Begin();
        });
    };

    RPGLabel* line1 = CreateRPGLabel(LabelBoy, TagLine1, "Ａ子「ねぇねぇ　知ってる？」");
    line1->setPosition(engine::Vec2(8, 118));
    readySample(line1);
    line1->SetEndFunc(beginLine(TagLine2));
    line1->Begin();

    RPGLabel* line2 = CreateRPGLabel(LabelBoy, TagLine2, "「どうしたの？」");
    // The lines step down by 22.5, which is 1.5 times the font size of 15: 118, 95.5, 73.
    line2->setPosition(engine::Vec2(8, 95.5f));
    readySample(line2);
    line2->SetEndFunc(beginLine(TagLine3));

    // The last line gets no end callback, so the sample plays once and stops. Its three rows are
    // one label, broken by the newlines in the text.
    RPGLabel* line3 = CreateRPGLabel(LabelBoy, TagLine3,
                                     "Ａ子「Ｈ県Ａ市にある・・・\n"
                                     "      もう使われていない　古い廃道\n"
                                     "      そこ　でるらしいよ」");
    line3->setPosition(engine::Vec2(8, 73));
    readySample(line3);
}

void SpeedLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!speedTouchEnabled || !isVisible()) return;
    for (engine::Touch* touch : touches) {
        const engine::Vec2 point = touch->getLocation();
        // OK is tested before the arrows and ends the handling, so later touches of the same event
        // cannot change the speed after it has been confirmed.
        if (scenesupport::hits(getChildByTag(TagOk), point)) {
            confirm();
            return;
        }
        // Each touch counts as one step, so two fingers landing on the right arrow in one event
        // move two rows.
        if (scenesupport::hits(getChildByTag(TagRight), point))
            changeSpeed(+1);
        else if (scenesupport::hits(getChildByTag(TagLeft), point))
            changeSpeed(-1);
    }
}

void SpeedLayer::changeSpeed(int delta) {
    const int next = speedIndex + delta;
    // The ends do not wrap around: at row 0 a step of -1 gives -1, which plays the refusal sound
    // and leaves the row, the captions and the running sample as they were.
    if (next < 0 || next > kLastRow) {
        scenesupport::playEffect(scenesupport::kSoundDecideNo);
        return;
    }
    scenesupport::playEffect(scenesupport::kSoundDecide);
    // Must be set before the two updates below, since both read the row from speedIndex.
    speedIndex = next;
    updateSpeed();
    updateSpeedText();
}

void SpeedLayer::confirm() {
    scenesupport::playEffect(scenesupport::kSoundDecide);
    // Switched off before the host is called, so another tap cannot confirm a second time while
    // the panel is leaving.
    speedTouchEnabled = false;
    DataPlayerManager& players = DataPlayerManager::getInstance();
    // The index is stored, not the rate, and Save follows at once so that the choice outlasts this
    // run. The rate itself needs no setting here if the sample has played, as updateSpeedText has
    // already applied it.
    players.getData(0)->textSpeedIndex = speedIndex;
    players.Save(0);
    // The title is told to end the panel, while the config scene replaces itself. Under any other
    // parent the choice is still saved, but the panel stays up with its touches off.
    if (auto* title = dynamic_cast<TitleScene*>(getParent()))
        title->endSpeed();
    else if (auto* config = dynamic_cast<ConfigScene*>(getParent()))
        config->replaceScene();
}

void SpeedLayer::updateGame(float) {}
