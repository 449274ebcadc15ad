#pragma once
// The exception classes of tscsim. Every failure the program reports is one
// of these; the text the user sees is Message (UTF-8).

#include <exception>
#include <string>

namespace tsc {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;
};

// A silent abort: ends a command without showing anything.
class EAbort : public Exception {
public:
    using Exception::Exception;
    EAbort() : Exception("Operation aborted") {}
};

// A text that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Base of processor and system faults.
class EExternal : public Exception {
public:
    using Exception::Exception;
};

// Base of the floating-point faults.
class EMathError : public EExternal {
public:
    using EExternal::EExternal;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("不正な浮動小数点数演算命令") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("0 による浮動小数点数除算") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("浮動小数点数のオーバーフロー") {}
};

class EUnderflow : public EMathError {
public:
    EUnderflow() : EMathError("浮動小数点数のアンダーフロー") {}
};

}  // namespace tsc
