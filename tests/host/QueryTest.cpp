// What the host reads off the scene tree and writes to its trace, in-process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/TestDriver.h"
#include "host/Paths.h"
#include "host/SceneQuery.h"
#include "host/TraceOutput.h"

namespace {

using namespace engine;

// Lives in an unnamed namespace, so its full type name carries a qualifier that the host has to
// strip.
class ProbeLayer : public Layer {
public:
    static ProbeLayer* create() { return createAndInit(new ProbeLayer()); }
};

TEST(HostQuery, NamesScenesByTheirLayerWithoutNamespaces) {
    engine::testing::TestDriver driver;
    Scene* scene = Scene::create();
    // Without a child the scene's own class names it; once there are layers, the first child does,
    // and the plain Layer added second changes nothing.
    EXPECT_EQ(host::sceneName(*scene), "Scene");
    scene->addChild(ProbeLayer::create());
    scene->addChild(Layer::create());
    EXPECT_EQ(host::sceneName(*scene), "ProbeLayer");
    EXPECT_EQ(host::className(*scene->getChildren()[1]), "Layer");
}

TEST(HostQuery, FindsTheFirstShownTagAndItsWorldCentre) {
    engine::testing::TestDriver driver;
    Scene* scene = Scene::create();
    // The first branch is a trap: the decoy has the wanted tag and is itself visible, but its
    // parent is hidden. A search that looked only at each node's own flag would return it.
    Node* hidden = Node::create();
    hidden->setVisible(false);
    Node* decoy = Node::create();
    hidden->addChild(decoy, 0, 5);
    scene->addChild(hidden);

    Node* moved = Node::create();
    moved->setPosition(100.0f, 100.0f);
    moved->setScale(2.0f);
    Node* button = Node::create();
    button->setContentSize(Size(20.0f, 10.0f));
    // With the anchor in the corner, the position is not the centre, so half the size has to be
    // added. An anchor of (0.5, 0.5) would put the centre at (120, 100) instead.
    button->setAnchorPoint(Vec2(0.0f, 0.0f));
    button->setPosition(10.0f, 0.0f);
    moved->addChild(button, 0, 5);
    scene->addChild(moved);

    EXPECT_EQ(host::findShownTag(scene, 5), button);
    Vec2 c = host::worldCentre(*button);
    EXPECT_FLOAT_EQ(c.x, 140.0f);  // 100 + 2 x (10 + 10)
    EXPECT_FLOAT_EQ(c.y, 110.0f);  // 100 + 2 x 5
    // The button's own flag is still set; hiding its parent is enough, and with both branches
    // hidden the result is null.
    moved->setVisible(false);
    EXPECT_EQ(host::findShownTag(scene, 5), nullptr);
}

TEST(HostQuery, RevealedTextHasOnlyTheLettersThatAppeared) {
    engine::testing::TestDriver driver;
    // Letter indexes count the space and the line break too: a is 0, the space 2, c 3, the break
    // 5, e 6 and f 7.
    Label* label = Label::createWithTTF("ab cd\nef", "Font/ipam.ttf", 16.0f);
    EXPECT_EQ(host::revealedText(*label), "ab cd\nef");
    label->getLetter(7)->setOpacity(0);     // f
    // A letter can be withheld by visibility as well as by zero opacity, and both must count as
    // not yet shown.
    label->getLetter(6)->setVisible(false);  // e
    // The line break goes along with e and f, as no shown letter follows it.
    EXPECT_EQ(host::revealedText(*label), "ab cd");
    label->getLetter(3)->setOpacity(0);  // c: a later letter keeps the gap
    // The space at index 2 stays because d still follows it, while c leaves no blank of its own.
    EXPECT_EQ(host::revealedText(*label), "ab d");
    label->setOpacity(0);  // the label's own opacity does not reach its letters
    EXPECT_EQ(host::revealedText(*label), "ab d");
}

TEST(HostQuery, DumpShowsFrameNamesAndBothKindsOfLabel) {
    engine::testing::TestDriver driver;
    // The sheet has to be in the cache first, since the sprite below is made from a frame name
    // alone.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/common/common1@2x.plist");
    Scene* scene = Scene::create();
    Sprite* button = Sprite::createWithSpriteFrameName("btn_menu_close.png");
    button->setPosition(160.0f, 40.0f);
    scene->addChild(button, 3, 7);
    LabelBMFont* count = LabelBMFont::create("Image/font/title_font.fnt", "12/30");
    // A hidden node still gets its line in the dump, marked hidden.
    count->setVisible(false);
    scene->addChild(count, 4, 8);
    // Each level of the tree adds two spaces, and a node that was given no tag shows -1. The last
    // part depends on the node: a frame name for the sprite, the text for the label.
    EXPECT_EQ(host::dumpTree(scene),
              "Scene tag=-1 pos=(0,0) visible opacity=255\n"
              "  Sprite tag=7 pos=(160,40) visible opacity=255 frame=\"btn_menu_close.png\"\n"
              "  LabelBMFont tag=8 pos=(0,0) hidden opacity=255 text=\"12/30\"\n");
    // The label is hidden at this point, yet its text is returned: revealedText does not look at
    // the label's own visible flag.
    EXPECT_EQ(host::revealedText(*count), "12/30");
    // Here the label's own opacity does empty the text, unlike with the TTF label in the test
    // above.
    count->setOpacity(0);
    EXPECT_EQ(host::revealedText(*count), "");
}

// A text of several lines (the game's pause menu has one) stays on its
// node's line of the dump: line breaks, quotes, backslashes and other
// control characters are escaped.
TEST(HostQuery, DumpKeepsOneNodeALineWhateverTheText) {
    engine::testing::TestDriver driver;
    Scene* scene = Scene::create();
    scene->addChild(Label::createWithTTF("動画広告を見ると\nホラー同好会の力で", "Font/ipam.ttf", 20.0f), 1, 22);
    // The text holds a backslash followed by n, not a line break. Its backslash is doubled in the
    // dump, which keeps it distinct from the real break in the label above. The byte 1 has no
    // short escape and is written as \x01.
    scene->addChild(Label::createWithTTF("say \"\\n\"\r\t\x01", "Font/ipam.ttf", 20.0f), 2, 23);
    EXPECT_EQ(host::dumpTree(scene),
              "Scene tag=-1 pos=(0,0) visible opacity=255\n"
              "  Label tag=22 pos=(0,0) visible opacity=255 text=\"動画広告を見ると\\nホラー同好会の力で\"\n"
              "  Label tag=23 pos=(0,0) visible opacity=255 text=\"say \\\"\\\\n\\\"\\r\\t\\x01\"\n");
}

TEST(HostTrace, KeepsTheListedKindsAndFieldsInOrder) {
    // The fields are given out of order on purpose: the line must put op before file, and it must
    // leave out id, which is not listed for effects.
    TraceRecord effect{12, 0.2, "effect", {{"file", std::string("Sound/decide.mp3")}, {"id", int64_t{3}},
                                           {"op", std::string("play")}}};
    EXPECT_EQ(host::traceLine(effect), R"({"frame":12,"t":0.2,"ev":"effect","op":"play","file":"Sound/decide.mp3"})");
    // A listed field that the record lacks is left out of the line rather than written as null.
    TraceRecord stopAll{13, 0.25, "effect", {{"op", std::string("stopAll")}}};
    EXPECT_EQ(host::traceLine(stopAll), R"({"frame":13,"t":0.25,"ev":"effect","op":"stopAll"})");
    TraceRecord music{1, 0.0, "music", {{"loop", true}, {"file", std::string("Sound/bgm.mp3")}, {"op", std::string("play")}}};
    EXPECT_EQ(host::traceLine(music), R"({"frame":1,"t":0,"ev":"music","op":"play","file":"Sound/bgm.mp3","loop":true})");
    // A list value becomes a JSON array, and its integer stays a bare number.
    TraceRecord java{2, 0.5, "java", {{"method", std::string("showBanner")}, {"args", std::vector<TraceScalar>{int64_t{1}}}}};
    EXPECT_EQ(host::traceLine(java), R"({"frame":2,"t":0.5,"ev":"java","method":"showBanner","args":[1]})");
    // A kind that is not listed gives an empty string, which is how a caller can tell that there
    // is no line to write.
    EXPECT_EQ(host::traceLine(TraceRecord{1, 0.0, "view", {{"call", std::string("create")}}}), "");
}

// What the host's trace takes from a sound, a log line and a view call, for
// each of its set-ups: a file gets the lines of the listed kinds, a listener
// (the terminal) the records of those kinds, and with neither nothing
// listens, so the engine builds no record at all.
TEST(HostTrace, TakesRecordsOnlyForAFileOrAListener) {
    struct Case {
        const char* name;
        bool file;
        bool listener;
    };
    for (const Case c : {Case{"file", true, false}, Case{"listener", false, true}, Case{"both", true, true},
                         Case{"neither", false, false}}) {
        SCOPED_TRACE(c.name);
        engine::testing::TestDriver driver;
        driver.keep(instruments::Set());  // as the shipped host runs
        // A null file stands for the set-ups without one. A file from tmpfile is deleted by the
        // system once it is closed.
        std::FILE* file = c.file ? std::tmpfile() : nullptr;
        std::vector<std::string> heard;
        std::function<void(const TraceRecord&)> listener;
        // Left empty unless the case wants a listener. The effect has op and the log line has
        // text; joining both works because str gives an empty string for the missing one. The
        // vector is captured by reference, so it is declared before the trace that calls into it.
        if (c.listener) listener = [&](const TraceRecord& r) { heard.push_back(r.ev + " " + r.str("op") + r.str("text")); };
        {
            // The inner block ends the trace's life before the check that nothing is wanted any
            // more, so no registration may survive it.
            host::TraceOutput trace(file, listener);
            EXPECT_EQ(trace::wanted(), c.file || c.listener);
            AudioEngine::getInstance()->playEffect("Sound/decide.mp3");
            engine::log("a log line");
            // This kind is not listed, so neither the file nor the listener may receive it.
            trace::record("view", {{"call", std::string("create")}});
            EXPECT_TRUE(trace.close());
        }
        EXPECT_FALSE(trace::wanted());
        const std::vector<std::string> told{"effect play", "log a log line"};
        EXPECT_EQ(heard, c.listener ? told : std::vector<std::string>());
        if (!file) continue;
        // The file is still open after the trace has closed, so closing it remains the test's
        // task. The rewind is also what allows reading after writing on the same stream.
        std::rewind(file);
        std::string written;
        // An int is needed to hold EOF apart from the byte values.
        for (int ch; (ch = std::fgetc(file)) != EOF;) written += static_cast<char>(ch);
        std::fclose(file);
        // Both lines carry frame 0 and time 0, as the test never steps the engine.
        EXPECT_EQ(written, R"({"frame":0,"t":0,"ev":"effect","op":"play","file":"Sound/decide.mp3"})"
                           "\n"
                           R"({"frame":0,"t":0,"ev":"log","text":"a log line"})"
                           "\n");
    }
}

TEST(HostPaths, MakesDirectoriesLikeMkdirP) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char base[] = "/tmp/nightdrive-paths-XXXXXX";
    ASSERT_NE(mkdtemp(base), nullptr);
    const std::string root = base;
    std::string error;
    // None of a, b and c exists yet; the doubled and the trailing slash must not count as names.
    EXPECT_TRUE(host::makeDirectories(root + "/a/b//c/", error)) << error;
    EXPECT_TRUE(host::isDirectory(root + "/a/b/c"));
    EXPECT_TRUE(host::makeDirectories(root + "/a/b", error)) << error;  // already there

