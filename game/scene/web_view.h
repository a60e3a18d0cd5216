#pragma once

#include <string>

#include "runtime/engine/component.h"

namespace Game {

// Web pages are not shown in this build; scripts may call Load freely.
class WebView : public engine::Component {
public:
    void Load(const std::string& url) { (void)url; }

protected:
    bool takesFrameCallbacks() const override { return false; }
};

}  // namespace Game
