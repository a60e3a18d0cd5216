#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/engine/behaviour.h"
#include "services/load_image_manager.h"

namespace Game {

// Gives the remote image cache its disk folder (persistent data folder + "/Images/") and the
// render-texture saver its file hook, when it is created. The hooks stay installed after it goes.
// Every file they touch stays inside its folder: names that lead out of it are refused.
class LoadImageModule : public engine::Behaviour {
public:
    // The authored component "LoadImageModule" (no fields), so a scene can hold one.
    static void RegisterAuthoredType();

    const std::string& ArchivePath() const { return _archivePath; }

    // The hook bodies, over a folder (ending in "/"); the save hook's over the persistent data folder.
    static std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& archivePath,
                                                             const std::string& fileName);
    static void WriteFile(const std::string& archivePath, const std::string& fileName,
                          std::span<const std::uint8_t> data);
    // The path written, or null when the name leads out of the folder or the write fails.
    static std::optional<std::string> SaveTexture(const std::string& folder, const std::string& fileName,
                                                  const std::vector<std::uint8_t>& bytes);
    // folder + name, when that stays inside the folder (lexically, below it).
    static std::optional<std::string> PathInside(const std::string& folder, const std::string& fileName);

protected:
    void OnCreate() override;
    bool takesFrameCallbacks() const override { return false; }

private:
    Tovik::LoadImageManager* _manager = nullptr;
    std::string _archivePath;
};

}  // namespace Game
