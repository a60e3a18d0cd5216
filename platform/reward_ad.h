#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "platform/ad_manager.h"

namespace native {
class RewardVideoAdvert;
}

namespace Tovik {

// One rewarded-video advert of the advertising plug-in, reported under its advert id. States by
// (loaded, loading): idle (false, false), loading (false, true), loaded (true, false).
class RewardAd : public IAd {
public:
    RewardAd(std::string id, const std::string& codeId, int orientation, const std::string& userId,
             const std::string& customData = "");
    ~RewardAd() override;

    void show(int scene, const std::string& description) override;
    bool isLoaded() override;
    bool isValid() override;
    void load() override;

    const std::string& Id() const;
    bool IsLoadedFlag() const;
    bool IsLoadingFlag() const;
    const std::shared_ptr<native::RewardVideoAdvert>& Advert() const { return _ad; }

    // The plug-in's listener: the id and the two flags live here, so that the plug-in can keep
    // reporting under the id after the advert itself was replaced or dropped. Its notifications run
    // on the plug-in's thread and touch only the flags and the manager's static events.
    class Listener;

private:
    std::shared_ptr<Listener> _listener;
    std::shared_ptr<native::RewardVideoAdvert> _ad;
};

}  // namespace Tovik
