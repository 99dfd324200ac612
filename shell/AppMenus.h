// Command ids of the shell's menu items in the burning component's menu bar.
#pragma once

enum AppCommand : unsigned
{
    kCmdSupport = 107,
    kCmdProblemReport = 1040,
    kCmdLanguages = 2000,
    kCmdRecommend = 2002,
    kCmdSpecialOffers = 2003,
    kCmdNewsletter = 2004,
    kCmdProducts = 2005,
    kCmdOnlineUpdate = 2006,
    kCmdUpgrade = 2009,
    kCmdHomepage = 2010,
    kCmdCustomerAccount = 2015,
    kCmdTranslation = 2017,
    kCmdChannels = 2100,
    kCmdBuyRecordables = 32795,
};

// Update-check flags handed to the internet library's update manager.
constexpr unsigned long kUpdateCheckFlags = 0xB19;
constexpr unsigned long kUpgradeCheckFlags = 0x719;
constexpr unsigned long kUpdateOrUpgradeType3Flags = 0x319;
