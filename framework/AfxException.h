// The framework's exception classes. They are thrown by value and caught by
// reference; every one of them is a std::exception.
#pragma once

#include <exception>

class CException : public std::exception
{
public:
    const char* what() const noexcept override { return "framework exception"; }
};

// Raised when a caller passes an argument outside what an operation accepts,
// for example an index beyond the end of a list.
class CInvalidArgException : public CException
{
public:
    const char* what() const noexcept override { return "invalid argument"; }
};

[[noreturn]] void AfxThrowInvalidArgException();
