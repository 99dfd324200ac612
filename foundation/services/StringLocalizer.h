// The table of the library's user-visible texts, looked up by dotted keys
// ("vemo.CFileNotFoundError.Desc") with an English default. Nothing fills it
// by itself; a program that wants translated library texts calls SetString.
#pragma once

#include "foundation/core/Mutex.h"
#include "foundation/core/Object.h"
#include "foundation/text/Localize.h"
#include "foundation/text/String.h"

namespace vemo {

class CValueList;

class IStringLocalizer : public virtual IBase
{
public:
    // Removes every text.
    virtual void Clear() = 0;
    // Stores the text under the id, replacing an earlier one.
    virtual void SetString(const String& id, const String& text) = 0;
    // The text stored under the id (ids match exactly), or the default.
    virtual String GetString(const String& id, const String& defaultText) = 0;
};

// Every operation holds the localizer's own mutex.
class CStringLocalizer : public CObject, public virtual IStringLocalizer
{
public:
    static P<CStringLocalizer> Create();

    CStringLocalizer();
    ~CStringLocalizer() override;
    CStringLocalizer(const CStringLocalizer&) = delete;
    CStringLocalizer& operator=(const CStringLocalizer&) = delete;

    void Clear() override;
    void SetString(const String& id, const String& text) override;
    String GetString(const String& id, const String& defaultText) override;

private:
    P<CValueList> m_texts;
    P<IMutex> m_mutex;
};

// The creator of the process-wide localizer.
P<IStringLocalizer> CreateStringLocalizer();
// The process-wide localizer, created on first use, kept to the end of the process.
P<IStringLocalizer>& GetStringLocalizer();

} // namespace vemo
