// Frame hooks of the platform services: what a hook that changes the hooks
// while they run sees, and services that leave no hook behind once idle.
#include <memory>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"

namespace {

using engine::Director;
using engine::Scheduler;
using engine::WebViewPlugin;
using engine::testing::TestDriver;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }

// Hooks run in the order added; one added while they run waits for the next
// frame, one removed is not called later in the frame, and one that replaces
// itself finishes its own call (ASan sees a hook freed under it).
TEST(FrameHooks, ChangesMadeWhileTheyRunTakeEffectInOrder) {
    TestDriver driver;
    std::vector<std::string> calls;
    int replaced = 0;
    scheduler()->addFrameHook("a", [&](double) {
        const std::string mark = "a" + std::to_string(driver.frame());
        calls.push_back(mark);
        if (driver.frame() == 1) {
            scheduler()->addFrameHook("late", [&](double) { calls.push_back("late"); });
            scheduler()->removeFrameHook("b");
        }
        if (driver.frame() == 2) {
            scheduler()->addFrameHook("a", [&](double) { ++replaced; });
            calls.push_back(mark + " after its replacement");  // its own closure still alive
        }
    });
    scheduler()->addFrameHook("b", [&](double) { calls.push_back("b"); });
    driver.step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "a2 after its replacement", "late", "late"}));
    EXPECT_EQ(replaced, 1);
    EXPECT_FALSE(scheduler()->hasFrameHook("b"));
    EXPECT_TRUE(scheduler()->hasFrameHook("late"));
}

// A panel whose page loads over a few frames follows them with a hook; once
// the page has ended, or when it ends at once, no hook is left behind.
TEST(FrameHooks, AnIdleWebViewLeavesNoHook) {
    TestDriver driver;
    WebViewPlugin view;
    view.loadURL("https://example.invalid/at-once");
    EXPECT_TRUE(view.isLoadFinished());
    EXPECT_FALSE(scheduler()->hasFrameHook("webview"));

    WebViewPlugin::queueOutcome({0.1, true});
    view.loadURL("https://example.invalid/slow");
    EXPECT_TRUE(scheduler()->hasFrameHook("webview"));
    EXPECT_EQ(driver.stepUntil([&] { return view.isLoadFinished(); }, 60), 6);
    EXPECT_TRUE(view.isLoadSucceeded());
    EXPECT_FALSE(scheduler()->hasFrameHook("webview"));

    // A second panel still loading keeps the hook while the first is idle.
    WebViewPlugin other;
    WebViewPlugin::queueOutcome({0.5, false});
    other.loadURL("https://example.invalid/other");
    driver.step(10);
    EXPECT_TRUE(scheduler()->hasFrameHook("webview"));
    EXPECT_EQ(driver.stepUntil([&] { return other.isLoadFinished(); }, 60), 20);
    driver.step();
    EXPECT_FALSE(scheduler()->hasFrameHook("webview"));
}

}  // namespace
