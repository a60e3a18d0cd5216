#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/material.h"
#include "runtime/engine/vector.h"
#include "runtime/skeleton/skeleton_animation.h"
#include "runtime/skeleton/skeleton_data_asset.h"
#include "runtime/ui/content_wrapper.h"
#include "runtime/ui/loader_base.h"

namespace ui {

class PackageItem;

// Shows a skeleton by address. "ui://<package>/<item>" names a skeleton item of a registered
// package; any other address goes to LoadExternal, which a subclass fills by showing skeleton data
// (SetSkeleton) and gives back in FreeExternal. The skeleton is an engine object with a skeleton
// animation component inside the content wrapper, under the loader's display object.
class Loader3D : public LoaderBase {
public:
    // Skeleton units (world units of the skeleton's data) a design pixel.
    static constexpr float PixelsPerUnit = 100;

    Loader3D();
    ~Loader3D() override;

    const std::string& Url() const { return _url; }
    // Clears the old content (FreeExternal when it was external), stores the address, loads.
    // The address the loader already has changes nothing.
    void SetUrl(std::string url);

    // The animation played on track 0 once a skeleton shows; setting it plays it at once.
    const std::string& AnimationName() const { return _animationName; }
    void SetAnimationName(std::string name);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    // A stopped loader's skeleton does not advance.
    bool Playing() const { return _playing; }
    void SetPlaying(bool playing);
    // Kept for package descriptions; skeletons have no frames.
    int Frame() const { return _frame; }
    void SetFrame(int frame) { _frame = frame; }
    // The skeleton's tint.
    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color);

    // The package item shown; null for external content and when empty.
    const std::shared_ptr<PackageItem>& ContentItem() const { return _contentItem; }
    ContentWrapper& Content() { return *_wrapper; }
    const ContentWrapper& Content() const { return *_wrapper; }
    // The component of the shown skeleton; null when none shows.
    const engine::Ref<skeleton::SkeletonAnimation>& SkeletonAnimation() const { return _skeleton; }
    bool LoadFailed() const { return _failed; }

    // Shows skeleton data: frees a skeleton shown before and builds a new skeleton object inside the
    // content wrapper. `width` and `height` are the design size the fill works from (0: none), `anchor`
    // where the skeleton's root sits in it; with `cloneMaterials` the skeleton draws with its own copies.
    void SetSkeleton(const engine::Ref<skeleton::SkeletonDataAsset>& asset, float width, float height,
                     engine::Vector2 anchor, bool cloneMaterials);
    void FreeSkeleton();

    // Track `trackIndex` plays `anim` (replacing what it played) when a skeleton shows; nothing else.
    void SetAnimation(int trackIndex, const std::string& anim, bool loop);
    // Plays `anim` through the component's animation name, when a skeleton shows.
    void Play(const std::string& anim);
    // Clears every track and puts the skeleton into its setup pose, when one shows.
    void SetupPose();
    // Shows skeleton data that belongs to no asset: the loader takes an empty skeleton item as its
    // content item, so clearing frees the skeleton as package content. External content shown
    // before is given back first.
    void SetSkeletonWithItem(const engine::Ref<skeleton::SkeletonDataAsset>& asset, int width, int height,
                             engine::Vector2 anchor);
    // The material array of the first wrapped mesh renderer that has materials; empty when none.
    std::vector<engine::Ref<engine::Material>> GetMaterials() const;

    void Dispose() override;

    // A 3D loader made for a skeleton item takes the item's size and shows it.
    void ConstructFromResource() override;

    // The settings (see LoaderSettings), "animation", "loop", "color" ([r, g, b] or [r, g, b, a]) and
    // "url", loaded once the rest is set.
    void SetupBeforeAdd(const nlohmann::json& description) override;

protected:
    // Fills the loader from an address that is not a package item. The base has no way to: failed.
    virtual void LoadExternal();
    // Gives back what an earlier LoadExternal showed; the base frees the skeleton.
    virtual void FreeExternal();
    void onExternalLoadFailed();

    // The address steps, for subclasses that must act between them.
    void clearContent();
    void setUrlOnly(std::string url) { _url = std::move(url); }
    void loadContent();
    bool hasContent() const { return !_skeleton.IsNull(); }

    void updateLayout() override;
    void handleAlphaChanged() override;

    // Written and read directly by subclasses: the setters above make the skeleton react.
    std::string _animationName;
    bool _loop = false;

private:
    void loadFromPackage();
    void applyLook();

    std::string _url;
    bool _playing = true;
    int _frame = 0;
    engine::Color _color = engine::Color::White();
    bool _failed = false;
    float _sourceWidth = 0, _sourceHeight = 0;
    engine::Vector2 _anchor{};
    std::unique_ptr<ContentWrapper> _wrapper;
    engine::Ref<skeleton::SkeletonAnimation> _skeleton;
    std::shared_ptr<PackageItem> _contentItem;
};

}  // namespace ui