    std::FILE* f = std::fopen((root + "/file").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // The message names the part of the path that is in the way, not the whole path asked for.
    EXPECT_FALSE(host::makeDirectories(root + "/file/sub", error));
    EXPECT_EQ(error, root + "/file exists and is not a directory");

    if (geteuid() != 0) {  // permissions do not hold for root
        // Takes away the owner's write permission, so that nothing can be created inside a.
        chmod((root + "/a").c_str(), 0500);
        EXPECT_FALSE(host::makeDirectories(root + "/a/new", error));
        EXPECT_NE(error.find("cannot create " + root + "/a/new"), std::string::npos) << error;
        // Put back before the cleanup, which could not remove b from a directory without write
        // permission.
        chmod((root + "/a").c_str(), 0700);
    }
    std::filesystem::remove_all(root);
}

TEST(HostPaths, DefaultSaveDirFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string dir;  // empty: an error
    };
    // A relative or empty XDG_DATA_HOME is treated like an unset one and falls back to HOME.
    const Case cases[] = {
        {"/data", "/home/u", "/data/nightdrive/"},
        {"relative", "/home/u", "/home/u/.local/share/nightdrive/"},
        {"", "/home/u", "/home/u/.local/share/nightdrive/"},
        {nullptr, "/home/u", "/home/u/.local/share/nightdrive/"},
        {nullptr, nullptr, ""},
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copies are taken because setenv and unsetenv may invalidate the pointers from getenv.
    // Afterwards the old pointers are used only to tell unset from set, so that the process gets
    // its environment back as it was.
    const std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";
    // A null value removes the variable, which is a different case from setting it to an empty
    // string. The final 1 lets setenv overwrite.
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    for (const Case& c : cases) {
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        std::string error;
        EXPECT_EQ(host::defaultSaveDir(error), c.dir) << (c.xdg ? c.xdg : "(unset)");
        // Exactly one of the directory and the error is filled in.
        EXPECT_EQ(error.empty(), !c.dir.empty()) << error;
    }
    set("XDG_DATA_HOME", oldXdg ? keepXdg.c_str() : nullptr);
    set("HOME", oldHome ? keepHome.c_str() : nullptr);
}

}  // namespace
