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
// One name a value, for a value written more than once (kit::kCommonReveal,
// rv(0.12, 0.5, 0.5, 0), is the kit's own); a reveal written once is written
// rv(interval, newline, space, endWait, playRate, fade) in its place.
// The common letters, holding at the end before what comes next.
constexpr Reveal kCommonHold = rv(0.12f, 0.5f, 0.5f, 0.5f);
constexpr Reveal kCommonLongHold = rv(0.12f, 0.5f, 0.5f, 1.0f);
// At the scene's own letter pace, without and with a hold at the end.
constexpr Reveal kPaced = byTextSpeed(0.5f, 0.5f, 0.0f);
constexpr Reveal kPacedHold = byTextSpeed(0.5f, 0.5f, 0.5f);
// Every letter at once, near enough, with no waits (and no play rate).
constexpr Reveal kAllAtOnce = rv(0.01f, 0.0f, 0.0f, 0.0f, false);
constexpr Reveal kQuick = rv(0.1f, 0.5f, 0.5f, 0.0f);
constexpr Reveal kFixedHold = rv(0.12f, 0.5f, 0.5f, 0.5f, false);  // the common letters at their own pace, a hold at the end
constexpr Reveal kFixedSlowHold = rv(0.12f, 1.0f, 1.0f, 0.5f, false);  // the same, slow at lines and blanks
constexpr Reveal kSlower = rv(0.16f, 0.5f, 0.5f, 0.0f);
constexpr Reveal kSpaced = rv(0.12f, 0.5f, 1.2f, 0.0f);           // long waits at the spaces
constexpr Reveal kFixed = rv(0.12f, 0.5f, 0.5f, 0.0f, false);     // the common pace, whatever the play rate
constexpr Reveal kDiary = rv(0.15f, 1.5f, 1.0f, 0.0f);            // the child's diary, line by line
constexpr Reveal kEpilogue = rv(0.18f, 1.18f, 0.5f, 2.0f, false);
constexpr Reveal kScreamFill = rv(0.023f, 0.0f, 0.0f, 0.0f, false);  // lines of one scream filling the box
constexpr Reveal kBriskEndWait = rv(0.1f, 0.5f, 0.5f, 0.5f);        // quick, half a second at the end
constexpr Reveal kQuickFixed = rv(0.1f, 0.5f, 0.5f, 0.0f, false);   // quick, whatever the play rate
constexpr Reveal kCounting = rv(0.12f, 0.5f, 0.5f, 0.1f, false);    // counting down to the moment
constexpr Reveal kSpacedSecond = rv(0.12f, 0.5f, 1.0f, 0.0f);       // a second at each space
constexpr Reveal kQuestion = rv(0.12f, 0.6f, 0.6f, 1.3f, false);    // the friend's last question
// The slow last line of a bad route, and a little quicker.
constexpr Reveal kLastLine = rv(0.34f, 0.85f, 0.85f, 0.5f, false);
constexpr Reveal kLastLineQuick = rv(0.3f, 0.85f, 0.85f, 0.5f, false);
// Slow letters.
constexpr Reveal kSlowLetters = rv(0.15f, 0.5f, 0.5f, 0);
// A pause at every line end, as a story is told.
constexpr Reveal kLingering = rv(0.12f, 0.9f, 0.5f, 0);
// Slow, halting letters, not sped by the player.
constexpr Reveal kFaltering = rv(0.2f, 1.0f, 1.2f, 0.5f, false);
// Slower still, each letter fading in, not sped by the player.
constexpr Reveal kFadingSlow = rv(0.3f, 1.0f, 1.2f, 0.5f, false, 0.8f);
// Quicker letters.
constexpr Reveal kHurried = rv(0.09f, 0.5f, 0.5f, 0);
// The common letters, not sped by the player, with a second's wait at the end.
constexpr Reveal kLongEndOwnPace = rv(0.12f, 0.5f, 0.5f, 1.0f, false);
constexpr Reveal kReproach = rv(0.08f, 0.5f, 0.5f, 0.5f, false);
constexpr Reveal kRushedOwnPace = rv(0.08f, 0.5f, 0.5f, 0, false);
constexpr Reveal kHurriedEndWait = rv(0.09f, 0.5f, 0.5f, 0.5f);
constexpr Reveal kSlowLettersOwnPace = rv(0.15f, 0.5f, 0.5f, 0, false);
constexpr Reveal kPleading = rv(0.15f, 0.7f, 0.5f, 0.5f);
constexpr Reveal kIdea = rv(0.12f, 0.5f, 0.5f, 1.4f, false);
constexpr Reveal kMenace = rv(0.18f, 0.5f, 1.5f, 0, false);
constexpr Reveal kPained = rv(0.38f, 0.85f, 0.5f, 0.8f, false);
// Letters without a pause at a line's end or a blank, and with one.
constexpr Reveal kGroan = rv(0.06f, 0, 0, 0, false);
constexpr Reveal kOutburst = rv(0.06f, 0.5f, 0.5f, 0.5f, false);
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
