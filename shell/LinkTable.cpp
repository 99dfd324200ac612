/*
 * Maps link rows to the keywords in kLinks, and builds a row's URL by passing its keyword to
 * MakeLinkTargetUrl.
 */
#include "shell/LinkTable.h"

#include "shell/ProductApp.h"

namespace {

struct LinkEntry
{
    int row;
    const wchar_t* keyword;
};

constexpr LinkEntry kLinks[] = {
    { kLinkFriend, L"friend" },
    { kLinkAdvertising, L"advertising" },
    { kLinkNewsletter, L"newsletter" },
    { kLinkHomepage, L"homepage" },
    { kLinkProducts, L"products" },
    { kLinkSupport, L"support" },
    { kLinkUpdate, L"update" },
    { kLinkUpgrade, L"upgrade" },
    { kLinkCustomerAccount, L"mykorvalis" },
    { kLinkTranslation, L"translation" },
};

} // namespace

const wchar_t* GetLinkKeyword(int row)
{
    // The search is linear. A row missing from the table, such as 12, gives the empty text, which
    // GetURL still passes on.
    for (const LinkEntry& link : kLinks) {
        if (link.row == row)
            return link.keyword;
    }
    return L"";
}

CString CProductApp::GetURL(int linkIndex)
{
    return MakeLinkTargetUrl(GetLinkKeyword(linkIndex));
}
