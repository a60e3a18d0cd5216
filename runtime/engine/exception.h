#pragma once

#include <exception>
#include <memory>
#include <string>

namespace engine {

// Base of every host error: carries its message unchanged and the stack where it was raised.
class Exception : public std::exception {
public:
    explicit Exception(std::string message);
    Exception(std::string message, std::exception_ptr inner);
    ~Exception() override;
    Exception(const Exception&);
    Exception& operator=(const Exception&);

    const char* what() const noexcept override { return _message.c_str(); }
    const std::string& Message() const noexcept { return _message; }
    std::exception_ptr InnerException() const noexcept { return _inner; }

    // The exception type's own name, without namespace.
    virtual const char* TypeName() const noexcept { return "Exception"; }

    // Symbolised lazily: capturing frames is cheap, naming them is not.
    const std::string& StackTrace() const;

protected:
    // An error whose stack is already known as text (a script's own frames); no host frames are taken.
    struct KnownStack {
        std::string text;
    };
    Exception(std::string message, KnownStack stack);

private:
    struct Frames;
    std::string _message;
    std::exception_ptr _inner;
    std::shared_ptr<Frames> _frames;
    mutable std::shared_ptr<std::string> _stackText;
};

// Raised when an engine object is used after it was destroyed.
class ObjectDestroyedException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "ObjectDestroyedException"; }
};

// A null or missing object where one is required.
class NullReferenceException : public Exception {
public:
    using Exception::Exception;
    const char* TypeName() const noexcept override { return "NullReferenceException"; }
};

// Stack text of the current call site, for log entries that carry one.
std::string CurrentStackTrace(int skip = 0);

// The message and stack of any exception; host errors keep theirs, others get an empty stack.
std::string ExceptionMessage(const std::exception& e);
std::string ExceptionStack(const std::exception& e);
std::string ExceptionTypeName(const std::exception& e);

}  // namespace engine
