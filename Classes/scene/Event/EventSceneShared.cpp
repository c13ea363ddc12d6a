/*
 * Backs the event scenes with bounds-checked progress flags, a table of speaker sounds, the
 * release of their sheets and the deferred entry into a lap. Two pieces of state live here: the
 * sheet list, built on first use and then kept, and a counter of live scenes. sceneBuilt and
 * sceneGone must be called in pairs, because sceneGone reads the counter before lowering it.
 */
#include "scene/Event/EventSceneShared.h"

#include "Animation/ResourceManager.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/Log.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "scene/Preparation.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"

namespace eventscene {

namespace {

int g_liveScenes = 0;

std::vector<std::string> buildChapterSheets() {
    std::vector<std::string> out{"game/game1", "game/game2", "game/game3", "game/gamecommon",
                                 "bad/bad1",   "bad/bad3",   "bad/bad4",   "bad/bad5",
                                 "bad/bad7",   "bad2/bad2_1", "bad2/bad2_2", "bad2/bad2_3",
                                 "bad2/bad2_4", "bad3/bad3_1"};
    // Joins a prefix and its numbers, so the first call below starts with
    // "game_picture/game_picture1". Numbers are listed one by one because the runs have gaps, such
    // as 4, 11 and 12 in the first.
    auto numbered = [&out](const char* prefix, std::initializer_list<int> numbers) {
        for (int n : numbers) out.push_back(engine::format("%s%d", prefix, n));
    };
    numbered("game_picture/game_picture", {1, 2, 3, 5, 6, 7, 8, 9, 10, 13, 14, 17});
    numbered("game_picture_2/game_picture2_", {1, 2, 3});
    numbered("game_picture_3/game_picture3_", {1, 2, 3, 5, 6, 7, 8});
    numbered("game_picture_4/game_picture4_", {2, 3, 4, 5, 11, 12});
    numbered("game_picture_5/game_picture5_", {1, 2});
    numbered("game_picture_6/game_picture6_", {1, 2, 3, 4, 5, 6});
    for (const char* s : {"end/end1", "end/end2", "end2/end2_1", "end3/end3_1"}) out.emplace_back(s);
    return out;
}

}  // namespace

const std::vector<std::string>& chapterSheets() {
    static const std::vector<std::string> sheets = buildChapterSheets();
    return sheets;
}

void releaseChapterSheets() {
    for (const std::string& sheet : chapterSheets())
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("Image/" + sheet + "@2x.plist");
    for (const std::string& sheet : chapterSheets())
        engine::TextureCache::getInstance()->removeTextureForKey("Image/" + sheet + "@2x.png");
}

void releaseAnimationData() { ss::ResourceManager::getInstance()->removeAllData(); }

int currentCheckpoint(const DataPlayer& record) {
    const int index = record.currentCheckpoint;
    // The two lists may differ in length, so both are tested: with 10 reached and 8 cleared flags,
    // index 8 gives -1. The sign is tested first, since a negative int cast to size_t would become
    // huge.
    if (index < 0 || static_cast<size_t>(index) >= record.checkpointReached.size() ||
        static_cast<size_t>(index) >= record.checkpointCleared.size())
        return -1;
    return index;
}

// Accepts the -1 of currentCheckpoint directly: it reads as false here, and setFlag ignores it.
bool flagSet(const std::vector<int>& flags, int index) {
    return index >= 0 && static_cast<size_t>(index) < flags.size() && flags[static_cast<size_t>(index)] != 0;
}

void setFlag(std::vector<int>& flags, int index) {
    if (index >= 0 && static_cast<size_t>(index) < flags.size()) flags[static_cast<size_t>(index)] = 1;
}

bool voiceOf(int kind, const char** sound, bool* sayFlag) {
    struct Voice {
        const char* sound;
        bool say;
    };
    static const Voice voices[] = {
        {"Sound/text_girl.wav", true},   {"Sound/text_boy.wav", true},    {"Sound/text_think.wav", true},
        {"Sound/text_boy.wav", false},   {"Sound/text_girl2.wav", false}, {"Sound/text_think.wav", false},
    };
    // An unknown kind returns before either output is written, so the caller's values survive.
    // Kind 3 gives text_boy.wav with a false say flag.
    if (kind < 0 || kind >= static_cast<int>(sizeof(voices) / sizeof(voices[0]))) return false;
    *sound = voices[kind].sound;
    *sayFlag = voices[kind].say;
    return true;
}

// Preparation starts as soon as this is called, while the scene itself is created when the
// returned call runs. The two ints are captured by value, so nothing has to outlive the caller.
engine::CallFunc* enterLapCall(int lap, int step) {
    // Built while the screen before the lap waits (the joint scene).
    preparation::ahead(preparation::ofLap(lap));
    return engine::CallFunc::create([lap, step] { scenesupport::fadeTo(EventSceneUtil::CreateEventScene(lap, step)); });
}

void sceneBuilt() { ++g_liveScenes; }

void sceneGone() {
#ifndef NDEBUG
    // Destroying one event scene unloads the sheets of every chapter, so a
    // second one alive now would lose its pictures.
    if (g_liveScenes != 1)
        engine::assertLog(engine::format("an event scene is destroyed while %d other event scenes are alive",
                                         g_liveScenes - 1));
#endif
    // Lowered after the check, which still counts the scene being destroyed.
    --g_liveScenes;
}

int liveScenes() { return g_liveScenes; }

}  // namespace eventscene
