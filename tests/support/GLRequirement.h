#pragma once
// The GL pixel tests need a real EGL device. On a developer's machine without
// one they skip with the reason; in CI (the environment variable CI set and
// not empty) a missing device fails them, so that CI cannot stay green with
// no shader checked at all.
#include <gtest/gtest.h>

#include <cstdlib>

namespace testsupport {

inline bool runningInCI() {
    const char* ci = std::getenv("CI");
    return ci && *ci;
}

}  // namespace testsupport

// Use at the start of a test body or SetUp, with the test driver.
#define NIGHTDRIVE_REQUIRE_GL(driver)                                                                          \
    do {                                                                                                       \
        if (!(driver).glReady()) {                                                                             \
            if (testsupport::runningInCI()) FAIL() << "no EGL device in CI: " << (driver).glUnavailableReason(); \
            GTEST_SKIP() << "no EGL device: " << (driver).glUnavailableReason();                               \
        }                                                                                                      \
    } while (0)
