#pragma once
// The front scene fixture with the recording platform services installed
// (see support/FakeServices.h), the interstitial loaded.
#include <memory>

#include "FrontSceneFixture.h"
#include "support/FakeServices.h"

namespace fronttest {

class FakeServicesTest : public FrontSceneTest {
protected:
    void SetUp() override {
        FrontSceneTest::SetUp();
        services = std::make_unique<FakeServices>();
        services->interstitial->loaded = true;
    }
    void TearDown() override {
        FrontSceneTest::TearDown();
        services.reset();
    }
    // What the game asked of the services, as "Service.Call[ argument]".
    ServiceJournal& journal() { return services->journal; }

    std::unique_ptr<FakeServices> services;
};

}  // namespace fronttest
