/*
 * Exposes textures, content wrappers and the two loaders to scripts. UiLoaderOps sits between the
 * native classes and the wraps: it turns empty strings and empty lists into null on the way out,
 * turns a null URL into an empty one on the way in, and picks between overloads. The members
 * common to both loaders are described once in a template that the two loader wraps inherit, and
 * each wrap then lists them again in its own registration. A few loader entries come from the
 * Game_ entry structs of another header and are registered as if they were the loader's own.
 */
#pragma once

// Bindings of the toolkit's loaders and what they show: the texture object, the content wrapper of
// 3D loaders, the image loader and the 3D loader. Setters on a disposed loader do nothing.

#include <memory>
#include <optional>
#include <string>

#include "bindings/assets/asset_binding_ops.h"
#include "bindings/game/scene/ui_object_ex_entries.h"
#include "runtime/engine/material.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/script/binding.h"
#include "runtime/ui/content_wrapper.h"
#include "runtime/ui/loader.h"
#include "runtime/ui/loader_3d.h"
#include "runtime/ui/package_item.h"
#include "runtime/ui/texture.h"
#include "services/list_helper.h"

namespace ScriptBindings {

// Adapters with no state of their own. Null and empty count as the same URL: null is stored as an
// empty string, and an empty string reads back as null, so a script can't tell a URL that was
// cleared from one that was set to "".
struct UiLoaderOps {
    using MaterialList = Tovik::HostList<engine::Ref<engine::Material>>;

    // Texture: from a 2D texture (whole) or a sprite (its region); null shows nothing.
    static std::shared_ptr<ui::Texture> NewFromTexture(engine::Ref<engine::Texture2D> texture) {
        return ui::Texture::Create(std::move(texture));
    }
    // The two factories have different names so that each has an unambiguous address for
    // script::Fn; the constructor alias in UI_Texture_Wrap joins them again as two overloads of
    // one script constructor.
    static std::shared_ptr<ui::Texture> NewFromSprite(engine::Ref<engine::Sprite> sprite) { return ui::Texture::Create(sprite); }
    // Reloading works on the existing ui::Texture, so holders of that object keep the same handle
    // and see the new source through it. As with the factories, the two forms are named apart here
    // and joined under one script name.
    static void ReloadTexture(ui::Texture& self, engine::Ref<engine::Texture2D> texture) { self.Reload(std::move(texture)); }
    static void ReloadSprite(ui::Texture& self, engine::Ref<engine::Sprite> sprite) { self.Reload(sprite); }
    // Null when none, as the loaders leave it.
    static std::optional<std::string> AssetUrl(const ui::Texture& self) { return orNull(self.AssetUrl); }
    // Null clears the URL, because value_or turns it into the empty string that AssetUrl reports
    // as null again.
    static void SetAssetUrl(ui::Texture& self, std::optional<std::string> url) { self.AssetUrl = url.value_or(""); }
    static std::optional<std::string> WrapperAssetUrl(const ui::ContentWrapper& self) { return orNull(self.AssetUrl); }
    static void SetWrapperAssetUrl(ui::ContentWrapper& self, std::optional<std::string> url) {
        self.AssetUrl = url.value_or("");
    }
    static std::shared_ptr<MaterialList> WrapperMaterials(const ui::ContentWrapper& self, std::int32_t index) {
        // The sign is tested before the cast because a negative index converted to std::size_t
        // becomes a huge positive one. An index of -1 therefore never reaches Materials: it yields
        // an empty vector, which listOrNull turns into null. An index of 0 or more is passed on
        // unchanged, with no upper bound tested here.
        return listOrNull(index < 0 ? std::vector<engine::Ref<engine::Material>>{} : self.Materials(static_cast<std::size_t>(index)));
    }

