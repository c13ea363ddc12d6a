// The player's screen as the script command `screen` prints it: what the
// terminal shows, in plain text, at the moments a script picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostSaves.h"
#include "data/CheckPointData.h"
#include "scene/Event/Layer/CheckPointLayer.h"
#include "engine/Engine.h"
#include "engine/testing/TestDriver.h"
#include "host/ScreenView.h"
#include "host/TextWidth.h"

namespace {

using Screen = std::vector<std::string>;

struct ScreenRun {
    testsupport::GameRun run;
    std::vector<Screen> screens;
};

// Plays `script` on the game's binary (seed 7, saves of `driver`); its
// output cut into screens of `rows[i]` lines each, in order (24 for the
// rest).
ScreenRun playScreens(engine::testing::TestDriver& driver, const std::string& script,
                      const std::vector<int>& rows = {}, const std::vector<std::string>& args = {}) {
    ScreenRun out;
    const std::string dir = driver.writableDir();
    // The runner puts the binary in single quotes: more arguments go in
    // between.
    std::string binary = NIGHTDRIVE_GAME_BINARY;
    for (const std::string& a : args) binary += "' '" + a;
    out.run = testsupport::runGameScript(binary, dir, "screens", script);
    std::ifstream in(dir + "out.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    size_t at = 0;
    for (size_t i = 0; at < lines.size(); ++i) {
        const size_t n = static_cast<size_t>(i < rows.size() ? rows[i] : 24);
        out.screens.emplace_back(lines.begin() + static_cast<long>(at),
                                 lines.begin() + static_cast<long>(std::min(lines.size(), at + n)));
        at += n;
    }
    return out;
}

std::string joined(const Screen& s) {
    std::string out;
    for (const std::string& l : s) out += l + "\n";
    return out;
}

int rowOf(const Screen& s, const std::string& text) {
    for (size_t r = 0; r < s.size(); ++r)
        if (s[r].find(text) != std::string::npos) return static_cast<int>(r);
    return -1;
}

// A screen of `columns` x `rows`: that many lines, none wider.
void expectFits(const Screen& s, int columns, int rows) {
    EXPECT_EQ(static_cast<int>(s.size()), rows) << joined(s);
    for (const std::string& l : s) EXPECT_LE(host::displayWidth(l), columns) << l;
}

const std::string kToFirstQuestion =
    "wait-scene TitleScene\n"
    "wait 3\n"
    "tap-tag 7\n"
    "wait-scene EventScene\n"
    "autotap 160 300 0.5\n"
    "wait-tag 34 900\n"
    "autotap off\n"
    "wait 2\n";

TEST(HostScreen, TheFirstQuestionWithThePauseMenuOverItAndTheConfirmation) {
    // The player reads on to the first question: both answers by number
    // with their texts under the skip and menu buttons. The same question
    // in a small and a large terminal. The player opens the menu: only
    // its entries are listed, numbered anew; closes it: the answers are
    // back. The player picks the lower answer: it keeps its number, the
    // upper one is gone, yes and no are numbered.
    engine::testing::TestDriver driver;
    hostsaves::saveAtCheckpoint(hostsaves::kFirstQuestion);
    const ScreenRun r = playScreens(driver,
                                    kToFirstQuestion +
                                        "screen\n"
                                        "screen 40x12\n"
                                        "screen 120x30\n"
                                        "tap-tag 4\n"
                                        "wait 1\n"
                                        "screen\n"
                                        "tap 160 114\n"
                                        "wait 1\n"
                                        "screen\n"
                                        "tap-tag 35\n"
                                        "wait-tag 44\n"
                                        "wait 2\n"
                                        "screen\n",
                                    {24, 12, 30});
    ASSERT_EQ(r.run.status, 0) << (r.run.err.empty() ? "" : r.run.err.back());
    ASSERT_EQ(r.screens.size(), 6u);

    const Screen question = {
        "EventScene | picture: question.png, bg_game.png, road",
        "[8] skip      [9] menu",
        "",
        "[1] 止まる",
        "[2] 止まらない",
        "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
        "music: bgm_select_0.mp3 (loop) | sounds: select_intro.mp3",
        "",
        ">         number+Enter: tap it  Enter: tap the centre  b: back  ?: keys  q: quit",
    };
    EXPECT_EQ(joined(r.screens[0]), joined(question));

    for (const auto& [screen, columns, rows] : {std::tuple{r.screens[1], 40, 12}, std::tuple{r.screens[2], 120, 30}}) {
        SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
        expectFits(screen, columns, rows);
        EXPECT_GE(rowOf(screen, "[1] 止まる"), 1) << joined(screen);
        EXPECT_GT(rowOf(screen, "[2] 止まらない"), rowOf(screen, "[1] 止まる"));
        EXPECT_EQ(screen.back().rfind("> ", 0), 0u);
    }

    const Screen& menu = r.screens[3];
    expectFits(menu, 80, 24);
    EXPECT_EQ(rowOf(menu, "止まる"), -1) << joined(menu);
    EXPECT_EQ(rowOf(menu, "[9] menu"), -1) << joined(menu);
    EXPECT_GE(rowOf(menu, "SE  [1] softer  10  [2] louder"), 1) << joined(menu);
    EXPECT_GT(rowOf(menu, "BGM  [3] softer  10  [4] louder"), rowOf(menu, "SE  [1]"));
    EXPECT_GT(rowOf(menu, "[5] close"), rowOf(menu, "BGM"));
    EXPECT_GT(rowOf(menu, "[6] back to the title"), rowOf(menu, "[5] close"));
    EXPECT_NE(menu[21].find("(paused)"), std::string::npos) << menu[21];

    const Screen& closed = r.screens[4];
    EXPECT_GE(rowOf(closed, "[1] 止まる"), 1) << joined(closed);
    EXPECT_GE(rowOf(closed, "[2] 止まらない"), 1) << joined(closed);
    EXPECT_GE(rowOf(closed, "[9] menu"), 1) << joined(closed);
    EXPECT_EQ(rowOf(closed, "softer"), -1) << joined(closed);

    const Screen& confirm = r.screens[5];
    expectFits(confirm, 80, 24);
    const int asked = rowOf(confirm, "本当にいいですか？");
    EXPECT_GE(asked, 1) << joined(confirm);
    EXPECT_GT(rowOf(confirm, "[2] 止まらない"), asked) << joined(confirm);
    EXPECT_EQ(rowOf(confirm, "止まる"), -1) << joined(confirm);
    const int yesNo = rowOf(confirm, "[1] はい    [3] いいえ");
    EXPECT_GT(yesNo, rowOf(confirm, "[2] 止まらない")) << joined(confirm);
}

TEST(HostScreen, StoryTextReadsTopToBottomWithOneLineOfThePhoneOnOneLine) {
    // The player reads the first lap from its start: the drive up the
    // mountain road, whose passing cars are counted on one line of the
    // phone by three texts set one after the other ("一台、", "二台、", "やが
    // て、..."). That line reads as one line under the text above it, and
    // the speech after it stands below. The letters' sound shows as one
    // mark, never as the sounds of single letters.
    engine::testing::TestDriver driver;
    hostsaves::saveAtCheckpoint(hostsaves::kLapStart);
    std::string script =
        "wait-scene TitleScene\n"
        "wait 3\n"
        "tap-tag 7\n"
        "wait-scene EventScene\n"
        "autotap 160 300 0.5\n";
    for (int i = 0; i < 90; ++i) script += "wait 1\nscreen\n";
    const ScreenRun r = playScreens(driver, script);
    ASSERT_EQ(r.run.status, 0) << (r.run.err.empty() ? "" : r.run.err.back());

    const Screen* cars = nullptr;
    const Screen* speech = nullptr;
    int lettersShown = 0;
    for (const Screen& s : r.screens) {
        expectFits(s, 80, 24);
        const std::string& sounds = s[21];
        EXPECT_EQ(sounds.find(".wav"), std::string::npos) << sounds;
        if (sounds.find("letters (") != std::string::npos) ++lettersShown;
        if (!cars && rowOf(s, "やがて、車は途絶えた。") > 0) cars = &s;
        if (cars && !speech && rowOf(s, "「次の角を右ね。") > 0) speech = &s;
    }
    EXPECT_GT(lettersShown, 0);
    ASSERT_NE(cars, nullptr) << "the passing cars were never on the screen";
    const int line = rowOf(*cars, "やがて、車は途絶えた。");
    EXPECT_NE((*cars)[static_cast<size_t>(line)].find("一台、二台、"), std::string::npos) << joined(*cars);
    EXPECT_LT(rowOf(*cars, "高速を降りてからは、"), rowOf(*cars, "すれ違っていく。")) << joined(*cars);
    EXPECT_LT(rowOf(*cars, "すれ違っていく。"), line) << joined(*cars);
    ASSERT_NE(speech, nullptr) << "the speech after the cars was never on the screen";
    EXPECT_LT(rowOf(*speech, "やがて、車は途絶えた。"), rowOf(*speech, "「次の角を右ね。")) << joined(*speech);
}

TEST(HostScreen, TheTitleAndTheGalleryFitWithTheirButtonsNamed) {
    // The player looks at the title, then opens the gallery: every button
    // by what it does, the gallery's page and the unlocked photos by
    // their names, all within 80 x 24.
    engine::testing::TestDriver driver;
    hostsaves::saveAtCheckpoint(hostsaves::kFirstQuestion);
    const ScreenRun r = playScreens(driver,
                                    "wait-scene TitleScene\n"
                                    "wait 3\n"
                                    "screen\n"
                                    "tap-tag 12\n"
                                    "wait-scene GalleryScene\n"
                                    "wait 1\n"
                                    "screen\n");
    ASSERT_EQ(r.run.status, 0) << (r.run.err.empty() ? "" : r.run.err.back());
    ASSERT_EQ(r.screens.size(), 2u);
    const Screen& title = r.screens[0];
    expectFits(title, 80, 24);
    for (const char* button : {"] text speed", "] start", "] options", "] gallery"})
        EXPECT_GE(rowOf(title, button), 1) << button << "\n" << joined(title);
    EXPECT_LT(rowOf(title, "] start"), rowOf(title, "] gallery"));

    const Screen& gallery = r.screens[1];
    expectFits(gallery, 80, 24);
    EXPECT_EQ(gallery[0].rfind("GalleryScene | picture: ", 0), 0u);
    EXPECT_GE(rowOf(gallery, "page 1"), 1) << joined(gallery);
    EXPECT_GE(rowOf(gallery, "[1] 少女のおねがい"), 1) << joined(gallery);
    const int buttons = rowOf(gallery, "] previous page  [");
    EXPECT_GT(buttons, rowOf(gallery, "少女のおねがい"));
    EXPECT_NE(gallery[static_cast<size_t>(buttons)].find("] close  ["), std::string::npos);
    EXPECT_NE(gallery[static_cast<size_t>(buttons)].find("] next page"), std::string::npos);
}

TEST(HostScreen, WarningsOfTheLogShowInTheMessageLine) {
    // The player points --assets at a directory without the game's files:
    // the screen says what the game could not find, from the launch on.
    engine::testing::TestDriver driver;
    testsupport::saveReturningPlayer(0, 4);
    const ScreenRun r = playScreens(driver, "wait 3\nscreen\n", {}, {"--assets", driver.writableDir()});
    ASSERT_EQ(r.run.status, 0) << (r.run.err.empty() ? "" : r.run.err.back());
    ASSERT_EQ(r.screens.size(), 1u);
    const std::string& message = r.screens[0][22];
    EXPECT_EQ(message.rfind("log (", 0), 0u) << joined(r.screens[0]);
    EXPECT_NE(message.find(" more before): "), std::string::npos) << message;
    EXPECT_TRUE(message.find("cannot find") != std::string::npos || message.find("no sprite frame") != std::string::npos)
        << message;
}

TEST(HostScreen, AMessageBoxCoversTheScreenUntilItIsClosed) {
    // The game shows a message box of the phone over a dialog: the screen
    // shows the box and nothing to tap until the player closes it.
    engine::testing::TestDriver driver;
    using namespace engine;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/common/common1@2x.plist");
    Scene* scene = Scene::create();
    Sprite* yes = Sprite::createWithSpriteFrameName("btn_choice.png");
    yes->setPosition(160.0f, 200.0f);
    Label* text = Label::createWithTTF("はい", "Font/ipam.ttf", 20.0f);
    text->setPosition(yes->getContentSize().width / 2.0f, yes->getContentSize().height / 2.0f);
    yes->addChild(text);
    scene->addChild(yes);
    Director::getInstance()->runWithScene(scene);
    driver.step(2);

    host::ScreenView view;
    host::ScreenFeed feed(view, true);
    view.read(0.0);
    EXPECT_NE(view.text(80, 24).find("[1] はい"), std::string::npos) << view.text(80, 24);
    messageBox("動画を最後まで見てください。\nもう一度お試しください。", "お知らせ");
    view.read(0.0);
    const std::string boxed = view.text(80, 24);
    EXPECT_EQ(boxed.find("はい"), std::string::npos) << boxed;
    EXPECT_NE(boxed.find("(message box) お知らせ\n  動画を最後まで見てください。\n  もう一度お試しください。\nEnter: OK"),
              std::string::npos)
        << boxed;
    engine::Vec2 at;
    EXPECT_FALSE(view.target(1, at));
    view.dismissMessageBox();
    view.read(0.0);
    EXPECT_NE(view.text(80, 24).find("[1] はい"), std::string::npos) << view.text(80, 24);
    EXPECT_TRUE(view.target(1, at));
    EXPECT_FLOAT_EQ(at.y, 200.0f);
}

TEST(HostScreen, AFeedAsksTheTraceOnlyForTheMessageBoxes) {
    // As the shipped host runs (nothing kept): a screen someone reads takes
    // the message boxes from the trace and nothing else, so a page's labels
    // and sounds build no record for it; a screen nobody reads takes nothing.
    engine::testing::TestDriver driver;
    driver.keep(engine::instruments::Set());
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "not shown");
        host::ScreenView view;
        host::ScreenFeed feed(view, shown);
        EXPECT_EQ(engine::trace::wanted("message"), shown);
        for (const char* kind : {"label", "effect", "music", "scene", "tap", "call"}) {
            SCOPED_TRACE(kind);
            EXPECT_FALSE(engine::trace::wanted(kind));
        }
    }
    EXPECT_FALSE(engine::trace::wanted());
}

