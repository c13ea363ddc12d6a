#pragma once
// The text-speed panel: left and right arrows through the rows of the speed
// table, the row's name and description, three sample lines that replay at
// the speed being tried after every change, and an OK button that stores the
// choice and hands control back to the host (the first-run ConfigScene or the
// title). The play rate changes as soon as an arrow is pressed; OK only
// stores the index. The panel loads no sheet: its host has loaded the common
// and title sheets.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Layer.h"

namespace engine {
class Touch;
}
class RPGLabel;

class SpeedLayer : public engine::Layer {
public:
    // Speaker of a sample line: picks its letter sound and say flag.
    enum LabelKind { LabelGirl = 0, LabelBoy = 1, LabelGirl2 = 2 };

    // Child tags (the z order equals the tag).
    enum Tag {
        TagShade = 0,
        TagTitle = 1,
        TagBackground = 2,
        TagName = 3,
        TagDescription = 4,
        TagLine1 = 5,
        TagLine2 = 6,
        TagLine3 = 7,
        TagRight = 8,
        TagLeft = 9,
        TagOk = 10,
    };

    static SpeedLayer* create();
    ~SpeedLayer() override;
    bool init() override;

    // Shows the name and description of row `speedIndex`.
    void updateSpeed();
    // Applies the row's play rate and restarts the three sample lines.
    void updateSpeedText();
    // One sample line of `kind` with z and tag `tag` (replacing any there).
    RPGLabel* CreateRPGLabel(LabelKind kind, int tag, const std::string& text);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void updateGame(float dt);

    // Taps are handled only while set; the host sets it, OK clears it.
    void setSpeedTouchEnabled(bool enabled) { speedTouchEnabled = enabled; }
    bool isSpeedTouchEnabled() const { return speedTouchEnabled; }
    int getSpeedIndex() const { return speedIndex; }

protected:
    SpeedLayer() = default;

private:
    void confirm();
    void changeSpeed(int delta);

    bool speedTouchEnabled = false;
    int speedIndex = 0;
    float dpiScale = 1.0f;
    float dpiScaleX = 1.0f;
    float dpiScaleY = 1.0f;
};