    // The 3D loader's wrapper lives with the loader; a script's handle keeps the loader alive.
    static std::shared_ptr<ui::ContentWrapper> Content(ui::Loader3D& self) {
        // The loader must already be owned by a shared_ptr; otherwise shared_from_this throws
        // std::bad_weak_ptr.
        auto owner = self.shared_from_this();
        // This is the aliasing constructor: the result points at the wrapper but shares the
        // loader's reference count. A shared_ptr built from the bare address would instead try to
        // delete a part of the loader when the last handle went away.
        return std::shared_ptr<ui::ContentWrapper>(owner, &self.Content());
    }
    // The vector is handed to listOrNull by value, so adding or removing entries in the list a
    // script receives does not change the loader's own set.
    static std::shared_ptr<MaterialList> GetMaterials(const ui::Loader3D& self) { return listOrNull(self.GetMaterials()); }
    static void SetSkeletonWithItem(ui::Loader3D& self, engine::Ref<skeleton::SkeletonDataAsset> asset, std::int32_t width,
                                    std::int32_t height, engine::Vector2 anchor) {
        self.SetSkeletonWithItem(asset, width, height, anchor);
    }

private:
    // The second arm names std::optional<std::string> explicitly so that std::nullopt has a type
    // to convert to; the conditional would not compile with a bare string there. The string is
    // copied, so the result does not depend on the object it came from.
    static std::optional<std::string> orNull(const std::string& s) {
        return s.empty() ? std::nullopt : std::optional<std::string>(s);
    }
    // Takes the vector by value so that it can be moved into the new list without a second copy.
    static std::shared_ptr<MaterialList> listOrNull(std::vector<engine::Ref<engine::Material>> materials) {
        // Scripts get null instead of an empty list, so they have to test the result before
        // reading a length from it.
        if (materials.empty()) return nullptr;
        return std::make_shared<MaterialList>(std::move(materials));
    }
};

// Scripts can't create a wrapper; one is obtained from the content getter of UI.Loader3D.
// InstanceGetter and InstanceSetter name Ops functions that take the object as their first
// parameter, while script::Getter names a member of the class itself. The alias G_gameObject is
// known to scripts as "sceneObject", and that string, not the alias, is what scripts depend on.
struct UI_ContentWrapper_Wrap {
    using Class = ui::ContentWrapper;
    using Ops = UiLoaderOps;
    using Base = void;
    static constexpr script::FixedString FullName = "UI.ContentWrapper";

    using Constructor = script::NoConstructor;
    using G_AssetUrl = InstanceGetter<"AssetUrl", &Ops::WrapperAssetUrl>;
    using S_AssetUrl = InstanceSetter<"AssetUrl", &Ops::SetWrapperAssetUrl>;
    using G_wrapTarget = script::Getter<"wrapTarget", &Class::WrapTarget>;
    using G_gameObject = script::Getter<"sceneObject", &Class::GetSceneObject>;
    using M_GetMaterials = script::Method<"GetMaterials", script::Fn<&Ops::WrapperMaterials>>;
    using M_CacheRenderers = script::Method<"CacheRenderers", script::Fn<&Class::CacheRenderers>>;

    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_ContentWrapper_Wrap, Constructor, G_AssetUrl, S_AssetUrl, G_wrapTarget, G_gameObject,
                                        M_GetMaterials, M_CacheRenderers>();
    }
};

// Constructor and Reload each offer a texture form and a sprite form under one name. The count
// behind refCount is the toolkit's own and is separate from the shared_ptr that carries the
// object, so a script that wants to take part in it calls AddRef and pairs that with ReleaseRef.
// Size, region, native texture, count and disposed state are read-only here; they change through
// the methods.
struct UI_Texture_Wrap {
    using Class = ui::Texture;
    using Ops = UiLoaderOps;
    using Base = void;
    static constexpr script::FixedString FullName = "UI.Texture";

