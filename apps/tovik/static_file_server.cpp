#include "apps/tovik/static_file_server.h"

#include <algorithm>
#include <thread>
#include <fstream>
#include <iterator>

#include <httplib.h>
#include <sys/socket.h>

namespace fs = std::filesystem;

namespace tovik {

std::optional<fs::path> ServedFile(const fs::path& root, const std::string& requestPath) {
    if (requestPath.empty() || requestPath[0] != '/') return std::nullopt;
    const fs::path relative = fs::path(requestPath.substr(1)).lexically_normal();
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    std::error_code ec;
    const fs::path base = fs::canonical(root, ec);
    if (ec) return std::nullopt;
    // Links are followed, but only to files that are still below the folder.
    const fs::path file = fs::canonical(base / relative, ec);
    if (ec || !fs::is_regular_file(file, ec)) return std::nullopt;
    const auto [end, _] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (end != base.end()) return std::nullopt;
    return file;
}

namespace {

const char* contentType(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".json" || ext == ".config") return "application/json";
    if (ext == ".png") return "image/png";
    if (ext == ".txt" || ext == ".js") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

}  // namespace

struct StaticFileServer::Impl {
    fs::path root;
    std::string address;
    httplib::Server server;
    std::thread thread;
};

StaticFileServer::StaticFileServer(fs::path root, std::string address) : _impl(std::make_unique<Impl>()) {
    _impl->root = std::move(root);
    _impl->address = std::move(address);
    auto& server = _impl->server;
    // Headers and body go out in separate writes; without this each small answer waits for the
    // client's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    // Address reuse only: the library's default also sets port reuse, which lets a second server
    // bind a port that one is already serving.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // httplib answers HEAD through the GET handler, without the body.
    server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        const auto file = ServedFile(_impl->root, req.path);
        std::ifstream in;
        if (file) in.open(*file, std::ios::binary);
        if (!file || !in) {
            res.status = 404;
            res.set_content("not found\n", "text/plain");
        } else {
            res.status = 200;
            res.set_content(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                            contentType(*file));
        }
        if (OnRequest) OnRequest(req.method, req.path, res.status);
    });
    const auto refuse = [this](const httplib::Request& req, httplib::Response& res) {
        res.status = 405;
        res.set_header("Allow", "GET, HEAD");
        if (OnRequest) OnRequest(req.method, req.path, res.status);
    };
    server.Post(R"(/.*)", refuse);
    server.Put(R"(/.*)", refuse);
    server.Patch(R"(/.*)", refuse);
    server.Delete(R"(/.*)", refuse);
    server.Options(R"(/.*)", refuse);
}

StaticFileServer::~StaticFileServer() { Stop(); }

bool StaticFileServer::Bind(int& port) {
    if (port == 0) {
        port = _impl->server.bind_to_any_port(_impl->address);
        return port > 0;
    }
    return _impl->server.bind_to_port(_impl->address, port);
}

void StaticFileServer::Start() {
    if (_impl->thread.joinable()) return;
    _impl->thread = std::thread([impl = _impl.get()] { impl->server.listen_after_bind(); });
}

void StaticFileServer::Stop() {
    if (!_impl->thread.joinable()) return;
    // A stop before the loop has started would be lost.
    while (!_impl->server.is_running()) std::this_thread::yield();
    _impl->server.stop();
    _impl->thread.join();
}

}  // namespace tovik
