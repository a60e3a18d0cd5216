/*
 * Holds one process-wide logger that the static calls forward to; SetLogger replaces it, and
 * passing null silences them again.
 */
#include "host/logger.h"

namespace Tovik {

std::shared_ptr<ILogger> Logger::_logger;

void Logger::SetLogger(std::shared_ptr<ILogger> logger) { _logger = std::move(logger); }

void Logger::Log(const std::string& message) {
    if (_logger) _logger->Log(message);
}

void Logger::Warn(const std::string& message) {
    if (_logger) _logger->Warn(message);
}

void Logger::Error(const std::string& message) {
    if (_logger) _logger->Error(message);
}

// The condition is not tested here; it is passed on and the logger decides what false means.
void Logger::Assert(bool condition, const std::string& message) {
    if (_logger) _logger->Assert(condition, message);
}

}  // namespace Tovik