    using Constructor = script::Constructor<UI_Texture_Wrap, script::Fn<&Ops::NewFromTexture>, script::Fn<&Ops::NewFromSprite>>;
    using M_Reload = script::Method<"Reload", script::Fn<&Ops::ReloadTexture>, script::Fn<&Ops::ReloadSprite>>;
    using M_Dispose = script::Method<"Dispose", script::Fn<&Class::Dispose>>;
    using M_AddRef = script::Method<"AddRef", script::Fn<&Class::AddRef>>;
    using M_ReleaseRef = script::Method<"ReleaseRef", script::Fn<&Class::ReleaseRef>>;
    using G_AssetUrl = InstanceGetter<"AssetUrl", &Ops::AssetUrl>;
    using S_AssetUrl = InstanceSetter<"AssetUrl", &Ops::SetAssetUrl>;
    using P_destroyMethod = script::Property<"destroyMethod", &Class::GetDestroyMethod, &Class::SetDestroyMethod>;
    using G_nativeTexture = script::Getter<"nativeTexture", &Class::NativeTexture>;
    using G_uvRect = script::Getter<"uvRect", &Class::UvRect>;
    using G_width = script::Getter<"width", &Class::Width>;
    using G_height = script::Getter<"height", &Class::Height>;
    using G_refCount = script::Getter<"refCount", &Class::RefCount>;
    using G_disposed = script::Getter<"disposed", &Class::IsDisposed>;

    static script::TypeBindingInfo GetRegisterInfo() {
        // G_AssetUrl and S_AssetUrl carry the same script name and are two entries of one
        // property. Leaving one out would drop reading or writing without a compile error.
        return script::MakeRegisterInfo<UI_Texture_Wrap, Constructor, M_Reload, M_Dispose, M_AddRef, M_ReleaseRef,
                                        G_AssetUrl, S_AssetUrl, P_destroyMethod, G_nativeTexture, G_uvRect, G_width, G_height,
                                        G_refCount, G_disposed>();
    }
};

// The members both loaders share, by name.
template <class L>
struct LoaderMembers {
    using P_url = script::Property<"url", &L::Url, &L::SetUrl>;
    using P_align = InheritedProperty<"align", L, &L::Align, &L::SetAlign>;
    using P_verticalAlign = InheritedProperty<"verticalAlign", L, &L::VerticalAlign, &L::SetVerticalAlign>;
    using P_fill = InheritedProperty<"fill", L, &L::Fill, &L::SetFill>;
    using P_shrinkOnly = InheritedProperty<"shrinkOnly", L, &L::ShrinkOnly, &L::SetShrinkOnly>;
    using P_autoSize = InheritedProperty<"autoSize", L, &L::AutoSize, &L::SetAutoSize>;
    using P_color = script::Property<"color", &L::Color, &L::SetColor>;
    using P_playing = script::Property<"playing", &L::Playing, &L::SetPlaying>;
    using P_frame = script::Property<"frame", &L::Frame, &L::SetFrame>;
    using G_contentItem = script::Getter<"contentItem", &L::ContentItem>;
    using G_loadFailed = script::Getter<"loadFailed", &L::LoadFailed>;
    using M_Dispose = script::Method<"Dispose", script::Fn<&L::Dispose>>;
};

// The base is a concrete specialization, so its aliases can be used below without qualification.
// In the template, the layout properties use InheritedProperty and pass L explicitly: the address
// of an accessor that L inherits has the type of the class that declares it, so L could not be
// recovered from the pointer alone.
struct UI_Loader_Wrap : LoaderMembers<ui::Loader> {
    using Class = ui::Loader;
    using Base = ui::Object;
    static constexpr script::FixedString FullName = "UI.Loader";

    using Constructor = script::Constructor<UI_Loader_Wrap, script::Fn<&script::New<Class>>>;
    using P_texture = script::Property<"texture", &Class::GetTexture, &Class::SetTexture>;
    using G_image = script::Getter<"image", &Class::Content>;
    using P_fillMethod = script::Property<"fillMethod", &Class::GetFillMethod, &Class::SetFillMethod>;
    using P_fillOrigin = script::Property<"fillOrigin", &Class::FillOrigin, &Class::SetFillOrigin>;
    using P_fillAmount = script::Property<"fillAmount", &Class::FillAmount, &Class::SetFillAmount>;
    using P_fillClockwise = script::Property<"fillClockwise", &Class::FillClockwise, &Class::SetFillClockwise>;
    using P_showErrorSign = script::Property<"showErrorSign", &Class::ShowErrorSign, &Class::SetShowErrorSign>;
    using M_Load = Game_UiLoaderEx_Entries::M_Load;

