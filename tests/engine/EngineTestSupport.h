#pragma once
// Shared set-up of the engine tests: a driver, a running scene and a node
// that writes what happens to it into a journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/TestDriver.h"

namespace enginetest {

// Entries look like "12 B.onEnter": the frame, then what happened.
using Journal = std::vector<std::string>;

inline void note(Journal& j, const std::string& what) {
    j.push_back(std::to_string(engine::currentFrame()) + " " + what);
}

// A scene whose lifecycle hooks and destructor are journalled.
template <typename Base>
class Journalled : public Base {
public:
    static Journalled* create(const std::string& name, Journal* journal) {
        auto* n = new Journalled();
        n->_name = name;
        n->_journal = journal;
        n->init();
        n->autorelease();
        return n;
    }
    ~Journalled() override { note(*_journal, _name + ".dtor"); }
    void onEnter() override {
        note(*_journal, _name + ".onEnter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note(*_journal, _name + ".didFinish");
        Base::onEnterTransitionDidFinish();
    }
    void onExit() override {
        note(*_journal, _name + ".onExit");
        Base::onExit();
    }

private:
    std::string _name;
    Journal* _journal = nullptr;
};

using JournalledNode = Journalled<engine::Node>;
using JournalledScene = Journalled<engine::Scene>;

// A driver, and a plain scene that runs from frame 1. Anything added after
// SetUp is first stepped in frame 2. The journal is declared before the
// driver, so nodes that the driver's teardown ends still write into a live one.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        driver.step();
    }

    template <typename T>
    T* add(T* node, int z = 0, int tag = -1) {
        scene->addChild(node, z, tag);
        return node;
    }
    engine::Node* addNode(int z = 0, int tag = -1) { return add(engine::Node::create(), z, tag); }

    Journal j;
    engine::testing::TestDriver driver;
    engine::Scene* scene = nullptr;
};

}  // namespace enginetest
