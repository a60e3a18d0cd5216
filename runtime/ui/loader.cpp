/*
 * Shows one texture in an inner image, taken from a package item, from an external load or set
 * directly. SetUrl clears the old content, stores the url and chooses the source by its prefix;
 * success ends in show and failure in setErrorState, which may put up an error sign common to the
 * loaders. _texture, _errorSign and _contentItem record what is shown and where it came from, and
 * clearContent relies on them to release it.
 */
#include "runtime/ui/loader.h"

#include <nlohmann/json.hpp>

#include "runtime/engine/log.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/package.h"

namespace ui {

namespace {
constexpr std::string_view PackageScheme = "ui://";

// A local static is built on first use, so it does not depend on the initialisation order of other
// globals.
std::string& errorSignUrl() {
    static std::string url;
    return url;
}
}  // namespace

std::shared_ptr<Texture> TextureOfImageItem(PackageItem& item) {
    if (item.Type != PackageItemType::Image) return nullptr;
    // Called for its effect on the item, whose atlas is read right after; the result is not
    // needed.
    if (auto package = item.GetPackage()) package->GetItemAsset(item);
    if (!item.Atlas || !item.Atlas->Texture) return nullptr;
    // In an atlas 256 high, an item at y 10 with height 50 gets a region starting at 256 - 10 - 50
    // = 196.
    const auto& atlas = item.Atlas->Texture;
    // Item regions count rows from the top, textures from the bottom.
    const engine::Rect region{static_cast<float>(item.Region.x),
                              static_cast<float>(atlas->Height() - item.Region.y - item.Region.height),
                              static_cast<float>(item.Region.width), static_cast<float>(item.Region.height)};
    auto texture = Texture::Create(atlas, region);
    // The texture is a region of the atlas, whose pixels other items may use too.
    texture->SetDestroyMethod(DestroyMethod::None);
    return texture;
}

const std::string& Loader::ErrorSignUrl() { return errorSignUrl(); }
void Loader::SetErrorSignUrl(std::string url) { errorSignUrl() = std::move(url); }

Loader::Loader() : _content(std::make_shared<Image>()) {
    _content->SetName("Content");
    _content->Display().SetParent(&Display());
}

Loader::~Loader() = default;

void Loader::SetUrl(std::string url) {
    // Setting the same url again does nothing, even after a failed load.
    if (IsDisposed() || url == _url) return;
    clearContent();
    _url = std::move(url);
    loadContent();
}

void Loader::SetTexture(std::shared_ptr<Texture> texture) {
    if (IsDisposed()) return;
    clearContent();
    // Forgetting the url lets a later SetUrl with the same one load again.
    _url.clear();
    if (texture) show(texture);
}

void Loader::loadContent() {
    clearErrorState();
    if (_url.empty()) return;
    if (_url.starts_with(PackageScheme)) loadFromPackage();
    else LoadExternal();
}

void Loader::loadFromPackage() {
    _contentItem = Package::GetItemByURL(_url);
    if (!_contentItem) {
        engine::Log::Warning("UI loader: no package item \"" + _url + "\"");
        setErrorState();
        return;
    }
    auto texture = TextureOfImageItem(*_contentItem);
    if (!texture) {
        setErrorState();
        return;
    }
    show(texture);
}

// Loads nothing and reports failure at once, so a url without the package prefix ends in the error
// state here.
void Loader::LoadExternal() { onExternalLoadFailed(); }

void Loader::FreeExternal(const std::shared_ptr<Texture>& texture) { (void)texture; }

void Loader::onExternalLoadSuccess(const std::shared_ptr<Texture>& texture) {
    // A result that arrives after disposal is dropped.
    if (IsDisposed()) return;
    if (!texture) {
        onExternalLoadFailed();
        return;
    }
    clearErrorState();
    show(texture);
}

void Loader::onExternalLoadFailed() {
    if (IsDisposed()) return;
    setErrorState();
}

void Loader::show(const std::shared_ptr<Texture>& texture) {
    _texture = texture;
    _content->SetTexture(texture);  // the image becomes a holder of it
    updateLayout();
}

void Loader::clearContent() {
    clearErrorState();
    // Moved to a local so that _texture is already empty while the code below runs, yet the
    // texture lives until the end of the block.
    if (auto texture = std::move(_texture)) {
        _texture.reset();
        // Without a package item the texture came from outside. This must be checked before
        // _contentItem is reset below.
        if (!_contentItem) FreeExternal(texture);
        _content->SetTexture(nullptr);  // the image lets go: the release event runs
    }
    _contentItem.reset();
}

void Loader::setErrorState() {
    _failed = true;
    // A texture already on show is not replaced by the sign, but the load still counts as failed.
    if (!_showErrorSign || errorSignUrl().empty() || _texture) return;
    if (auto item = Package::GetItemByURL(errorSignUrl())) _errorSign = TextureOfImageItem(*item);
    if (!_errorSign) return;
    _content->SetTexture(_errorSign);
    updateLayout();
}

void Loader::clearErrorState() {
    _failed = false;
    if (!_errorSign) return;
    _errorSign.reset();
    // The image is emptied only if it was showing the sign.
    if (!_texture) _content->SetTexture(nullptr);
}

void Loader::updateLayout() {
    const Texture* shown = _texture ? _texture.get() : _errorSign.get();
    const auto layout = layOut(shown ? shown->Width() : 0, shown ? shown->Height() : 0, shown != nullptr);
    // Without a result the image keeps its place and size.
    if (!layout) return;
    _content->SetXY(layout->x, layout->y);
    _content->SetSize(layout->width, layout->height);
}

// The constructor joins the image to the loader only through its display, so alpha and grey are
// passed on by hand.
void Loader::handleAlphaChanged() { _content->SetAlpha(ComputedAlpha()); }

void Loader::handleGrayedChanged() { _content->SetGrayed(Grayed()); }

void Loader::Dispose() {
    if (IsDisposed()) return;
    // Runs while the image is still alive, as it has to let go of the texture.
    clearContent();
    _errorSign.reset();
    _content->Dispose();
    Object::Dispose();
}

void Loader::SetupBeforeAdd(const nlohmann::json& d) {
    Object::SetupBeforeAdd(d);
    if (!d.is_object()) return;
    readSettings(d);
    SetColor(json_fields::Colour(d, "color", Color()));
    // The url comes last, so that the first layout already uses the settings read above; without
    // one, the layout is brought up to date here.
    if (auto it = d.find("url"); it != d.end() && it->is_string()) SetUrl(it->get<std::string>());
    else updateLayout();
}

}  // namespace ui
