#pragma once

#include <memory>
#include <string>

namespace Tovik {

class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Log(const std::string& message) = 0;
    virtual void Warn(const std::string& message) = 0;
    virtual void Error(const std::string& message) = 0;
    virtual void Assert(bool condition, const std::string& message) = 0;
};

// A pluggable log facade: forwards to the logger that was set, and does nothing without one.
class Logger {
public:
    Logger() = delete;
    static void SetLogger(std::shared_ptr<ILogger> logger);
    static void Log(const std::string& message);
    static void Warn(const std::string& message);
    static void Error(const std::string& message);
    static void Assert(bool condition, const std::string& message);

private:
    static std::shared_ptr<ILogger> _logger;
};

}  // namespace Tovik
