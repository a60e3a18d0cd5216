#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "assets/asset_manager.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"

namespace Tovik {

// What the three view loaders share: one asset shown by address, swapped when another address is
// asked for, with exactly one reference held while it is shown. `Self` supplies the asset kind:
//   engine::Ref<Asset> shown() const;          what its view shows now
//   bool canShow() const;                      its view exists
//   void show(engine::Ref<Asset> asset);       puts a newly loaded asset on the view
//   void hide(bool held);                      FreeAsset's part: empties the view, gives back when held
//   static AssetRequestPtr startLoad(const std::string& path);
//   static void release(const std::string& path);
//   static const char* Kind();                 for messages
template <class Self, class Asset>
class ViewLoader : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    // Shows the asset at `path`, then calls `callback` once. The address already shown calls back at
    // once; the address of the pending load only replaces its callback.
    void LoadAsset(const std::string& path, Callback callback = nullptr) {
        if (_path == path) {
            if (_loading) {
                _callback = std::move(callback);
                return;
            }
            if (_held) {
                if (callback) callback();
                return;
            }
            // The last load of this address brought nothing: try it again.
        }
        FreeAsset();
        _callback = std::move(callback);
        _path = path;
        _loading = true;
        auto request = Self::startLoad(path);
        std::weak_ptr<engine::Object> life = weak_from_this();
        request->AddCompleted([life](const AssetRequestPtr& done) {
            auto self = std::static_pointer_cast<Self>(life.lock());
            // The request at hand, not the address: a failed request may no longer be the one filed there.
            if (!self || !self->IsAlive()) {
                done->DecRef();
                return;
            }
            self->onLoaded(done);
        });
    }

    // Stops showing the asset and gives its reference back; a pending load is given back when it
    // arrives, and its callback is never called.
    void FreeAsset() {
        self().hide(_held);
        _held = false;
        _path.reset();
        _callback = nullptr;
    }

    // The address of the current or pending load; none when nothing is wanted.
    const std::optional<std::string>& Path() const { return _path; }
    bool IsLoading() const { return _loading; }
    // Whether a reference for Path() is held.
    bool HoldsReference() const { return _held; }

protected:
    std::optional<std::string> _path;
    Callback _callback;
    bool _loading = false;

    // Called by hide() and the destruction: the one place a shown asset's reference goes back.
    void giveBack(bool held) {
        if (held && _path) Self::release(*_path);
    }
    void dropCallback() { _callback = nullptr; }
    bool held() const { return _held; }
    void forget() {
        _held = false;
        _path.reset();
    }

private:
    Self& self() { return static_cast<Self&>(*this); }

    void onLoaded(const AssetRequestPtr& request) {
        if (!_path) {  // freed meanwhile
            _loading = false;
            request->DecRef();
            return;
        }
        // A result for an address no longer wanted: the newer load keeps its flag and its callback.
        if (request->Key != *_path) {
            request->DecRef();
            return;
        }
        _loading = false;
        engine::Ref<Asset> result;
        if (auto asset = request->Asset(); !asset.IsNull()) {
            result = asset.template As<Asset>();
            if (result.IsNull()) {
                request->DecRef();
                dropCallback();
                throw engine::Exception("the asset at " + request->Key + " is not a " + TypeFullName(typeid(Asset)));
            }
        }
        if (result == self().shown() || result.IsNull()) {
            // The same asset again (a duplicate subscription), or nothing arrived: nothing more is held.
            request->DecRef();
        } else if (!self().canShow()) {
            request->DecRef();
            engine::Log::Error(std::string(Self::Kind()) + ": nothing to show '" + request->Key + "' on", this);
        } else {
            self().show(std::move(result));
            _held = true;
        }
        auto callback = std::move(_callback);
        _callback = nullptr;
        if (callback) callback();
    }

    // A reference for _path is held: the loaded asset is shown.
    bool _held = false;
};

}  // namespace Tovik
