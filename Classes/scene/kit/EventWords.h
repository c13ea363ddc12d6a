#pragma once
// The event base's names for a lap's rows: its speakers (the letter voice
// of a label) and the children it knows by tag. A lap's script header
// brings them in with the row types (`using namespace kit::rows;`), so a
// row writes `LabelBoySay` and `TagPicture`, never 1 and 17.
#include "scene/Event/EventSceneCore.h"
#include "scene/kit/ScriptKit.h"

namespace kit::rows {

// Speakers.
constexpr int LabelGirlSay = EventSceneCore::LabelGirlSay;
constexpr int LabelBoySay = EventSceneCore::LabelBoySay;
constexpr int LabelThinkSay = EventSceneCore::LabelThinkSay;
constexpr int LabelBoy = EventSceneCore::LabelBoy;
constexpr int LabelGirl2 = EventSceneCore::LabelGirl2;
constexpr int LabelThink = EventSceneCore::LabelThink;

// Children.
constexpr int TagRoad = EventSceneCore::TagRoad;
constexpr int TagBackgroundTop = EventSceneCore::TagBackgroundTop;
constexpr int TagBackgroundBottom = EventSceneCore::TagBackgroundBottom;
constexpr int TagMenu = EventSceneCore::TagMenu;
constexpr int TagSelectLayer = EventSceneCore::TagSelectLayer;
constexpr int TagPicture = EventSceneCore::TagPicture;
constexpr int TagCover = EventSceneCore::TagCover;
constexpr int TagEndingTitle = EventSceneCore::TagEndingTitle;
constexpr int TagContinueText = EventSceneCore::TagContinueText;
constexpr int TagContinueVoice = EventSceneCore::TagContinueVoice;
constexpr int TagContinueNarration = EventSceneCore::TagContinueNarration;
constexpr int TagQuestion = EventSceneCore::TagQuestion;
constexpr int TagTextend = EventSceneCore::TagTextend;
constexpr int TagSkip = EventSceneCore::TagSkip;
constexpr int TagAutosave = EventSceneCore::TagAutosave;

// ---- Reveal presets ------------------------------------------------------------
// One name a value, used by more than one lap or table; a one-off reveal
// is written rv(interval, newline, space, endWait, playRate, fade).
// [lap0]
// (main route)
using kit::kCommonReveal;  // rv(0.12, 0.5, 0.5, 0): the common reveal
// The common letters, holding at the end before what comes next.
constexpr Reveal kCommonHold = rv(0.12f, 0.5f, 0.5f, 0.5f);
constexpr Reveal kCommonLongHold = rv(0.12f, 0.5f, 0.5f, 1.0f);
// At the scene's own letter pace, without and with a hold at the end.
constexpr Reveal kPaced = byTextSpeed(0.5f, 0.5f, 0.0f);
constexpr Reveal kPacedHold = byTextSpeed(0.5f, 0.5f, 0.5f);
// Every letter at once, near enough, with no waits (and no play rate).
constexpr Reveal kAllAtOnce = rv(0.01f, 0.0f, 0.0f, 0.0f, false);
// [lap1]
// [lap2]
// [lap3]
// [lap4]
// [story]
// The slow letters of a child's voice, without and with a hold at the end.
constexpr Reveal kSlowReveal = rv(0.15f, 0.5f, 0.5f, 0.0f);
constexpr Reveal kSlowHold = rv(0.15f, 0.5f, 0.5f, 0.5f);
// The quick letters of a short reply.
constexpr Reveal kQuickReveal = rv(0.1f, 0.5f, 0.5f, 0.0f);
// The common letters at their own pace: the player's text speed does not
// apply.
constexpr Reveal kCommonUnrated = rv(0.12f, 0.5f, 0.5f, 0.0f, false);

}  // namespace kit::rows
