#include "services/http_helper.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "runtime/engine/log.h"
#include "runtime/net/web_request.h"
#include "services/file_helper.h"
#include "services/file_io.h"

namespace Tovik {

namespace {

// The previous file stays whole when the new one cannot be written (a full disk, a folder in the way).
bool writeBody(const std::string& file, const std::vector<std::uint8_t>& body) {
    try {
        const std::string folder = std::filesystem::path(file).parent_path().string();
        if (!folder.empty()) FileHelper::CreateDirectory(folder);
        FileIO::ReplaceAtomically(file, body);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning("DownloadFile: " + engine::ExceptionMessage(e));
        return false;
    }
}

}  // namespace

void HttpHelper::DownloadFile(const std::string& url, const std::string& file,
                              std::function<void(bool ok, const std::string& file)> downloadEnd) {
    auto request = std::make_shared<net::WebRequest>(url);
    auto buffer = std::make_shared<net::DownloadBuffer>();
    request->SetDownloadBuffer(buffer);
    // The completion holds the request; it is released once the completion has run.
    request->Send()->OnCompleted([request, buffer, file, downloadEnd = std::move(downloadEnd)](net::SendOperation&) {
        const std::string error = request->Error();
        bool ok = false;
        if (error.empty() && !buffer->Data().empty()) ok = writeBody(file, buffer->Data());
        if (downloadEnd) downloadEnd(ok, file);
        if (!error.empty()) engine::Log::Info(error);
    });
}

}  // namespace Tovik
