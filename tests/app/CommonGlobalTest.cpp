/*
 * Checks the web panel kept by the CommonGlobal singleton: where it is placed, that a second
 * request is refused, and what is left after it is destroyed. A TestDriver supplies the engine
 * world for each case and records the panel's operations, so the tests compare both the panel's
 * getters and the recorded trace. The driver has to exist before a panel is created, because its
 * frame size decides the geometry. CommonGlobal outlives a single driver, and the last case shows
 * its fields back at their defaults under the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonGlobal.h"
#include "WebSettings.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/WebViewPlugin.h"
#include "engine/testing/TestDriver.h"

namespace {

using engine::testing::TestDriver;

TestDriver::Options frame(float width, float height) {
    TestDriver::Options o;
    o.frameSize = engine::Size(width, height);
    return o;
}

// Keeps just the operation names, in the order they were recorded, so a test can compare a whole
// panel life as one list.
std::vector<std::string> webOps(const TestDriver& driver) {
    std::vector<std::string> out;
    for (const auto& r : driver.traceOf("web")) out.push_back(r.str("op"));
    return out;
}

// The maker's panel is placed in frame pixels from the frame size alone,
// hidden, and starts loading the page.
TEST(CommonGlobal, PlacesTheHiddenPanelForTheFrame) {
    struct Row {
        float width, height;
        int x, y, w, h;
    };
    // Equal widths give equal panel sizes, and extra height is split: 2340 is 420 taller than
    // 1920, so y grows by 210, from 317 to 527. On 1536 x 2048 the panel is narrower than the
    // frame and centred: (1536 - 1365) / 2 = 85.5, cut to 85.
    const Row rows[] = {
        {720, 1280, 0, 211, 720, 970},   {1080, 1920, 0, 317, 1080, 1454}, {1080, 2340, 0, 527, 1080, 1454},
        {1536, 2048, 85, 211, 1365, 1837}, {320, 480, 0, 48, 320, 432},
    };
    const std::string url = settings::webPanelUrl();
    EXPECT_EQ(url, "https://example.com/app/production/horror/index.php?app_id=68");
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.w) + " on " + std::to_string(static_cast<int>(row.height)));
        // A new driver for each row, since createWebView answers false while an earlier panel is
        // still there.
        TestDriver driver(frame(row.width, row.height));
        CommonGlobal& global = CommonGlobal::getInstance();
        ASSERT_TRUE(global.createWebView(url.c_str()));
        const engine::WebViewPlugin* panel = global.webView;
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getX(), row.x);
        EXPECT_EQ(panel->getY(), row.y);
        EXPECT_EQ(panel->getWidth(), row.w);
        EXPECT_EQ(panel->getHeight(), row.h);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(panel->getURLs(), std::vector<std::string>{url});
        EXPECT_EQ(webOps(driver), (std::vector<std::string>{"create", "rect", "visible", "load"}));
        EXPECT_EQ(driver.logTexts(engine::LogKind::Engine),
                  std::vector<std::string>{engine::format("w = %f, h = %f", static_cast<double>(row.width),
                                                          static_cast<double>(row.height))});
    }
}

// The title asks for the panel again while the logo's one is there: nothing
// moves or reloads. Once destroyed, a new panel can be made.
TEST(CommonGlobal, KeepsOnePanelUntilItIsDestroyed) {
    TestDriver driver(frame(720, 1280));
    CommonGlobal& global = CommonGlobal::getInstance();
    ASSERT_TRUE(global.createWebView("https://example.com/a"));
    engine::WebViewPlugin* first = global.webView;
    // The frame changes under the living panel so that a wrongly repeated placement would show: y
    // would become 317 instead of staying 211.
    engine::Director::getInstance()->getOpenGLView()->setFrameSize(1080, 1920);
    const size_t records = driver.traceOf("web").size();

    EXPECT_FALSE(global.createWebView("https://example.com/b"));
    EXPECT_EQ(global.webView, first);
    EXPECT_EQ(driver.traceOf("web").size(), records);
    EXPECT_EQ(first->getY(), 211);
    EXPECT_EQ(first->getURLs(), std::vector<std::string>{"https://example.com/a"});

    // The id is read while the panel is alive; the pointer must not be followed after
    // destroyWebView.
    const int firstId = first->getId();
    global.destroyWebView();
    EXPECT_EQ(global.webView, nullptr);
    EXPECT_TRUE(engine::WebViewPlugin::liveViews().empty());
    global.destroyWebView();
    const std::vector<std::string> ops = webOps(driver);
    // The first four records belong to the creation. Exactly two may follow, which proves that
    // neither the refused request nor the second destroy left a record.
    EXPECT_EQ(std::vector<std::string>(ops.begin() + 4, ops.end()), (std::vector<std::string>{"destroy", "delete"}));

    ASSERT_TRUE(global.createWebView("https://example.com/b"));
    // Ids are compared rather than pointers, because a new object may be given the address of the
    // deleted one.
    EXPECT_NE(global.webView->getId(), firstId);
    EXPECT_EQ(global.webView->getY(), 317);
    EXPECT_EQ(global.webView->getCurrentURL(), "https://example.com/b");
}

// A fresh object has the defaults; its end destroys a remaining panel, and a
// fresh engine world finds the process-wide one back at its defaults.
TEST(CommonGlobal, StartsAtDefaultsAndEndsWithoutAPanel) {
    {
        TestDriver driver;
        {
            CommonGlobal local;
            EXPECT_EQ(local.titleAdCount, 1);
            EXPECT_EQ(local.sceneAdCount, 0);
            EXPECT_FALSE(local.galleryReplay);
            EXPECT_EQ(local.webView, nullptr);
            EXPECT_EQ(local.reserved, -1);
            ASSERT_TRUE(local.createWebView("https://example.com/"));
        }
        EXPECT_TRUE(engine::WebViewPlugin::liveViews().empty());
        EXPECT_EQ(webOps(driver).back(), "delete");

        CommonGlobal& global = CommonGlobal::getInstance();
        // Each value differs from its default, so one carried over into the next driver's world
        // would be noticed below.
        global.titleAdCount = 10;
        global.sceneAdCount = -1;
        global.galleryReplay = true;
        ASSERT_TRUE(global.createWebView("https://example.com/"));
    }
    TestDriver driver;
    const CommonGlobal& global = CommonGlobal::getInstance();
    EXPECT_EQ(global.titleAdCount, 1);
    EXPECT_EQ(global.sceneAdCount, 0);
    EXPECT_FALSE(global.galleryReplay);
    EXPECT_EQ(global.webView, nullptr);
    EXPECT_TRUE(engine::WebViewPlugin::liveViews().empty());
}

}  // namespace