TEST(HostScreen, TheCheckpointListNamesItsRowsAndHidesTheSceneUnderIt) {
    // The list of reached checkpoints lies over a question: its rows by
    // their titles in order, its close button and the music it plays;
    // nothing of the question under it.
    engine::testing::TestDriver driver;
    testsupport::freshGame();
    using namespace engine;
    for (int row : {2, 3, 4, 5, 6}) testsupport::progress().checkpointReached[static_cast<size_t>(row)] = 1;
    testsupport::progress().currentCheckpoint = 6;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/common/common1@2x.plist");
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Sprite* answer = Sprite::createWithSpriteFrameName("btn_choice.png");
    answer->setPosition(160.0f, 240.0f);
    Label* text = Label::createWithTTF("行かない", "Font/ipam.ttf", 20.0f);
    text->setPosition(answer->getContentSize().width / 2.0f, answer->getContentSize().height / 2.0f);
    answer->addChild(text);
    layer->addChild(answer, 34, 34);
    int allLaps = -1;
    layer->addChild(CheckPointLayer::create(&allLaps), 53, 53);
    Director::getInstance()->runWithScene(scene);
    driver.step(2);

    host::ScreenView view;
    view.read(0.0);
    const std::string shown = view.text(80, 24);
    EXPECT_EQ(shown.find("行かない"), std::string::npos) << shown;
    std::vector<std::string> rows;
    for (int row : {2, 3, 4, 5, 6}) rows.push_back(CheckPointData::getInstance().GetInfo(row).title);
    size_t at = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
        const std::string item = "[" + std::to_string(k + 1) + "] " + rows[k] + "\n";
        const size_t found = shown.find(item, at);
        EXPECT_NE(found, std::string::npos) << item << shown;
        if (found != std::string::npos) at = found;
    }
    EXPECT_NE(shown.find("[6] close\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("music: bgm_story.mp3 (loop)"), std::string::npos) << shown;
}

TEST(HostScreen, TextIsMeasuredInTerminalColumns) {
    struct Case {
        std::string text;
        int width;
        int fitTo;
        std::string fitted;
    };
    const Case cases[] = {
        {"abc", 3, 3, "abc"},
        {"止まる", 6, 6, "止まる"},
        {"止まる", 6, 5, "止ま~"},
        {"止まる", 6, 4, "止~"},       // never half a letter
        {"ＡＢc", 5, 4, "Ａ~"},
        {"a\u0301b", 2, 2, "a\u0301b"},  // a combining accent takes no column
        {"", 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(host::displayWidth(c.text), c.width);
        EXPECT_EQ(host::fitWidth(c.text, c.fitTo), c.fitted);
        EXPECT_LE(host::displayWidth(host::fitWidth(c.text, c.fitTo)), c.fitTo);
    }
    EXPECT_EQ(host::wrapWidth("私は車を走らせていた。", 9, 2),
              (std::vector<std::string>{"私は車を", "  走らせ", "  ていた", "  。"}));
}

}  // namespace
