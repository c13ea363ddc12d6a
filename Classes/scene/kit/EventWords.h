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
// [lap1]
// [lap2]
// (main route, taps)
using kit::kCommonReveal;
// Slow letters.
constexpr Reveal kSlowLetters = rv(0.15f, 0.5f, 0.5f, 0);
// A pause at every line end, as a story is told.
constexpr Reveal kLingering = rv(0.12f, 0.9f, 0.5f, 0);
// Slow, halting letters, not sped by the player.
constexpr Reveal kFaltering = rv(0.2f, 1.0f, 1.2f, 0.5f, false);
// Slower still, each letter fading in, not sped by the player.
constexpr Reveal kFadingSlow = rv(0.3f, 1.0f, 1.2f, 0.5f, false, 0.8f);
// Quick letters; the same with a half-second wait at the end.
constexpr Reveal kBrisk = rv(0.1f, 0.5f, 0.5f, 0);
constexpr Reveal kBriskEndWait = rv(0.1f, 0.5f, 0.5f, 0.5f);
// Quicker letters.
constexpr Reveal kHurried = rv(0.09f, 0.5f, 0.5f, 0);
// The common letters, not sped by the player, with a second's wait at the end.
constexpr Reveal kLongEndOwnPace = rv(0.12f, 0.5f, 0.5f, 1.0f, false);
// (bad routes, final)
constexpr Reveal kReproach = rv(0.08f, 0.5f, 0.5f, 0.5f, false);
constexpr Reveal kRushedOwnPace = rv(0.08f, 0.5f, 0.5f, 0, false);
constexpr Reveal kHurriedEndWait = rv(0.09f, 0.5f, 0.5f, 0.5f);
constexpr Reveal kSlowLettersOwnPace = rv(0.15f, 0.5f, 0.5f, 0, false);
constexpr Reveal kPleading = rv(0.15f, 0.7f, 0.5f, 0.5f);
constexpr Reveal kIdea = rv(0.12f, 0.5f, 0.5f, 1.4f, false);
constexpr Reveal kMenace = rv(0.18f, 0.5f, 1.5f, 0, false);
constexpr Reveal kSlowLast = rv(0.3f, 0.85f, 0.85f, 0.5f, false);
constexpr Reveal kPained = rv(0.38f, 0.85f, 0.5f, 0.8f, false);
// Letters without a pause at a line's end or a blank, and with one.
constexpr Reveal kGroan = rv(0.06f, 0, 0, 0, false);
constexpr Reveal kOutburst = rv(0.06f, 0.5f, 0.5f, 0.5f, false);
// [lap3]
// [lap4]
// [story]

}  // namespace kit::rows
