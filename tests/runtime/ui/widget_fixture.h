#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/screen.h"
#include "runtime/ui/component.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"

namespace uitest {

constexpr float Frame = 1.0f / 60;

// A fresh engine and stage at content scale 1 (a design pixel is a screen pixel), stepped frame by
// frame at 60 a second; touches go in at design points and take effect on the next frame.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        engine::Screen::SetSize(1000, 1000);
        ui::Root::Reset();
        ui::Stage::Reset();
    }
    void TearDown() override {
        ui::Root::Reset();
        ui::Stage::Reset();
        engine::Player::Reset();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Player::Step(Frame);
    }
    // Screen y goes up, design y down.
    static engine::Vector2 ScreenPoint(float x, float y) { return {x, 1000 - y}; }
    static void Down(float x, float y, int id = 0) {
        ui::Stage::Instance().BeginTouch(id, ScreenPoint(x, y));
        Frames(1);
    }
    static void Move(float x, float y, int id = 0) {
        ui::Stage::Instance().MoveTouch(id, ScreenPoint(x, y));
        Frames(1);
    }
    // Lifts the finger at (x, y), moving it there first in the same frame.
    static void Up(float x, float y, int id = 0) {
        ui::Stage::Instance().MoveTouch(id, ScreenPoint(x, y));
        ui::Stage::Instance().EndTouch(id);
        Frames(1);
    }
    static void Tap(float x, float y) {
        Down(x, y);
        Up(x, y);
    }

    // A plain component of that size on the root.
    template <class T = ui::Component>
    static std::shared_ptr<T> OnRoot(float x, float y, float w, float h) {
        auto c = std::make_shared<T>();
        c->SetXY(x, y);
        c->SetSize(w, h);
        ui::Root::Instance()->AddChild(c);
        return c;
    }
    // A touchable box child.
    static std::shared_ptr<ui::Graph> Box(ui::Component& parent, float x, float y, float w, float h, const char* name = "") {
        auto g = std::make_shared<ui::Graph>();
        g->SetName(name);
        g->SetXY(x, y);
        g->SetSize(w, h);
        g->DrawRect(w, h, 0, engine::Color::White(), engine::Color::White());
        parent.AddChild(g);
        return g;
    }
};

}  // namespace uitest
