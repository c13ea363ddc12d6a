#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/TestDriver.h"

namespace {

// The log and the trace are kept for these tests to read.
class Captures : public ::testing::Test {
protected:
    void SetUp() override {
        engine::instruments::Set kept;
        kept.trace = kept.log = true;
        engine::instruments::keep(kept);
    }
    void TearDown() override { engine::instruments::keep(engine::instruments::resting()); }
};
using Trace = Captures;
using Log = Captures;

TEST_F(Trace, RecordsAreStampedAndWrittenAsJson) {
    engine::trace::clear();
    engine::frameclock::set(12, 0.2);
    engine::trace::record("java", {{"method", std::string("tweet")},
                                   {"args", std::vector<engine::TraceScalar>{std::string("a\"b\n"), int64_t{-1}}}});
    ASSERT_EQ(engine::trace::records().size(), 1u);
    const auto& r = engine::trace::records()[0];
    EXPECT_EQ(r.frame, 12);
    EXPECT_EQ(r.str("method"), "tweet");
    EXPECT_EQ(engine::trace::toJson(r),
              R"({"frame":12,"t":0.2,"ev":"java","method":"tweet","args":["a\"b\n",-1]})");
    engine::frameclock::set(0, 0.0);
}

// A sink asks for the kinds of record it reads: a named call and a sound
// reach the sinks that take them, and a kind no one takes is not built.
TEST(TraceSinks, TakeTheKindsTheyAskFor) {
    engine::testing::TestDriver driver;
    driver.keep(engine::instruments::Set());  // as the shipped host runs
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    driver.step();
    std::vector<std::string> sounds, everything;
    const int soundSink = engine::trace::addSink([&](const engine::TraceRecord& r) { sounds.push_back(r.ev); },
                                                 {"effect", "music"});
    EXPECT_TRUE(engine::trace::wanted("effect"));
    EXPECT_FALSE(engine::trace::wanted("call"));
    auto play = [&] {
        auto* node = engine::Node::create();
        scene->addChild(node);
        node->runAction(engine::CallFunc::create([] {}, "probe"));
        engine::AudioEngine::getInstance()->playEffect("Sound/probe.mp3");
        driver.step();
    };
    play();
    const int everySink = engine::trace::addSink([&](const engine::TraceRecord& r) { everything.push_back(r.ev); });
    EXPECT_TRUE(engine::trace::wanted("call"));
    play();
    engine::trace::removeSink(soundSink);
    engine::trace::removeSink(everySink);
    EXPECT_FALSE(engine::trace::wanted("effect"));
    EXPECT_EQ(sounds, (std::vector<std::string>{"effect", "effect"}));
    EXPECT_EQ(everything, (std::vector<std::string>{"effect", "call"}));
}

// Texts may come from damaged files: each line stays valid JSON, with a bad
// byte written as U+FFFD and control characters escaped.
TEST_F(Trace, MalformedTextIsWrittenAsValidJson) {
    engine::trace::clear();
    engine::trace::record("label", {{"text", std::string("\xE5\xA4z\x01\xFF夜")}, {"v", 0.5}, {"n", 3.0}});
    EXPECT_EQ(engine::trace::toJson(engine::trace::records()[0]),
              "{\"frame\":0,\"t\":0,\"ev\":\"label\",\"text\":\"\xEF\xBF\xBDz\\u0001\xEF\xBF\xBD夜\",\"v\":0.5,\"n\":3}");
    engine::trace::clear();
}

TEST_F(Log, EntriesKeepKindTextAndFrame) {
    engine::logcapture::clear();
    engine::frameclock::set(3, 0.05);
    std::vector<std::string> seen;
    int id = engine::logcapture::addSink([&](const engine::LogEntry& e) { seen.push_back(e.text); });
    engine::log("w = %f, h = %f", 720.0, 1280.0);
    engine::printStdout("m_dpi_scale = %f¥n", 2.25);
    engine::androidLog(engine::kLogDebug, "main", "entry");
    engine::logcapture::removeSink(id);
    engine::log("after");
    const auto& e = engine::logcapture::entries();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].text, "w = 720.000000, h = 1280.000000");
    EXPECT_EQ(e[1].kind, engine::LogKind::Stdout);
    EXPECT_EQ(e[1].text, "m_dpi_scale = 2.250000¥n");
    EXPECT_EQ(e[2].tag, "main");
    EXPECT_EQ(e[2].frame, 3);
    EXPECT_EQ(seen.size(), 3u);
    engine::frameclock::set(0, 0.0);
}

// Frame names, call names and log lines are formatted texts of any length,
// each whole, short or long.
TEST(Format, TextsOfEveryLengthComeOutWhole) {
    for (size_t length : {0u, 1u, 254u, 255u, 256u, 257u, 5000u}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'x');
        EXPECT_EQ(engine::format("%s", text.c_str()), text);
        EXPECT_EQ(engine::format("<%s|%d>", text.c_str(), 42), "<" + text + "|42>");
    }
    EXPECT_EQ(engine::format("gallery_photo_%d.png", 33), "gallery_photo_33.png");
}

}  // namespace
