#pragma once

#include <functional>
#include <string>

namespace Tovik {

class HttpHelper {
public:
    HttpHelper() = delete;

    // GETs url into memory and returns at once. On a later frame: with no request error and a
    // non-empty body, creates the folder of file when missing, writes the body to file and reports
    // (true, file); an empty body or a failed write reports (false, file); a request error reports
    // (false, file) and then logs the error text.
    static void DownloadFile(const std::string& url, const std::string& file,
                             std::function<void(bool ok, const std::string& file)> downloadEnd);
};

}  // namespace Tovik
