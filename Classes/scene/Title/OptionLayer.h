#pragma once
// The option menu that slides down over the title: close, the maker's
// privacy policy, the maker's other apps, sharing the progress through LINE
// and Twitter, and (in the European Economic Area only) the advert consent
// form. Its parent must be the title that opened it: close calls the title's
// endOption.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Layer.h"

namespace engine {
class Touch;
}

class OptionLayer : public engine::Layer {
public:
    // Child tags (the z order equals the tag).
    enum Tag {
        TagShade = 0,
        TagBackground = 1,
        TagCaption = 2,
        TagClose = 3,
        TagLine = 4,
        TagTwitter = 5,
        TagConsent = 6,
        TagPrivacy = 7,
        TagAppList = 8,
        TagCredit0 = 9,
        TagCredit1 = 10,
    };

    // The game's title as the share texts name it.
    static constexpr const char* kGameTitle = "ノルベス";

    static OptionLayer* create();
    ~OptionLayer() override;
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);

    // The LINE share text with the completion percentage of now; the buffer
    // is overwritten by the next call.
    static const char* getMessage();
    // The same text with the game's hashtag, for Twitter; overwritten by the
    // next call.
    static const char* getMessageTwitter();

    // Taps are handled only while set; the title sets it when the slide-in ends.
    void setOptionTouchEnabled(bool enabled) { optionTouchEnabled = enabled; }
    bool isOptionTouchEnabled() const { return optionTouchEnabled; }

protected:
    OptionLayer() = default;

private:
    bool optionTouchEnabled = false;
    float dpiScale = 1.0f;
    float dpiScaleX = 1.0f;
    float dpiScaleY = 1.0f;
};
