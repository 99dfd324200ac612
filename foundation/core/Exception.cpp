/*
 * Implements the exception base and CError. CError replaces null texts with fixed fallbacks, and
 * each Clone copies the most derived class into a new counted object.
 */
#include "foundation/core/Exception.h"

namespace vemo {

namespace {

// Only the null string falls back; an empty text is kept as it is.
String TextOr(const String& text, const char* replacement)
{
    return text->IsNull() ? String(replacement) : text;
}

} // namespace

CException::CException(const String& description, const String& title)
    : m_title(title), m_description(description)
{
}

CException::~CException()
{
}

const char* CException::what() const noexcept
{
    // A per-thread string keeps the narrowed text alive after return, until the same thread's next
    // call replaces it.
    thread_local String t_narrowText;
    t_narrowText = ToCPString(m_description);
    return reinterpret_cast<const char*>(t_narrowText->GetData());
}

String CException::GetTitle() const
{
    return m_title;
}

String CException::GetDescription() const
{
    return m_description;
}

P<CException> CException::Clone() const
{
    return NewObject<CException>(*this);
}

CError::CError(const String& description, const String& title)
    : CException(TextOr(description, "Unspecified error"), TextOr(title, "Error"))
{
}

P<CException> CError::Clone() const
{
    return NewObject<CError>(*this);
}

} // namespace vemo
