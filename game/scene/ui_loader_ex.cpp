/*
 * Sends an address down one of two loading paths and keeps them from competing for one loader. The
 * remote path lives in a LoadImage component on the loader's scene object, added at the first web
 * address and reused afterwards.
 */
#include "game/scene/ui_loader_ex.h"

#include <memory>

#include "game/scene/load_image.h"
#include "runtime/engine/scene_object.h"

namespace Game {

bool UiLoaderEx::IsRemote(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

void UiLoaderEx::Load(ui::Loader& loader, const std::string& url) {
    // Tested first, so a disposed loader's display is never touched.
    if (loader.IsDisposed()) return;
    const engine::Ref<engine::SceneObject>& object = loader.Display().GetSceneObject();
    engine::Ref<LoadImage> remote = object.Alive() ? object->GetComponent<LoadImage>() : engine::Ref<LoadImage>();
    if (IsRemote(url)) {
        if (!remote) remote = object->AddComponent<LoadImage>();
        remote->Load(std::static_pointer_cast<ui::Loader>(loader.shared_from_this()), url);
        return;
    }
    if (remote) remote->CancelLoad();
    loader.SetUrl(url);
}

}  // namespace Game
