#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/content/transfer.h"

namespace content {

// A GET over the engine's HTTP client; it advances with the client's per-frame poll. A body past
// `maxBytes` (when given, else the client's limit) stops the transfer and fails it.
std::unique_ptr<Transfer> HttpGet(const std::string& url, std::optional<std::uint64_t> maxBytes = std::nullopt);

}  // namespace content
