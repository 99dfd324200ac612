/*
 * Keeps the library's texts in a value list guarded by a mutex of the localizer's own. Clear,
 * SetString and GetString each lock it for the whole call. Localize reads through the process-wide
 * localizer.
 */
#include "foundation/services/StringLocalizer.h"

#include "foundation/collections/ValueList.h"
#include "foundation/core/GlobalMutex.h"
#include "foundation/core/MutexLock.h"
#include "foundation/core/StaticHolder.h"

namespace vemo {

P<CStringLocalizer> CStringLocalizer::Create()
{
    return NewObject<CStringLocalizer>();
}

CStringLocalizer::CStringLocalizer() : m_texts(CValueList::Create(true)), m_mutex(CreateMutex())
{
}

CStringLocalizer::~CStringLocalizer()
{
}

void CStringLocalizer::Clear()
{
    CMutexLock lock(m_mutex);
    m_texts->Clear();
}

void CStringLocalizer::SetString(const String& id, const String& text)
{
    CMutexLock lock(m_mutex);
    m_texts->SetString(id, text);
}

String CStringLocalizer::GetString(const String& id, const String& defaultText)
{
    CMutexLock lock(m_mutex);
    // The returned copy is made while the lock is still held, so a concurrent SetString cannot
    // change the text during the read.
    return m_texts->GetString(id, defaultText);
}

P<IStringLocalizer> CreateStringLocalizer()
{
    return CStringLocalizer::Create();
}

P<IStringLocalizer>& GetStringLocalizer()
{
    static TStaticHolder<IStringLocalizer> s_holder;
    // The holder is given CreateStringLocalizer as the creator of the process-wide instance.
    return s_holder.GetKept(&CreateStringLocalizer);
}

String Localize(const String& id, const String& defaultText)
{
    // Errors call it while they are made, also at exit after the localizer
    // has gone: it must not raise.
    try {
        return GetStringLocalizer()->GetString(id, defaultText);
    } catch (...) {
        return defaultText;
    }
}

} // namespace vemo
