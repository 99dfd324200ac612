/*
 * Routes WM_COMMAND identifiers to member handlers through a chain of message maps. OnCmdMsg
 * starts at the object's own map from the virtual GetMessageMap and follows pfnGetBaseMap toward
 * the base maps, scanning each table with FindMessageEntry. CCmdTarget's own map holds only the
 * end marker and has no base.
 */
#include "framework/CmdTarget.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The single AfxSig_end entry ends every scan of the root map.
    static const AFX_MSGMAP_ENTRY s_entries[] = { { 0, 0, 0, 0, AfxSig_end, nullptr, nullptr } };
    static const AFX_MSGMAP s_map = { nullptr, &s_entries[0] };
    return &s_map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP_ENTRY* entries, UINT message, UINT code,
                                                     UINT id)
{
    // Linear scan up to the end marker; the first entry whose message and code match and whose
    // inclusive ID range holds id wins.
    for (; entries->nSig != AfxSig_end; ++entries) {
        if (entries->nMessage == message && entries->nCode == code && id >= entries->nID && id <= entries->nLastID)
            return entries;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode)
{
    // The object's most derived map is searched first, so a derived entry hides a base one for the
    // same command.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(map->lpEntries, WM_COMMAND, static_cast<UINT>(nCode), nID);
        // A match with a signature other than AfxSig_vv is not called, and the search goes on in
        // the base map.
        if (entry && entry->nSig == AfxSig_vv) {
            (this->*entry->pfn)();
            return TRUE;
        }
    }
    // No map in the chain had a callable entry for this command.
    return FALSE;
}
