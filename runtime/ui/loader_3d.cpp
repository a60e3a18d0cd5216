/*
 * Turns an address or a skeleton asset into a live skeleton object under the loader's display
 * object, and keeps its tint, playback and placement in step with the loader's settings. A new
 * address runs clearContent, then loadContent, which goes to the package or to LoadExternal;
 * package content and SetSkeletonWithItem both end in SetSkeleton, which builds the object anew.
 * Settings stay in fields while no skeleton shows and are applied once one is built. A shown
 * skeleton with a null _contentItem counts as external, which decides how it is given back.
 */
#include "runtime/ui/loader_3d.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "runtime/engine/log.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/transform.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/package.h"

namespace ui {

namespace {
constexpr std::string_view PackageScheme = "ui://";
}  // namespace

Loader3D::Loader3D() : _wrapper(std::make_unique<ContentWrapper>()) {
    if (auto display = Display().GetSceneObject(); display.Alive()) {
        _wrapper->GetSceneObject()->GetTransform()->SetParent(display->GetTransform(), false);
        _wrapper->GetSceneObject()->SetLayer(display->Layer());
    }
}

Loader3D::~Loader3D() = default;

void Loader3D::SetUrl(std::string url) {
    if (IsDisposed() || url == _url) return;
    // The old content is cleared while _contentItem still describes it; loading comes last because
    // it reads the new _url.
    clearContent();
    _url = std::move(url);
    loadContent();
}

void Loader3D::loadContent() {
    _failed = false;
    if (_url.empty()) return;
    if (_url.starts_with(PackageScheme)) loadFromPackage();
    else LoadExternal();
}

void Loader3D::loadFromPackage() {
    _contentItem = Package::GetItemByURL(_url);
    if (!_contentItem) {
        engine::Log::Warning("UI 3D loader: no package item \"" + _url + "\"");
        _failed = true;
        return;
    }
    // GetItemAsset is called for its effect on the item: the test below reads Skeleton afterwards,
    // and one that is still null counts as a failed load.
    if (_contentItem->Type == PackageItemType::Skeleton)
        if (auto package = _contentItem->GetPackage()) package->GetItemAsset(*_contentItem);
    if (_contentItem->Type != PackageItemType::Skeleton || !_contentItem->Skeleton) {
        _failed = true;
        return;
    }
    SetSkeleton(_contentItem->Skeleton, _contentItem->Width, _contentItem->Height,
                {_contentItem->AnchorX, _contentItem->AnchorY}, false);
}

void Loader3D::clearContent() {
    _failed = false;
    // FreeExternal is called only while a skeleton shows. FreeSkeleton runs in both cases, so the
    // skeleton goes even when an override of FreeExternal gives back only its own data.
    if (hasContent()) {
        if (!_contentItem) FreeExternal();
        FreeSkeleton();
    }
    _contentItem.reset();
}

void Loader3D::LoadExternal() { onExternalLoadFailed(); }

void Loader3D::FreeExternal() { FreeSkeleton(); }

void Loader3D::onExternalLoadFailed() {
    // An external load may end after the loader is disposed; its result is then ignored.
    if (!IsDisposed()) _failed = true;
}

void Loader3D::SetSkeleton(const engine::Ref<skeleton::SkeletonDataAsset>& asset, float width, float height,
                           engine::Vector2 anchor, bool cloneMaterials) {
    if (IsDisposed()) return;
    // The old skeleton is freed before the asset is tested, so a null asset leaves the loader
    // empty, but not failed.
    FreeSkeleton();
    _failed = false;
    _sourceWidth = std::max(width, 0.0f);
    _sourceHeight = std::max(height, 0.0f);
    _anchor = anchor;
    if (!asset) return;
    auto object = engine::SceneObject::Create("Skeleton");
    // The anchor counts y downwards and the engine upwards, hence the sign: an anchor of (50, 120)
    // puts the root at (50, -120, 0).
    object->GetTransform()->SetLocalPosition({anchor.x, -anchor.y, 0});
    // This scale stays fixed, as the layout's scale goes on the wrapper above it: with a fill
    // scale of 0.5, one skeleton unit covers 100 * 0.5 = 50 units of the display object.
    object->GetTransform()->SetLocalScale({PixelsPerUnit, PixelsPerUnit, 1});
    _wrapper->SetWrapTarget(object);
    // Added here rather than by the component's creation, which waits until the loader is on stage.
    object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::MeshRenderer>();
    _skeleton = object->AddComponent<skeleton::SkeletonAnimation>();
    _skeleton->SetCopyMaterials(cloneMaterials);
    _skeleton->SetSkeletonDataAsset(asset);
    _skeleton->Initialize(true);
    _skeleton->Loop = _loop;
    _wrapper->CacheRenderers();
    applyLook();
    // When SetAnimation throws, the skeleton still shows, without that animation, and the layout
    // and paint order below are still updated; the load does not count as failed. SetAnimationName
    // has no such catch, so there the exception reaches the caller.
    if (!_animationName.empty()) {
        try {
            _skeleton->GetAnimationState()->SetAnimation(0, _animationName, _loop);
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("UI 3D loader: ") + e.what());
        }
    }
    updateLayout();
    Object::InvalidatePaintOrder();
}

