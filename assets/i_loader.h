#pragma once

#include <functional>
#include <string>

namespace Tovik {

// The loading screen as the start-up component drives it.
class ILoader {
public:
    virtual ~ILoader() = default;
    virtual void Show(const std::string& gameName, std::function<void()> onLoaderShow,
                      std::function<void()> onLoadCompleted) = 0;
    virtual void Hide() = 0;
    virtual void StartLoad() = 0;
};

}  // namespace Tovik
