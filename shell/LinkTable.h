// The shell's web links: rows of a table, each named by the keyword from which
// the internet library builds the link's URL.
#pragma once

// Rows of the link table.
enum LinkRow
{
    kLinkFriend = 3,
    kLinkAdvertising = 4,
    kLinkNewsletter = 5,
    kLinkHomepage = 6,
    kLinkProducts = 7,
    kLinkSupport = 8,
    kLinkUpdate = 9,
    kLinkUpgrade = 10,
    kLinkCustomerAccount = 11,
    kLinkTranslation = 13,
};

// The keyword of a row; the empty text for a row outside the table.
const wchar_t* GetLinkKeyword(int row);
