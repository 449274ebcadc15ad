// SPDX-License-Identifier: MIT
#pragma once
// The exception classes of tscsim. Every failure the program reports is one
// of these; the text the user sees is Message (UTF-8).

#include <exception>
#include <string>

namespace tsc {

class Exception : public std::exception {
public:
    explicit Exception(std::string text) : message(std::move(text)) {}
    const char* what() const noexcept override { return message.c_str(); }

    std::string message;
};

// A silent abort: ends a command without showing anything.
class SilentAbort : public Exception {
public:
    using Exception::Exception;
    SilentAbort() : Exception("Operation aborted") {}
};

// A text that is not a number.
class ConvertError : public Exception {
public:
    using Exception::Exception;
};

// Base of processor and system faults.
class ExternalError : public Exception {
public:
    using Exception::Exception;
};

// Base of the floating-point faults.
class MathError : public ExternalError {
public:
    using ExternalError::ExternalError;
};

class InvalidOp : public MathError {
public:
    InvalidOp() : MathError("不正な浮動小数点数演算命令") {}
};

class ZeroDivide : public MathError {
public:
    ZeroDivide() : MathError("0 による浮動小数点数除算") {}
};

class Overflow : public MathError {
public:
    Overflow() : MathError("浮動小数点数のオーバーフロー") {}
};

}  // namespace tsc
