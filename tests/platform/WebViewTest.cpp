// The web-view plugin: what it records and how its scripted loads end.
#include <memory>

#include "PlatformTestSupport.h"

namespace {

using engine::WebViewPlugin;
using engine::testing::TestDriver;

TEST(WebView, RecordsRectVisibilityAndPages) {
    TestDriver driver;
    {
        auto view = std::make_unique<WebViewPlugin>();
        view->setRect(0, 211, 720, 970);
        view->setVisible(false);
        view->loadURL("https://example.invalid/app?app_id=68");
        EXPECT_EQ(view->getWidth(), 720);
        EXPECT_EQ(view->getY(), 211);
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(WebViewPlugin::liveViews().size(), 1u);
        view->destroy();
        // A destroyed panel ignores what it is asked and reports no page.
        view->setVisible(true);
        EXPECT_FALSE(view->isVisible());
        EXPECT_FALSE(view->isLoadFinished());
    }
    EXPECT_TRUE(WebViewPlugin::liveViews().empty());

    std::vector<std::string> ops;
    for (const auto& r : driver.traceOf("web")) ops.push_back(r.str("op"));
    EXPECT_EQ(ops, (std::vector<std::string>{"create", "rect", "visible", "load", "destroy", "visible", "delete"}));
    const auto web = driver.traceOf("web");
    EXPECT_EQ(web[1].integer("h"), 970);
    EXPECT_EQ(web[2].integer("visible"), 0);
    EXPECT_EQ(web[3].str("url"), "https://example.invalid/app?app_id=68");
    EXPECT_EQ(web[6].str("url"), "https://example.invalid/app?app_id=68");
}

TEST(WebView, LoadsEndAsScripted) {
    TestDriver driver;
    WebViewPlugin view;

    // The default: finished at once, failed (no network).
    view.loadURL("https://example.invalid/a");
    EXPECT_TRUE(view.isLoadFinished());
    EXPECT_FALSE(view.isLoadSucceeded());

    // Scripted outcomes are taken in order, then the default again.
    WebViewPlugin::queueOutcome({0.5, true});
    WebViewPlugin::queueOutcome({0.1, false});
    view.loadURL("https://example.invalid/b");
    EXPECT_FALSE(view.isLoadFinished());
    EXPECT_EQ(driver.stepUntil([&] { return view.isLoadFinished(); }, 100), 30);  // frame time: 0.5 s
    EXPECT_TRUE(view.isLoadSucceeded());

    view.loadURL("https://example.invalid/c");
    engine::Director::getInstance()->stopAnimation();  // the loop stopped: no time passes
    driver.step(100);
    EXPECT_FALSE(view.isLoadFinished());
    engine::Director::getInstance()->startAnimation();
    EXPECT_EQ(driver.stepUntil([&] { return view.isLoadFinished(); }, 100), 6);
    EXPECT_FALSE(view.isLoadSucceeded());

    WebViewPlugin::setDefaultOutcome({0.0, true});
    view.loadURL("https://example.invalid/d");
    EXPECT_TRUE(view.isLoadSucceeded());
    EXPECT_EQ(view.getURLs().size(), 4u);
}

// A load started from a touch handler (before the frame's service hooks)
// takes as many frames as one started from an action: a 0.05 s load
// finishes in the third frame after it started.
TEST(WebView, ALoadStartedFromATouchIsFirstAdvancedInTheNextFrame) {
    TestDriver driver;
    platformtest::ScriptedScene s(driver);
    WebViewPlugin view;
    WebViewPlugin::queueOutcome({0.05, true});
    WebViewPlugin::queueOutcome({0.05, true});
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<engine::Touch*>&, engine::Event*) { view.loadURL("https://example.invalid/t"); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, s.scene());
    driver.tap(160, 240);
    EXPECT_EQ(driver.stepUntil([&] { return view.isLoadFinished(); }, 10), 4);  // started in frame 2, done in 5
    s.at(10, [&] { view.loadURL("https://example.invalid/a"); });
    s.runTo(10);
    EXPECT_EQ(driver.stepUntil([&] { return view.isLoadFinished(); }, 10), 3);
}

// A real panel fills the seam: it sees every call with the panel's new
// state and ends the load itself; the script is not consulted.
class Browser : public engine::WebViewPlatform {
public:
    explicit Browser(std::vector<std::string>* seen) : _seen(seen) {}
    void perform(const WebViewPlugin& view, const std::string& op) override {
        _seen->push_back(op + " " + std::to_string(view.getWidth()) + (view.isVisible() ? " shown" : " hidden"));
    }
    std::optional<WebViewPlugin::Outcome> plan(const std::string&) override { return std::nullopt; }

private:
    std::vector<std::string>* _seen;
};

TEST(WebView, ARealPanelSeesEveryCallAndEndsItsLoads) {
    std::vector<std::string> seen;
    TestDriver driver;
    WebViewPlugin::setPlatform(std::make_unique<Browser>(&seen));
    WebViewPlugin::queueOutcome({0.0, true});
    {
        WebViewPlugin view;
        view.setRect(0, 0, 300, 100);
        view.setVisible(false);
        view.loadURL("https://example.invalid/page");
        driver.step(600);
        EXPECT_FALSE(view.isLoadFinished());
        view.loadEnded(true);
        EXPECT_TRUE(view.isLoadSucceeded());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"create 0 shown", "rect 300 shown", "visible 300 hidden",
                                              "load 300 hidden", "destroy 300 hidden", "delete 300 hidden"}));
    EXPECT_EQ(driver.traceOf("web").size(), 6u);
}

TEST(WebView, AWorldResetRestoresTheDefaultScript) {
    {
        TestDriver driver;
        WebViewPlugin::setDefaultOutcome({2.0, true});
        WebViewPlugin::queueOutcome({1.0, true});
    }
    TestDriver driver;
    WebViewPlugin view;
    view.loadURL("https://example.invalid/");
    EXPECT_TRUE(view.isLoadFinished());
    EXPECT_FALSE(view.isLoadSucceeded());
}

}  // namespace
