#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tovik {

// The file below `root` that a request path names, or none when the path is not one to serve: not
// absolute, climbing out ("..") or through a link that leads out of the folder, or naming no file.
std::optional<std::filesystem::path> ServedFile(const std::filesystem::path& root, const std::string& requestPath);

// A small static file server over one folder: GET and HEAD of the files below it, nothing else
// (other methods get 405). It listens on `address` (loopback unless asked otherwise).
class StaticFileServer {
public:
    StaticFileServer(std::filesystem::path root, std::string address = "127.0.0.1");
    ~StaticFileServer();
    StaticFileServer(const StaticFileServer&) = delete;
    StaticFileServer& operator=(const StaticFileServer&) = delete;

    // Binds the port (0: any free one); false when it cannot. Returns the port in `port`.
    bool Bind(int& port);
    // Serves on a thread of its own until Stop.
    void Start();
    void Stop();

    // Called with each served request: method, path, status.
    std::function<void(const std::string&, const std::string&, int)> OnRequest;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace tovik
