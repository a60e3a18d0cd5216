/*
 * Looks scripts up in a shared asset list and returns copies of their content, so callers do not
 * depend on the list afterwards.
 */
#include "runtime/script/js_loader.h"

#include "runtime/script/script_cipher.h"
#include "runtime/script/script_key.h"

namespace Tovik {

const ScriptTextAsset* JsLoader::find(const std::string& filepath) const {
    // Without a list no script exists, and lookups simply miss.
    if (!_jsAssets) return nullptr;
    for (const auto& asset : *_jsAssets)
        if (asset && asset->Name == filepath) return asset.get();
    return nullptr;
}

bool JsLoader::FileExists(const std::string& filepath) { return find(filepath) != nullptr; }

std::optional<std::string> JsLoader::ReadFile(const std::string& filepath, std::string& debugpath) {
    // Set before the lookup, so the caller has a path to report on a miss as well.
    debugpath = filepath;
    const auto* asset = find(filepath);
    if (!asset) return std::nullopt;
    return asset->Text();
}

std::optional<std::vector<uint8_t>> JsLoader::ReadBytes(const std::string& filepath, std::string& debugpath) {
    debugpath = filepath;
    const auto* asset = find(filepath);
    if (!asset) return std::nullopt;
    return asset->Bytes;
}

std::shared_ptr<ScriptTextAsset> JsLoader::Packed(std::string name, std::string_view source) {
    auto key = script::ScriptKey::Bytes();
    // The name sealed in must equal the asset's Name, because deciphering is given the name too;
    // it is moved out only after this call.
    auto bytes = script::ScriptCipher::Encipher(
        name, {reinterpret_cast<const uint8_t*>(source.data()), source.size()}, key);
    return std::make_shared<ScriptTextAsset>(ScriptTextAsset{std::move(name), std::move(bytes)});
}

}  // namespace Tovik
