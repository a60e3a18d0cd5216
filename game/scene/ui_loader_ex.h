#pragma once

#include <string>

#include "runtime/ui/loader.h"

namespace Game {

// The one entry scripts call to show a picture in a UI image loader: web addresses ("http://" and
// "https://", case-sensitive) come from the remote image cache through the loader's LoadImage
// component; any other address becomes the loader's own, loaded from packaged content.
class UiLoaderEx {
public:
    UiLoaderEx() = delete;

    // A newer own address also wins over a remote picture still on its way.
    static void Load(ui::Loader& loader, const std::string& url);
    static bool IsRemote(const std::string& url);
};

}  // namespace Game
