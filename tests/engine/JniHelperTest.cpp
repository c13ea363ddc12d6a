#include <gtest/gtest.h>

#include "engine/platform/JniHelper.h"
#include "engine/core/Log.h"

namespace {

// The desktop host has no JVM: look-ups fail without touching JNI, leave the
// info empty, and say so once rather than on every poll.
TEST(JniHelper, WithoutJvmEveryLookUpFailsAndIsReportedOnce) {
    engine::JniHelper::setJavaVM(nullptr);
    engine::logcapture::clear();
    EXPECT_EQ(engine::JniHelper::getEnv(), nullptr);
    for (int i = 0; i < 3; ++i) {
        engine::JniMethodInfo info;
        EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, "com/example/nightdrive/AppActivity",
                                                            "interstitialIsLoaded", "()Z"));
        EXPECT_EQ(info.env, nullptr);
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_EQ(info.methodID, nullptr);
    }
    EXPECT_EQ(engine::JniHelper::newString(nullptr, "text"), nullptr);
    EXPECT_EQ(engine::JniHelper::jstring2string(nullptr, nullptr), "");
    const auto& log = engine::logcapture::entries();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].priority, engine::kLogError);
    EXPECT_EQ(log[0].tag, "JniHelper");
    EXPECT_NE(log[0].text.find("interstitialIsLoaded"), std::string::npos) << log[0].text;
}

}  // namespace
