#pragma once
// Shared set-up of the lap suites: the front-end set-up (*driver, recording
// services, a fresh game) with one lap's event scene started at a step, and
// the checks every lap's tables must pass.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/EndingData.h"
#include "scene/kit/ScriptKit.h"
#include "support/FrontTestSupport.h"
#include "support/LapRoutes.h"
#include "support/ScriptTestSupport.h"
#include "ui/RPGLabel.h"

namespace laptest {

// How a lap's scene is made for a start step: by default the scene class's
// own factory.
template <class S>
engine::Scene* ownScene(int step) {
    return S::scene(step);
}

template <class S, engine::Scene* (*Make)(int) = &ownScene<S>>
class LapTest : public fronttest::FrontTest {
protected:
    void TearDown() override {
        testsupport::resetLabelRates();
        CommonGlobal::getInstance().galleryReplay = false;
        FrontTest::TearDown();
    }

    // The lap's event scene started at `step`, entered; its first update
    // comes with the next frame.
    S* start(int step = 0) {
        engine::Director::getInstance()->runWithScene(Make(step));
        driver->step();
        return driver->template findNode<S>();
    }
    // Started at 0, with step 2 run: the scene waits at step 3.
    S* started() {
        S* s = start();
        driver->step(2);
        return s;
    }
    // Jumps to `step` and runs it in the next frame.
    void runStep(S* s, int step) {
        s->stopAllActions();
        s->sceneStep = step;
        driver->step();
    }
    // Replaces the running scene by an empty one and lets the old one go.
    void leave() { testsupport::leaveScene(*driver); }
    // The running scene's layer class, or "" during a fade.
    std::string running() const { return testsupport::runningLayer(*driver); }
    bool stored(DataPlayer& out) const { return testsupport::readSaved(savePath(), out); }
    bool called(const std::string& name) const {
        const std::vector<std::string> calls = driver->callNames();
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }
    // Frames stepped until the named call has run, or -1.
    int framesUntilCall(const std::string& name, int maxFrames = 2000) {
        return driver->stepUntil([&] { return called(name); }, maxFrames);
    }
    int stepUntilStep(S* s, int step, int frames = 2000) {
        return driver->stepUntil([&] { return s->sceneStep == step; }, frames);
    }

    // At text step `step`: a tap before the text has ended does nothing
    // (no sound in `audio`); once it has ended, a tap takes the text away
    // and starts the auto-wait.
    void expectTapWaitsForTheTextEnd(S* s, int step, const testsupport::AudioWindow& audio) {
        tap(engine::Vec2(160, 300));
        EXPECT_EQ(s->sceneStep, step) << "a tap before the text ended";
        EXPECT_EQ(audio.effects(), std::vector<std::string>{});
        s->createFuncAppearTextsend()->execute();
        tap(engine::Vec2(160, 300));
        EXPECT_FALSE(s->IsTextend());
        EXPECT_EQ(s->sceneStep, S::kStepAutoWait);
    }

    // The route's end, under a black layer, hands `ending` to the base,
    // which shows the ending's title as its caption (tag 26).
    void expectBadEndHandsTheEndingToTheBase(S* s, int ending) {
        kit::fullWindowLayer(s, engine::Color4B(0, 0, 0, 255), 25);
        s->sceneStep = S::kStepBadEnd;
        driver->step();
        EXPECT_EQ(s->sceneStep, S::kStepBaseControl);
        EXPECT_EQ(s->baseStep, 11);
        driver->step();
        ASSERT_NE(s->getChildByTag(26), nullptr);
        EXPECT_EQ(driver->snapshot(s->getChildByTag(26)).labelString, EndingData::getInstance().GetInfo(ending).title);
    }