void Loader3D::FreeSkeleton() {
    if (_skeleton.IsNull() && _wrapper->WrapTarget().IsNull()) return;
    _skeleton.Reset();
    _wrapper->ClearTarget(true);
    Object::InvalidatePaintOrder();
}

void Loader3D::SetAnimationName(std::string name) {
    if (IsDisposed()) return;
    // Stored before the skeleton is tested, so a name set early waits for SetSkeleton to play it.
    _animationName = std::move(name);
    if (!_skeleton) return;
    if (_animationName.empty()) _skeleton->GetAnimationState()->ClearTrack(0);
    else _skeleton->GetAnimationState()->SetAnimation(0, _animationName, _loop);
}

void Loader3D::SetLoop(bool loop) {
    if (IsDisposed() || loop == _loop) return;
    _loop = loop;
    if (!_skeleton) return;
    _skeleton->Loop = loop;
    // The animation is set again so that track 0 takes the new loop value.
    if (!_animationName.empty()) _skeleton->GetAnimationState()->SetAnimation(0, _animationName, _loop);
}

void Loader3D::SetPlaying(bool playing) {
    if (IsDisposed() || playing == _playing) return;
    _playing = playing;
    applyLook();
}

void Loader3D::SetColor(engine::Color color) {
    if (IsDisposed()) return;
    _color = color;
    applyLook();
}

void Loader3D::applyLook() {
    if (!_skeleton) return;
    _skeleton->SetEnabled(_playing);
    if (auto* skeleton = _skeleton->GetSkeleton()) {
        // The alpha is multiplied into a fresh copy of _color, so repeated calls do not add up: a
        // tint alpha of 0.8 under a computed alpha of 0.5 gives 0.4 each time.
        skeleton->Color = _color;
        skeleton->Color.a *= ComputedAlpha();
    }
}

// Like Play, this leaves _animationName alone, so a skeleton built later starts with the name the
// loader keeps.
void Loader3D::SetAnimation(int trackIndex, const std::string& anim, bool loop) {
    if (!_skeleton) return;
    _skeleton->GetAnimationState()->SetAnimation(trackIndex, anim, loop);
}

void Loader3D::Play(const std::string& anim) {
    if (!_skeleton) return;
    _skeleton->SetAnimationName(anim);
}

void Loader3D::SetupPose() {
    if (!_skeleton) return;
    _skeleton->GetAnimationState()->ClearTracks();
    if (auto* skeleton = _skeleton->GetSkeleton()) skeleton->SetToSetupPose();
}

void Loader3D::SetSkeletonWithItem(const engine::Ref<skeleton::SkeletonDataAsset>& asset, int width, int height,
                                   engine::Vector2 anchor) {
    if (IsDisposed()) return;
    if (!_contentItem) {
        // External content would never be given back once a content item stands for it.
        if (hasContent()) FreeExternal();
        // An item already set, from a package or an earlier call, is kept and serves the same
        // purpose.
        _contentItem = std::make_shared<PackageItem>(PackageItemType::Skeleton);
    }
    SetSkeleton(asset, static_cast<float>(width), static_cast<float>(height), anchor, true);
}

std::vector<engine::Ref<engine::Material>> Loader3D::GetMaterials() const { return _wrapper->FirstMeshMaterials(); }

void Loader3D::updateLayout() {
    // A source size with a zero side counts as no content, so auto size does not shrink the loader
    // to nothing.
    const auto layout = layOut(_sourceWidth, _sourceHeight, hasContent() && _sourceWidth > 0 && _sourceHeight > 0);
    if (!layout) return;
    auto transform = _wrapper->GetSceneObject()->GetTransform();
    transform->SetLocalPosition({layout->x, -layout->y, 0});
    transform->SetLocalScale({layout->scaleX, layout->scaleY, 1});
}

void Loader3D::handleAlphaChanged() { applyLook(); }

void Loader3D::Dispose() {
    if (IsDisposed()) return;
    // Content is given back before Object::Dispose, so an override of FreeExternal still works on
    // a live loader.
    clearContent();
    _wrapper->Dispose();
    Object::Dispose();
}

void Loader3D::ConstructFromResource() {
    const auto& item = GetPackageItem();
    if (IsDisposed() || !item || item->Type != PackageItemType::Skeleton) return;
    // The size is set before the address, so the skeleton's first layout already works with it.
    SetSize(item->Width, item->Height);
    SetUrl(item->URL());
}

void Loader3D::SetupBeforeAdd(const nlohmann::json& d) {
    Object::SetupBeforeAdd(d);
    if (!d.is_object()) return;
    readSettings(d);
    _animationName = json_fields::Text(d, "animation", _animationName);
    _loop = json_fields::Flag(d, "loop", _loop);
    _color = json_fields::Colour(d, "color", _color);
    // The address comes last because loading may show the skeleton at once, and SetSkeleton reads
    // the name, loop and color set above.
    if (auto it = d.find("url"); it != d.end() && it->is_string()) SetUrl(it->get<std::string>());
    else updateLayout();
}

}  // namespace ui
