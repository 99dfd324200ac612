// An application object for tests that prepare the burning job in the test
// process: it skips the single-instance rule (other tests and the programs
// run beside this process) and starts with the values that start-up sets.
#pragma once

#include "shell/TolvexApp.h"

#include "tests/support/TempFolder.h"

#include <atomic>
#include <cstring>
#include <string>

namespace testing_support {

class TestTolvexApp : public CTolvexApp
{
public:
    TestTolvexApp() : CTolvexApp(NoInstanceCheck{})
    {
        m_hInstance = GetModuleHandleW(nullptr);
        m_bWideTexts = TRUE;
        m_strFullVersion = L"8.08.0.250 (1810)";
        m_strVersion = L"8.08";
        m_strEdition = L"Platinum";
        m_strProductCode = L"1810";
        m_strLanguageId = L"de-de";
        m_strLanguagePackFile = L"C:\\Program Files\\Zephrane\\lang\\Zephrane-de.lng";
        m_strReportUrl = L"https://support.example/report/index.py/sendreport";
        m_strReportTransformUrl = L"html";
        m_strUpgradeName = L"the successor of %APP_NAME%";
        m_strAboutText = L"<about><p>about</p></about>";
        // The user data folder of these tests lies below a maker's level
        // that only tests use, and is removed again.
        m_strCompanyName = L"ZephraneTests";
        m_strProductName = (L"Job " + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(s_counter++)).c_str();
        SetCommandLine(L"");
    }

    // The maker's level stays: another test process may be making its own
    // folder in it right now (tests/cleanup removes it after every test).
    ~TestTolvexApp() override
    {
        if (!m_strUserDataFolder.IsEmpty() && m_strUserDataFolder.Find(L"ZephraneTests") >= 0)
            RemoveFolderTree(m_strUserDataFolder.GetString());
    }

    void SetCommandLine(const std::wstring& text)
    {
        m_commandLine = text;
        m_lpCmdLine = &m_commandLine[0];
    }

private:
    std::wstring m_commandLine;
    static inline std::atomic<int> s_counter{0};
};

// The field at a 32-bit offset of a record, read as the component reads it
// (the 64-bit build doubles the offset and the field's width).
template <typename Record>
UINT_PTR FieldAt(const Record& record, size_t offset32)
{
    UINT_PTR value = 0;
    std::memcpy(&value, reinterpret_cast<const char*>(&record) + offset32 * kMorlixFieldScale, sizeof(value));
    return value;
}

inline std::wstring WideAt(UINT_PTR field)
{
    return field ? std::wstring(reinterpret_cast<const wchar_t*>(field)) : std::wstring(L"(null)");
}

inline std::string NarrowAt(UINT_PTR field)
{
    return field ? std::string(reinterpret_cast<const char*>(field)) : std::string("(null)");
}

} // namespace testing_support