    static script::TypeBindingInfo GetRegisterInfo() {
        // The entries from P_url to M_Dispose come from LoaderMembers, and those from P_texture on
        // belong to the image loader. M_Load is defined with Game_UiLoaderEx_Entries, so its name
        // and signature are changed there. A member added to LoaderMembers has to be added to this
        // list and to the one of UI_Loader3D_Wrap.
        return script::MakeRegisterInfo<UI_Loader_Wrap, Constructor, P_url, P_align, P_verticalAlign, P_fill, P_shrinkOnly,
                                        P_autoSize, P_color, P_playing, P_frame, G_contentItem, G_loadFailed, M_Dispose,
                                        P_texture, G_image, P_fillMethod, P_fillOrigin, P_fillAmount, P_fillClockwise,
                                        P_showErrorSign, M_Load>();
    }
};

// content goes through an adapter, unlike contentItem, because the returned wrapper has to share
// ownership with its loader. SetSkeletonWithItem and GetMaterials also use Ops: the first fixes
// the parameter list scripts see, and the second turns an empty result into null.
struct UI_Loader3D_Wrap : LoaderMembers<ui::Loader3D> {
    using Class = ui::Loader3D;
    using Ops = UiLoaderOps;
    using Base = ui::Object;
    static constexpr script::FixedString FullName = "UI.Loader3D";

    using Constructor = script::Constructor<UI_Loader3D_Wrap, script::Fn<&script::New<Class>>>;
    using P_animationName = script::Property<"animationName", &Class::AnimationName, &Class::SetAnimationName>;
    using P_loop = script::Property<"loop", &Class::Loop, &Class::SetLoop>;
    using G_content = InstanceGetter<"content", &Ops::Content>;
    using G_skeletonAnimation = script::Getter<"skeletonAnimation", &Class::SkeletonAnimation>;
    using M_SetAnimation = script::Method<"SetAnimation", script::Fn<&Class::SetAnimation>>;
    using M_Play = script::Method<"Play", script::Fn<&Class::Play>>;
    using M_SetupPose = script::Method<"SetupPose", script::Fn<&Class::SetupPose>>;
    using M_SetSkeletonWithItem = script::Method<"SetSkeletonWithItem", script::Fn<&Ops::SetSkeletonWithItem>>;
    using M_GetMaterials = script::Method<"GetMaterials", script::Fn<&Ops::GetMaterials>>;
    using M_FreeSkeleton = script::Method<"FreeSkeleton", script::Fn<&Class::FreeSkeleton>>;
    using Ex = Game_UiObjectEx_Entries;

    static script::TypeBindingInfo GetRegisterInfo() {
        // The shared entries come first, then the skeleton and animation members. The entries
        // prefixed with Ex are defined in Game_UiObjectEx_Entries and only listed here, so they
        // appear on UI.Loader3D itself.
        return script::MakeRegisterInfo<UI_Loader3D_Wrap, Constructor, P_url, P_align, P_verticalAlign, P_fill,
                                        P_shrinkOnly, P_autoSize, P_color, P_playing, P_frame, G_contentItem,
                                        G_loadFailed, M_Dispose, P_animationName, P_loop, G_content, G_skeletonAnimation,
                                        M_SetAnimation, M_Play, M_SetupPose, M_SetSkeletonWithItem, M_GetMaterials,
                                        M_FreeSkeleton, Ex::M_AddComplete, Ex::M_RemoveComplete, Ex::M_SetComplete,
                                        Ex::M_SetSkeletonClip, Ex::M_SetSkeletonEx>();
    }
};

}  // namespace ScriptBindings
