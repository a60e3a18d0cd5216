/*
 * Connects the image cache and the render-texture saver to the disk through function hooks
 * installed in OnCreate. A name given to a hook goes through PathInside first, and only a path it
 * accepts is read or written. Standard exceptions from the file work end inside the hook bodies,
 * so callers must judge by the result or the log.
 */
#include "game/scene/load_image_module.h"

#include <exception>
#include <filesystem>

#include "presentation/capture/rt_helper.h"
#include "presentation/debug/debugger.h"
#include "runtime/engine/application.h"
#include "runtime/engine/authored_data.h"
#include "services/file_helper.h"
#include "services/file_io.h"

namespace Game {

namespace {

namespace fs = std::filesystem;

void createFolder(const std::string& folder) {
    if (!fs::is_directory(folder)) Tovik::FileHelper::CreateDirectory(folder);
}

}  // namespace

void LoadImageModule::RegisterAuthoredType() {
    static const bool registered = [] {
        engine::AuthoredData::Component<LoadImageModule>("LoadImageModule");
        return true;
    }();
    (void)registered;
}

// Joins as text, so a name with a leading slash still lands below the folder instead of replacing
// it. With folder "/d/Images/", the name "a/../../x" normalises to "/d/x", which is "../x"
// relative to the folder, and is refused.
std::optional<std::string> LoadImageModule::PathInside(const std::string& folder, const std::string& fileName) {
    const std::string path = folder.ends_with('/') ? folder + fileName : folder + "/" + fileName;
    fs::path base = fs::path(folder).lexically_normal();
    // A trailing slash leaves an empty last element after normalising; dropping it makes
    // "/d/Images/" and "/d/Images" the same base for the comparison.
    if (!base.has_filename()) base = base.parent_path();
    const fs::path relative = fs::path(path).lexically_normal().lexically_relative(base);
    // An empty name yields ".", the folder itself, and is refused too. The accepted path is
    // returned as joined, not normalised.
    if (relative.empty() || *relative.begin() == "." || *relative.begin() == "..") return std::nullopt;
    return path;
}

std::optional<std::vector<std::uint8_t>> LoadImageModule::ReadFile(const std::string& archivePath,
                                                                   const std::string& fileName) {
    try {
        auto path = PathInside(archivePath, fileName);
        if (!path) throw Tovik::IOException("refused file name outside the image folder: " + fileName);
        createFolder(archivePath);
        // A file that is simply absent gives null without a log entry; a read that throws gives
        // null as well, but leaves an error in the log.
        if (!Tovik::FileHelper::Exists(*path)) return std::nullopt;
        return Tovik::FileIO::ReadAllBytes(*path);
    } catch (const std::exception& e) {
        Tovik::Debugger::LogError(e.what());
        return std::nullopt;
    }
}

void LoadImageModule::WriteFile(const std::string& archivePath, const std::string& fileName,
                                std::span<const std::uint8_t> data) {
    try {
        auto path = PathInside(archivePath, fileName);
        if (!path) throw Tovik::IOException("refused file name outside the image folder: " + fileName);
        createFolder(archivePath);
        Tovik::FileHelper::WriteAllBytes(*path, data);
    } catch (const std::exception& e) {
        Tovik::Debugger::LogError(e.what());
    }
}

std::optional<std::string> LoadImageModule::SaveTexture(const std::string& folder, const std::string& fileName,
                                                        const std::vector<std::uint8_t>& bytes) {
    auto path = PathInside(folder, fileName);
    if (!path) {
        // A save is a script's request: say why nothing was saved.
        Tovik::Debugger::LogWarning("refused to save outside the data folder: " + fileName);
        return std::nullopt;
    }
    // Unlike the cache hooks, this neither creates the folder nor logs a failed write; null is the
    // only sign.
    try {
        Tovik::FileHelper::WriteAllBytes(*path, std::span<const std::uint8_t>(bytes));
        return path;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void LoadImageModule::OnCreate() {
    _archivePath = engine::Application::PersistentDataPath() + "/Images/";
    _manager = &Tovik::LoadImageManager::Instance();
    // The hooks keep their own copy of the folder: they outlive the module.
    _manager->ReadFile = [folder = _archivePath](const std::string& fileName) { return ReadFile(folder, fileName); };
    _manager->WriteFile = [folder = _archivePath](const std::string& fileName, std::span<const std::uint8_t> data) {
        WriteFile(folder, fileName, data);
    };
    // The data folder is asked for at each save, whereas the two cache hooks keep the one captured
    // here.
    Tovik::RTHelper::SaveTexture = [](std::string fileName, std::vector<std::uint8_t> bytes) {
        return SaveTexture(engine::Application::PersistentDataPath(), fileName, bytes);
    };
}

}  // namespace Game
