// A UI package description read from arbitrary bytes, and, when it is registered, every item built
// into objects on the stage: each controller of each built component goes through its pages (so
// gears and relations apply), a frame runs, a tap lands in the middle, and the stage is drawn by the
// rasteriser. Nothing may crash, hang or read out of bounds, whatever the description says.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "runtime/engine/log.h"
#include "runtime/engine/object.h"
#include "runtime/engine/player.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/screen.h"
#include "runtime/ui/component.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/stage_camera.h"
#include "tests/runtime/ui/fuzz/package_fuzz.h"

namespace {

constexpr int Width = 120, Height = 200;

void turnPages(const std::shared_ptr<ui::Object>& object) {
    auto component = std::dynamic_pointer_cast<ui::Component>(object);
    if (!component) return;
    for (const auto& controller : component->Controllers())
        for (int page = 0; page < controller->PageCount() && page < 8; ++page) controller->SetSelectedIndex(page);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEcho(false);
    engine::Player::Reset();
    engine::Screen::SetSize(Width, Height);
    ui::Root::Reset();
    ui::Stage::Reset();
    const auto package = uifuzz::AddPackage(data, size);
    if (!package) {
        ui::Root::Reset();
        ui::Stage::Reset();
        return 0;
    }
    {
        auto root = ui::Root::Instance();
        int built = 0;
        for (const auto& item : package->Items()) {
            if (built == 16) break;
            auto object = ui::ObjectFactory::CreateObjectFromURL(item->URL());
            if (!object) continue;
            ++built;
            root->AddChild(object);
            turnPages(object);
        }
        engine::Player::Step(1.0f / 60);
        ui::Stage::Instance().Click({Width / 2.0f, Height / 2.0f});
        engine::Player::Step(1.0f / 60);
        if (auto camera = ui::StageCamera::Main(); !camera.IsNull()) {
            auto target = engine::RenderTexture::Create({.width = Width, .height = Height});
            camera->SetTargetTexture(target);
            camera->Render();
            camera->SetTargetTexture({});
        }
    }
    ui::Root::Reset();
    ui::Stage::Reset();
    ui::Package::RemoveAllPackages();
    ui::ObjectFactory::Reset();
    engine::Object::DestroyAll();
    engine::Player::Reset();
    return 0;
}
