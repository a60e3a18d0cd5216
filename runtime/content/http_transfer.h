#pragma once

#include <memory>
#include <string>

#include "runtime/content/transfer.h"

namespace content {

// A GET over the engine's HTTP client; it advances with the client's per-frame poll.
std::unique_ptr<Transfer> HttpGet(const std::string& url);

}  // namespace content
