#include "Stretches.h"

#include <cstdio>
#include <sstream>

#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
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
    s.assetsDir = host::defaultAssetsDir();
    s.saveDir = saveDir;
    s.seed = 1;
    return s;
}

#define TO_TITLE                                      \
    "wait-scene ConfigScene\n"                        \
    "wait-tag 10\n"                                   \
    "tap-tag 10\n"                                    \
    "wait-scene TitleScene 120\n"                     \
    "frames 120\n"

}  // namespace

// New game: the how-to pages tapped through, the opening, then the first
// event scene.
#define TO_FIRST_EVENT                                                              \
    "tap-tag 7\n"                                                                  \
    "wait-scene HowtoScene\n"                                                      \
    "frames 30\ntap 160 240\nframes 30\ntap 160 240\nframes 30\ntap 160 240\n" \
    "frames 30\ntap 160 240\nframes 30\ntap 160 240\n"                         \
    "wait-scene EventScene\n"

const char* const kToTitle = TO_TITLE;
const char* const kToFirstEvent = TO_FIRST_EVENT;

const Stretch kStretches[] = {
    {"Title", "TitleScene", TO_TITLE},
    {"TextSpeedChoice", "ConfigScene", "wait-scene ConfigScene\nwait-tag 10\nframes 60\n"},
    {"Gallery", "GalleryScene", TO_TITLE "tap-tag 12\nwait-scene GalleryScene\nframes 60\n"},
    // The first event scene with the road running while its text waits.
    {"EventSceneRoad", "EventScene", TO_TITLE TO_FIRST_EVENT "wait 10\n"},
};
const size_t kStretchCount = sizeof kStretches / sizeof kStretches[0];

BootedGame::BootedGame(const std::string& saveDir) : host(setup(saveDir)) { freshGame(); }

bool BootedGame::boot(std::string& error) { return host.boot(host::gameEntry(), error); }

bool play(host::Host& h, const std::string& script, std::string& error) {
    std::istringstream in(script);
    host::ParsedScript parsed = host::parseScript(in);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    if (host::runScript(h, parsed.commands, stdout, stderr) != 0) {
        error = "the script failed (see above)";
        return false;
    }
    return true;
}

bool reach(BootedGame& game, const Stretch& stretch, std::string& error) {
    if (!game.boot(error) || !play(game.host, stretch.script, error)) return false;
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
