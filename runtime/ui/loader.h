#pragma once

#include <memory>
#include <string>

#include "runtime/engine/color.h"
#include "runtime/ui/image.h"
#include "runtime/ui/loader_base.h"
#include "runtime/ui/texture.h"

namespace ui {

class PackageItem;

// Shows a picture by address. "ui://<package>/<item>" names an image item of a registered package,
// which the loader shows itself; any other address goes to LoadExternal, which a subclass fills
// (asynchronously or not) and ends with onExternalLoadSuccess or onExternalLoadFailed. The picture is
// an image (the loader's content) drawing a texture object, laid out by align, fill and auto size.
class Loader : public LoaderBase {
public:
    Loader();
    ~Loader() override;

    const std::string& Url() const { return _url; }
    // Clears the old content (FreeExternal when it was external), stores the address, loads.
    // The address the loader already has changes nothing.
    void SetUrl(std::string url);

    engine::Color Color() const { return _content->Color(); }
    void SetColor(engine::Color color) { _content->SetColor(color); }
    FillMethod GetFillMethod() const { return _content->GetFillMethod(); }
    void SetFillMethod(FillMethod method) { _content->SetFillMethod(method); }
    int FillOrigin() const { return _content->FillOrigin(); }
    void SetFillOrigin(int origin) { _content->SetFillOrigin(origin); }
    float FillAmount() const { return _content->FillAmount(); }
    void SetFillAmount(float amount) { _content->SetFillAmount(amount); }
    bool FillClockwise() const { return _content->FillClockwise(); }
    void SetFillClockwise(bool clockwise) { _content->SetFillClockwise(clockwise); }

    // Package pictures are single frames; these are kept for scripts and package descriptions.
    bool Playing() const { return _playing; }
    void SetPlaying(bool playing) { _playing = playing; }
    int Frame() const { return _frame; }
    void SetFrame(int frame) { _frame = frame; }

    // The image that draws the texture object; it is no child of the loader, only its display is.
    const std::shared_ptr<Image>& Content() const { return _content; }
    // The texture object shown; null when nothing is.
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    // Shows a texture object directly: the address is cleared first, as for a new address.
    void SetTexture(std::shared_ptr<Texture> texture);
    // The package item shown; null for external content and when empty.
    const std::shared_ptr<PackageItem>& ContentItem() const { return _contentItem; }

    // In the failed state the loader shows the error sign (when it shows one).
    bool LoadFailed() const { return _failed; }
    bool ShowErrorSign() const { return _showErrorSign; }
    void SetShowErrorSign(bool show) { _showErrorSign = show; }
    // The image item ("ui://...") a failed loader shows when it shows the error sign; empty: none.
    static const std::string& ErrorSignUrl();
    static void SetErrorSignUrl(std::string url);

    // Frees external content through FreeExternal, then the object's own dispose.
    void Dispose() override;

    // The settings (see LoaderSettings), "color" ([r, g, b] or [r, g, b, a]) and "url", loaded once the
    // rest is set.
    void SetupBeforeAdd(const nlohmann::json& description) override;

protected:
    // Fills the loader from an address that is not a package item. The base has no way to: failed.
    virtual void LoadExternal();
    // Gives back what an earlier LoadExternal put in `texture`; the base has nothing to give back.
    virtual void FreeExternal(const std::shared_ptr<Texture>& texture);
    // Shows `texture` (the image becomes one of its holders).
    void onExternalLoadSuccess(const std::shared_ptr<Texture>& texture);
    void onExternalLoadFailed();

    void updateLayout() override;
    void handleAlphaChanged() override;
    void handleGrayedChanged() override;

private:
    void loadContent();
    void loadFromPackage();
    void clearContent();
    void show(const std::shared_ptr<Texture>& texture);
    void setErrorState();
    void clearErrorState();

    std::string _url;
    bool _playing = true;
    int _frame = 0;
    bool _showErrorSign = true;
    bool _failed = false;
    std::shared_ptr<Image> _content;
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<PackageItem> _contentItem;
    // The error sign's picture while it shows.
    std::shared_ptr<Texture> _errorSign;
};

// A texture object for an image item of a package (its atlas region), loading the item's asset;
// null when the item is no image or its picture is missing. The package keeps the engine texture.
std::shared_ptr<Texture> TextureOfImageItem(PackageItem& item);

}  // namespace ui
