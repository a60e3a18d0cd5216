#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/script/script_loader.h"

namespace Tovik {

// One script text asset as the loading flow delivers it.
struct ScriptTextAsset {
    std::string Name;
    std::vector<uint8_t> Bytes;
    std::string Text() const { return {Bytes.begin(), Bytes.end()}; }
};

using ScriptTextAssetList = std::vector<std::shared_ptr<ScriptTextAsset>>;

// Finds scripts by exact, case-sensitive name in the delivered list; the first equal name wins. The list
// is shared with the loading flow and neither copied nor changed.
class JsLoader : public script::IScriptLoader {
public:
    explicit JsLoader(std::shared_ptr<const ScriptTextAssetList> list = nullptr) : _jsAssets(std::move(list)) {}

    bool FileExists(const std::string& filepath) override;
    std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) override;
    std::optional<std::vector<uint8_t>> ReadBytes(const std::string& filepath, std::string& debugpath) override;

    // An asset holding `source` enciphered with the current script key, as the content pipeline packs it.
    static std::shared_ptr<ScriptTextAsset> Packed(std::string name, std::string_view source);

private:
    const ScriptTextAsset* find(const std::string& filepath) const;
    std::shared_ptr<const ScriptTextAssetList> _jsAssets;
};

}  // namespace Tovik