    // A fresh game for one route's run: the how-to pages seen, no save file,
    // a gallery replay or not, a rewarded video loaded or not.
    void freshRouteRun(bool galleryReplay, bool videoLoaded) {
        testsupport::freshProgress();
        record().howtoSeen = 1;
        std::filesystem::remove(savePath());
        CommonGlobal::getInstance().galleryReplay = galleryReplay;
        services->reward->loaded = videoLoaded;
    }
    // Every label the runs made had its text, and every named closure its row.
    void expectNoTextOrClosureMissing() const { testsupport::expectNoScriptPieceMissing(*driver); }
    // Plays `play` for each of `routes` (rows with an `ending`), stopping at
    // a fatal failure, then checks that no text or closure went missing.
    template <class Route, size_t N, class Play>
    void playRoutes(const Route (&routes)[N], Play play) {
        for (const Route& r : routes) {
            SCOPED_TRACE(::testing::Message() << "ending " << r.ending);
            play(r);
            if (::testing::Test::HasFatalFailure()) return;
        }
        expectNoTextOrClosureMissing();
    }
    // The base plays a bad ending the scene handed over.
    static bool handedOver(const S* s) { return testsupport::badEndingRunning(s); }
    // Steps until the base waits for the answer to the retry question with
    // its buttons grown in (reading its texts on), then taps `answer` and yes.
    bool answerRetry(S* s, int answer) { return testsupport::answerRetry(*driver, s, answer); }
    // Steps through the black joint scene into the lap's new event scene.
    S* restarted(testsupport::SaveHistory& saves) { return testsupport::restartedAs<S>(*driver, saves); }

    // The back key shows the exit advert once; the menu key shows none.
    void expectTheBackKeyShowsTheExitAdvert() {
        const int ads = exitAds();
        driver->key(6);
        driver->step();
        EXPECT_EQ(exitAds(), ads + 1);
        driver->key(66);
        driver->step();
        EXPECT_EQ(exitAds(), ads + 1);
    }
};

// Frames of `seconds` at 60 a second.
inline int framesOf(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

// Frames stepped until the first letter of any text label of `scene` shows,
// or -1 after `maxFrames`. A label begun at t shows its first letter one
// letter interval later (at most 0.2 s in the laps).
inline int framesToFirstLetter(engine::testing::TestDriver& driver, engine::Node* scene, int maxFrames = 300) {
    return driver.stepUntil(
        [&] {
            for (engine::Node* child : scene->getChildren()) {
                auto* label = dynamic_cast<RPGLabel*>(child);
                if (!label) continue;
                for (int i = 0; i < label->getStringLength(); ++i) {
                    engine::LabelLetter* letter = label->getLetter(i);
                    if (letter && letter->getOpacity() > 0) return true;
                }
            }
            return false;
        },
        maxFrames);
}

// Every label row of `script` has its text, with the row's line count, a
// slot that keeps it inside the text box and a closure where it ends in
// one; every text has a label row. `alsoCheck` adds the lap's own rules
// for a row's text (the step is the label index's).
template <class Script>
void expectEveryTextFitsItsLabelRow(
    const Script& script,
    const std::function<void(int step, const kit::LabelRow& row, const std::string& text)>& alsoCheck = {}) {
    std::set<std::pair<int, int>> rows;
    for (const auto& [step, labels] : script.labelIndex) {
        for (const kit::LabelRow* row : labels) {
            SCOPED_TRACE(::testing::Message() << "step " << step << " tag " << row->tag);
            rows.insert({row->step, row->tag});
            const char* text = script.texts.find(row->step, row->tag);
            ASSERT_NE(text, nullptr);
            if (row->slot >= 0) {
                EXPECT_LE(row->slot + kit::lineCount(text), 5) << "the label runs out of the text box";
            }
            if (row->end == kit::End::Closure) {
                EXPECT_NE(row->closure, nullptr);
            }
            if (alsoCheck) alsoCheck(step, *row, text);
        }
    }
    for (const kit::TextRow& t : script.texts.rows())
        EXPECT_TRUE(rows.count({t.step, t.tag})) << "text without a label row: step " << t.step << " tag " << t.tag;
}

}  // namespace laptest
