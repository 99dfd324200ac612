// CCmdTarget and the message maps: a class lists the messages and commands it
// handles in a static table, chained to its base class's table, and the
// framework routes each message to the first matching entry.
#pragma once

#include "foundation/win32/WinApi.h"

class CCmdTarget;
using AFX_PMSG = void (CCmdTarget::*)();

// How a handler of a message-map entry is to be called.
enum AfxSig : UINT
{
    AfxSig_end = 0,
    AfxSig_vv, // void handler()
};

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    UINT nSig;
    AFX_PMSG pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget
{
public:
    virtual ~CCmdTarget() = default;

    // Routes a command (its id and notification code) to the first handler of
    // this object's message map chain; TRUE when a handler ran.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

    // Finds the entry for a message, notification code and id in one table.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP_ENTRY* entries, UINT message, UINT code,
                                                    UINT id);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                                                                                       \
public:                                                                                                             \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                   \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                      \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                               \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                 \
    {                                                                                                               \
        using ThisClass [[maybe_unused]] = theClass;                                                                \
        using TheBaseClass = baseClass;                                                                             \
        static const AFX_MSGMAP_ENTRY s_entries[] = {

#define END_MESSAGE_MAP()                                                                                           \
    { 0, 0, 0, 0, AfxSig_end, nullptr }                                                                             \
    }                                                                                                               \
    ;                                                                                                               \
    static const AFX_MSGMAP s_map = { &TheBaseClass::GetThisMessageMap, &s_entries[0] };                            \
    return &s_map;                                                                                                  \
    }

#define ON_COMMAND(id, memberFxn)                                                                                   \
    { WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_vv,                                        \
      static_cast<AFX_PMSG>(&memberFxn) },
