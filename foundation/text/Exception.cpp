/*
 * Implements the error classes: constructors replace null texts with defaults, and Clone copies
 * the most derived class to the heap. what() returns the description's own bytes when they are
 * already code-page and terminated. Otherwise it returns a converted copy in a per-thread memory
 * block, which the thread's next conversion overwrites.
 */
#include "foundation/text/Exception.h"

#include "foundation/core/Cast.h"
#include "foundation/core/MemoryBlock.h"
#include "foundation/core/ThreadLocalStorage.h"
#include "foundation/text/CPCharEncoding.h"
#include "foundation/text/Localize.h"

#include <cstring>

namespace vemo {

namespace {

String TextOr(const String& text, const char* replacement)
{
    // Only a null text is replaced; an empty but non-null text is kept as given.
    return text->IsNull() ? String(replacement) : text;
}

// The calling thread's buffer for narrow error texts, made on first use.
IMemoryBlock* GetNarrowTextBuffer()
{
    P<CThreadLocalStorage>& storage = GetPerThreadBuffer();
    IMemoryBlock* block = MustCast<IMemoryBlock>(storage->GetObject());
    // On a thread's first call, a new block is made and stored so that later calls reuse it.
    if (block == nullptr) {
        P<CMemoryBlock> made = CMemoryBlock::Create();
        storage->SetObject(made.Get());
        block = made.Get();
    }
    return block;
}

const char* CopyToNarrowTextBuffer(const String& text)
{
    // The terminator is as wide as one code-page character, so that many zero bytes follow the
    // copied text.
    const int terminatorSize = CodePageCharSize(0);
    const int byteLength = text->GetByteLength();
    IMemoryBlock* block = GetNarrowTextBuffer();
    block->SetSize(byteLength + terminatorSize);
    unsigned char* data = block->GetData();
    std::memcpy(data, text->GetData(), static_cast<size_t>(byteLength));
    std::memset(data + byteLength, 0, static_cast<size_t>(terminatorSize));
    return reinterpret_cast<const char*>(data);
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
    try {
        // Text already in the code page and terminated is returned as is, with no copy.
        if (m_description->HasEncoding(kCodePageEncodingId) && m_description->IsNullTerminated())
            return reinterpret_cast<const char*>(m_description->GetData());
        return CopyToNarrowTextBuffer(ToCPString(m_description));
    } catch (...) {
        // Reached when conversion or allocation fails; a string literal needs no memory.
        return "The error's text is not available.";
    }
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

CNoSuchObjectError::CNoSuchObjectError(const String& description)
    : CError(description->IsNull() ? Localize(String("vemo.CNoSuchObjectError.desc"), String("No such object."))
                                   : description)
{
}

P<CException> CNoSuchObjectError::Clone() const
{
    return NewObject<CNoSuchObjectError>(*this);
}

} // namespace vemo
