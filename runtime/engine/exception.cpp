/*
 * Captures a stack trace when an Exception is made and turns it into text only when asked. The
 * helpers at the end take any std::exception and give its message, stack and short type name,
 * using the richer data when it is an Exception.
 */
#include "runtime/engine/exception.h"

#include <boost/stacktrace.hpp>
#include <sstream>
#include <typeinfo>
#include <cxxabi.h>

namespace engine {

struct Exception::Frames {
    boost::stacktrace::stacktrace trace;
};

namespace {
std::string formatTrace(const boost::stacktrace::stacktrace& trace) {
    std::ostringstream out;
    for (const auto& frame : trace) {
        std::string name = frame.name();
        if (name.empty()) {
            out << "  at " << frame.address() << "\n";  // a frame without a symbol is still a frame
            continue;
        }
        out << "  at " << name;
        auto file = frame.source_file();
        if (!file.empty()) out << " (" << file << ":" << frame.source_line() << ")";
        out << "\n";
    }
    return out.str();
}
}  // namespace

// Skips one frame and records at most 64. Looking up names and source lines is left to
// StackTrace(), so exceptions whose trace is never read do not pay for it.
Exception::Exception(std::string message)
    : _message(std::move(message)),
      _frames(std::make_shared<Frames>(Frames{boost::stacktrace::stacktrace(1, 64)})) {}

Exception::Exception(std::string message, std::exception_ptr inner) : Exception(std::move(message)) {
    _inner = std::move(inner);
}

// Takes a trace that is already text, so _frames stays unset and StackTrace() returns the text as
// given.
Exception::Exception(std::string message, KnownStack stack)
    : _message(std::move(message)), _stackText(std::make_shared<std::string>(std::move(stack.text))) {}

Exception::~Exception() = default;
Exception::Exception(const Exception&) = default;
Exception& Exception::operator=(const Exception&) = default;

const std::string& Exception::StackTrace() const {
    // The text is made on the first request and kept, so the returned reference stays valid for
    // later calls.
    if (!_stackText && _frames) _stackText = std::make_shared<std::string>(formatTrace(_frames->trace));
    return *_stackText;
}

std::string CurrentStackTrace(int skip) {
    // The extra 1 leaves out this function's own frame, so a skip of 0 starts at the caller.
    return formatTrace(boost::stacktrace::stacktrace(static_cast<std::size_t>(skip) + 1, 64));
}

std::string ExceptionMessage(const std::exception& e) { return e.what(); }

std::string ExceptionStack(const std::exception& e) {
    if (auto* host = dynamic_cast<const Exception*>(&e)) return host->StackTrace();
    return {};
}

std::string ExceptionTypeName(const std::exception& e) {
    if (auto* host = dynamic_cast<const Exception*>(&e)) return host->TypeName();
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(e).name();
    // The demangled name is allocated with malloc and must be freed here; freeing null after a
    // failure is harmless.
    std::free(demangled);
    // Keeps what follows the last "::", so "engine::Exception" becomes "Exception".
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
