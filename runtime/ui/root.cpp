#include "runtime/ui/root.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "runtime/engine/player.h"
#include "runtime/engine/screen.h"
#include "runtime/ui/stage.h"

namespace ui {
namespace {

struct RootState {
    std::int32_t designWidth = 0;
    std::int32_t designHeight = 0;
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidth;
};

RootState& state() {
    static RootState s;
    return s;
}

struct Instance {
    std::shared_ptr<Root> root;
    unsigned resetCount = 0;
};

Instance& instance() {
    static Instance i;
    return i;
}

}  // namespace

std::shared_ptr<Root> Root::Instance() {
    auto& i = instance();
    if (i.root && (i.resetCount != engine::Player::ResetCount() || i.root->IsDisposed())) i.root.reset();
    if (!i.root) {
        i.resetCount = engine::Player::ResetCount();
        i.root = std::make_shared<Root>(Passkey{});
        i.root->SetName("Root");
        i.root->SetOpaque(false);  // touches that miss everything go to the stage
        Stage::Instance().AddChild(i.root);
        i.root->ApplyScreen();
    }
    return i.root;
}

bool Root::HasInstance() {
    auto& i = instance();
    return i.root && i.resetCount == engine::Player::ResetCount() && !i.root->IsDisposed();
}

void Root::SetContentScale(std::int32_t designWidth, std::int32_t designHeight, ScreenMatchMode matchMode) {
    if (designWidth <= 0 || designHeight <= 0)
        throw std::invalid_argument("design size must be positive, got " + std::to_string(designWidth) + " x " +
                                    std::to_string(designHeight));
    auto mode = static_cast<std::int32_t>(matchMode);
    if (mode < 0 || mode > 2) throw std::invalid_argument("unknown screen match mode " + std::to_string(mode));
    state() = RootState{designWidth, designHeight, matchMode};
    if (HasInstance()) instance().root->ApplyScreen();
}

float Root::ContentScaleFactor() {
    const auto& s = state();
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (s.designWidth <= 0 || width <= 0 || height <= 0) return 1.0f;
    const float byWidth = static_cast<float>(width) / static_cast<float>(s.designWidth);
    const float byHeight = static_cast<float>(height) / static_cast<float>(s.designHeight);
    switch (s.matchMode) {
        case ScreenMatchMode::MatchWidth: return byWidth;
        case ScreenMatchMode::MatchHeight: return byHeight;
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    return std::min(byWidth, byHeight);
}

std::int32_t Root::DesignWidth() { return state().designWidth; }
std::int32_t Root::DesignHeight() { return state().designHeight; }
ScreenMatchMode Root::MatchMode() { return state().matchMode; }

void Root::ApplyScreen() {
    if (IsDisposed()) return;
    const float scale = ContentScaleFactor();
    if (scale != _appliedScale) {
        _appliedScale = scale;
        SetScale(scale, scale);
    }
    SetSize(std::max(0, engine::Screen::Width()) / scale, std::max(0, engine::Screen::Height()) / scale);
}

void Root::Reset() {
    state() = RootState{};
    auto& i = instance();
    if (i.root) {
        auto root = std::move(i.root);
        if (i.resetCount == engine::Player::ResetCount()) root->Dispose();
    }
}

void Root::Dispose() { Component::Dispose(); }

}  // namespace ui
