// The resource half of the test driver: the resource root, strict mode,
// absent files, the caches' contents and logs, and snapshot fields.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/graphics/LabelBMFont.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/TextureCache.h"
#include "engine/testing/TestDriver.h"

namespace engine::testing {

// The root is fixed at compile time; a build without the macro gets an empty root.
std::string defaultResourceRoot() {
#ifdef NIGHTDRIVE_DEFAULT_RESOURCE_DIR
    return NIGHTDRIVE_DEFAULT_RESOURCE_DIR;
#else
    return std::string();
#endif
}

void TestDriver::applyResourceOptions(const Options& options) {
    FileUtils::getInstance()->setResourceRoot(options.resourceRoot);
    // A zero or negative factor is skipped, so the Director keeps the one it has: 2 is applied, 0
    // changes nothing.
    if (options.contentScaleFactor > 0.0f) Director::getInstance()->setContentScaleFactor(options.contentScaleFactor);
    _strict = options.strict;
}

// Reads the reports without removing them. ADD_FAILURE is non-fatal, so the loop goes on and three
// reports left behind give three failures, not just the first.
void TestDriver::checkStrict() {
    if (!_strict) return;
    for (const ResourceReport& r : resources::reports())
        ADD_FAILURE() << "strict mode: missing " << toString(r.kind) << " " << r.name << " (frame " << r.frame
                      << "): " << r.text;
}

// The mark is set on the shared FileUtils, not on this driver.
void TestDriver::makeAbsent(const std::string& path) { FileUtils::getInstance()->setFileAbsent(path); }

const std::vector<ResourceReport>& TestDriver::resourceReports() const { return resources::reports(); }

// Returns the list by value, so the caller can still check it later, unlike the reference from
// resourceReports.
std::vector<ResourceReport> TestDriver::takeResourceReports() { return resources::takeReports(); }

std::vector<std::string> TestDriver::loadedSheets() const { return SpriteFrameCache::getInstance()->getLoadedSheets(); }

std::vector<std::string> TestDriver::frameNames() const { return SpriteFrameCache::getInstance()->getFrameNames(); }

std::vector<std::string> TestDriver::textureKeys() const { return TextureCache::getInstance()->getKeys(); }

const Ring<CacheLogEntry>& TestDriver::sheetLog() const { return SpriteFrameCache::getInstance()->getLog(); }

const Ring<CacheLogEntry>& TestDriver::textureLog() const { return TextureCache::getInstance()->getLog(); }

// Subclasses match too, and a node of neither kind leaves the snapshot's fields as they were.
void fillResourceSnapshot(const Node& node, NodeSnapshot& s) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        s.spriteFrameName = sprite->getSpriteFrameName();
        // A sprite may have no texture; textureKey then keeps its earlier value, while the frame
        // name is still filled.
        if (Texture2D* t = sprite->getTexture()) s.textureKey = t->getKey();
    } else if (const auto* label = dynamic_cast<const LabelBMFont*>(&node)) {
        s.labelString = label->getString();
    }
}

}  // namespace engine::testing
