#include "Stretches.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "data/FileDispatcher.h"
#include "data/FileInterfaceEngine.h"
#include "engine/platform/FileUtils.h"
#include "host/Paths.h"
#include "host/SceneQuery.h"
#include "host/Script.h"
#include "host/ScriptRunner.h"
#include "scene/Title/TitleScene.h"
#include "ui/RPGLabel.h"

namespace bench {
namespace {

// The game's own process-wide state (records, label rates, the title's
// counters) outlives the engine world: put it back to a first start, as a
// fresh process would have it.
void freshGame() {
    DataPlayerManager::getInstance().getData(0)[0] = DataPlayer();
    DataPlayerManager::Normalize(*DataPlayerManager::getInstance().getData(0));
    *DataSystemManager::getInstance().getData() = DataSystem();
    RPGLabel::setPlayRate(1.0f);
    RPGLabel::setSkipRate(-0.1f);
    TitleScene::title_count = 0;
    TitleScene::advert_count = 0;
}

host::Setup setup(const std::string& saveDir) {
    host::Setup s;
#ifdef NIGHTDRIVE_STRETCH_ASSETS
    // A binary whose own folder's parent holds another "resources" folder
    // (the tests' build tree has one of its suite) names the generated tree.
    s.assetsDir = NIGHTDRIVE_STRETCH_ASSETS;
#else
    s.assetsDir = host::defaultAssetsDir();
#endif
    s.saveDir = saveDir;
    s.seed = 1;
    return s;
}

// A tap at the centre of the screen every second, `seconds` times: story
// pages each wait for one.
std::string tapEverySecond(int seconds) {
    std::string out;
    for (int i = 0; i < seconds; ++i) out += "wait 1\ntap 160 240\n";
    return out;
}

}  // namespace

// The first start up to the title: the text-speed choice confirmed, the
// intro's pages tapped through.
const std::string kToTitle = "wait-scene ConfigScene\n"
                             "wait-tag 10\n"
                             "tap-tag 10\n"
                             "wait-scene IntroScene\n" +
                             tapEverySecond(30) +
                             "wait-scene TitleScene 120\n"
                             "frames 120\n";
// New game: the how-to pages and the opening dialogue tapped through, up to
// the first event scene.
const std::string kToFirstEvent = "tap-tag 7\n"
                                  "wait-scene HowtoScene\n" +
                                  tapEverySecond(130) + "wait-scene EventScene\n";

// A returning player's title: the start button tapped once it shows.
const std::string kFromReturningTitle = "wait-scene TitleScene\nwait-tag 7\nwait 3\ntap-tag 7\n";

const std::vector<Stretch> kStretches = {
    {"Title", "TitleScene", kToTitle},
    {"TextSpeedChoice", "ConfigScene", "wait-scene ConfigScene\nwait-tag 10\nframes 60\n"},
    {"Gallery", "GalleryScene", kToTitle + "tap-tag 12\nwait-scene GalleryScene\nframes 60\n"},
    // The first event scene with the road running while its text waits.
    {"EventSceneRoad", "EventScene", kToTitle + kToFirstEvent + "wait 10\n"},
    // Each later lap's event scene, started from the title of a returning
    // player on it, ten seconds in: its road and first texts.
    {"Lap1EventScene2", "EventScene2", kFromReturningTitle + "wait-scene EventScene2\nwait 10\n", 1},
    {"Lap2EventScene3", "EventScene3", kFromReturningTitle + "wait-scene EventScene3\nwait 10\n", 2},
    {"Lap3EventScene4", "EventScene4", kFromReturningTitle + "wait-scene EventScene4\nwait 10\n", 3},
    {"Lap4EventScene5", "EventScene5", kFromReturningTitle + "wait-scene EventScene5\nwait 10\n", 4},
};

BootedGame::BootedGame(const std::string& dir) : saveDir(dir), host(setup(dir)) { freshGame(); }

void BootedGame::returningPlayer(int lap) {
    engine::FileUtils::getInstance()->setWritablePath(saveDir);
    // Before the launch there is no file interface (the launch installs its
    // own, a world reset takes it back): without one the saves would stay
    // in memory only, and the boot would read no file.
    FileDispatcher& files = *FileDispatcher::getInstance();
    FileInterfaceEngine writer;
    const bool lent = files.GetInterface() == nullptr;
    if (lent) files.SetInterface(&writer);
    DataSystemManager& settings = DataSystemManager::getInstance();
    settings.getData()->firstLaunch = 0;
    settings.Save();
    DataPlayer& record = *DataPlayerManager::getInstance().getData(0);
    record.textSpeedIndex = 2;
    record.checkpointReached[0] = 1;
    record.checkpointReached[1] = 1;
    record.howtoSeen = 1;
    record.currentLap = lap;
    DataPlayerManager::getInstance().Save(0);
    if (lent) files.SetInterface(nullptr);
}

bool BootedGame::boot(std::string& error) { return host.boot(host::gameEntry(), error); }

bool play(BootedGame& game, const std::string& script, std::string& error) {
    std::istringstream in(script);
    host::ParsedScript parsed = host::parseScript(in);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    if (host::runScript(game.host, parsed.commands, stdout, stderr, &game.screen) != 0) {
        error = "the script failed (see above)";
        return false;
    }
    return true;
}

bool reach(BootedGame& game, const Stretch& stretch, std::string& error) {
    if (stretch.returningLap >= 0) game.returningPlayer(stretch.returningLap);
    if (!game.boot(error) || !play(game, stretch.script, error)) return false;
    if (runningSceneName() != stretch.scene) {
        error = std::string("the script did not reach ") + stretch.scene;
        return false;
    }
    return true;
}

std::string runningSceneName() {
    engine::Scene* s = host::settledScene();
    return s ? host::sceneName(*s) : std::string();
}

}  // namespace bench
