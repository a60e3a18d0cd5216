/*
 * Reaches the toolkit's fonts and packages by name and renders the UI into textures. Both capture
 * methods first line the shared capture camera up with the stage camera, then pass it on with a
 * target texture and the callback. They differ in where the texture comes from: Capture takes a
 * temporary one, CaptureToTexture uses the caller's.
 */
#include "presentation/ui/ui_toolkit_helper.h"

#include "presentation/capture/camera_extensions.h"
#include "presentation/capture/rt_helper.h"
#include "runtime/engine/exception.h"
#include "runtime/ui/capture_camera.h"
#include "runtime/ui/object.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/render/font_manager.h"
#include "runtime/ui/stage_camera.h"

namespace Tovik {

void UiToolkitHelper::RegisterFont(const std::string& fontName, engine::Ref<engine::Font> font) {
    // A dead font would silently replace a working one of that name: texts would draw nothing.
    if (!font) throw engine::NullReferenceException("UiToolkitHelper.RegisterFont: no font given for '" + fontName + "'");
    ui::FontManager::RegisterFont(std::make_shared<ui::DynamicFont>(fontName, std::move(font)), fontName);
}

bool UiToolkitHelper::HasPackage(const std::string& pkgName) { return ui::Package::GetByName(pkgName) != nullptr; }

void UiToolkitHelper::CreateObject(const std::string& pkgName, const std::string& itemName,
                                   const std::shared_ptr<ui::Object>& obj) {
    // The object is made by the caller and only filled here. Each early return leaves it untouched
    // and reports nothing.
    if (!obj) return;
    auto package = ui::Package::GetByName(pkgName);
    if (!package) return;
    auto item = package->GetItemByName(itemName);
    if (!item) return;
    ui::ObjectFactory::ConstructFromItem(*obj, item);
}

void UiToolkitHelper::_configCamera() {
    auto capture = ui::CaptureCamera::Instance();
    auto stage = ui::StageCamera::Main();
    if (!stage) throw engine::NullReferenceException("UiToolkitHelper: there is no UI stage camera to capture from");
    // Done again for every capture, so the picture follows the stage camera's present state.
    capture->AlignWith(*stage);
}

void UiToolkitHelper::Capture(std::int32_t width, std::int32_t height, CaptureComplete complete) {
    // Must come before GetTemp: without a stage camera this throws while no temporary texture has
    // been taken yet.
    _configCamera();
    CameraExtensions::CaptureToTexture(ui::CaptureCamera::Instance().Get(), RTHelper::GetTemp(width, height, 1),
                                       std::move(complete));
}

void UiToolkitHelper::CaptureToTexture(engine::Ref<engine::RenderTexture> texture, CaptureComplete complete) {
    _configCamera();
    CameraExtensions::CaptureToTexture(ui::CaptureCamera::Instance().Get(), std::move(texture), std::move(complete));
}

}  // namespace Tovik
