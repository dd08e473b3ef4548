#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/CountedNode.h"

namespace actiontest {

using enginetest::CountedNode;

// A director (with no renderer, so nothing is drawn) running one empty scene.
class ActionTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        director_ = std::make_unique<engine::Director>(engine::Size{640, 960});
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
    }

    void TearDown() override {
        scene_.reset();
        director_.reset();
    }

    // A node added to the running scene.
    engine::RefPtr<engine::Node> addNode() {
        engine::RefPtr<engine::Node> node = engine::Node::create();
        scene_->addChild(node);
        return node;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            director_->step(kFrame);
    }
    // Frames of a length that adds up exactly in binary, for checks right at a boundary.
    void exactSteps(int count, float dt) {
        for (int i = 0; i < count; ++i)
            director_->step(dt);
    }

    std::unique_ptr<engine::Director> director_;
    engine::RefPtr<engine::Scene> scene_;
};

}  // namespace actiontest
