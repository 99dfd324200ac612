// The root of the library's errors. Errors are raised by value and caught by
// reference; Clone makes a counted copy for a handler that keeps one.
#pragma once

#include "foundation/core/Object.h"
#include "foundation/text/String.h"

#include <exception>

namespace vemo {

class CException : public std::exception, public CObject
{
public:
    CException(const String& description, const String& title);
    ~CException() override;

    // The description in the run-time code page, terminated. The text lives in
    // the calling thread's own buffer until the thread asks any error for its
    // text again. Never raises: when the text cannot be had, a fixed text.
    const char* what() const noexcept override;
    virtual String GetTitle() const;
    virtual String GetDescription() const;
    // A heap copy of the most derived class.
    virtual P<CException> Clone() const;

protected:
    String m_title;
    String m_description;
};

class CError : public CException
{
public:
    // A null description reads "Unspecified error", a null title "Error".
    explicit CError(const String& description = String(null), const String& title = String(null));

    P<CException> Clone() const override;
};

// A named object that is not there.
class CNoSuchObjectError : public CError
{
public:
    // A null description reads "No such object.".
    explicit CNoSuchObjectError(const String& description = String(null));

    P<CException> Clone() const override;
};

} // namespace vemo
