// Link URLs made by the internet library from a link's keyword, the product's
// identity and the user's languages.
#include "shell/ProductApp.h"

#include "interfaces/InternetLibrary.h"
#include "shell/AnsiText.h"
#include "shell/UrlEncoding.h"

#include <string>
#include <vector>

namespace {

// Frees a text of the COM task allocator when it goes out of scope.
class TaskMemText
{
public:
    explicit TaskMemText(char* text) : m_text(text) {}
    ~TaskMemText() { CoTaskMemFree(m_text); }
    TaskMemText(const TaskMemText&) = delete;
    TaskMemText& operator=(const TaskMemText&) = delete;

    const char* Get() const { return m_text; }

private:
    char* m_text;
};

// The text in a code page, terminator included; empty when the system cannot
// convert to that code page.
std::vector<char> EncodeText(UINT codePage, const wchar_t* text)
{
    int bytes = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::vector<char> result(static_cast<size_t>(bytes));
    if (WideCharToMultiByte(codePage, 0, text, -1, result.data(), bytes, nullptr, nullptr) <= 0)
        return {};
    return result;
}

} // namespace

CString CProductApp::EncodeUrlParameter(const CString& text)
{
    std::vector<char> bytes = EncodeText(CP_UTF8, text);
    if (bytes.empty())
        bytes = EncodeText(GetConversionCodePage(), text);
    if (bytes.empty())
        return text;
    std::vector<char> encoded(static_cast<size_t>(UrlEncodeBytes(bytes.data(), nullptr)));
    UrlEncodeBytes(bytes.data(), encoded.data());
    return FromAnsiText(encoded.data());
}

CString CProductApp::MakeLinkTargetUrl(const CString& keyword)
{
    const CString extra = L"syslang=" + EncodeUrlParameter(m_strSystemLanguageTag);
    const std::string narrowKeyword = ToAnsiText(keyword);
    const std::string productCode = ToAnsiText(m_strProductCode);
    const std::string version = ToAnsiText(m_strVersion);
    const std::string edition = ToAnsiText(m_strEdition);
    const std::string languageId = ToAnsiText(m_strLanguageId);
    const std::string narrowExtra = ToAnsiText(extra);
    TaskMemText url(kvnet_MakeLinkTargetURL(narrowKeyword.c_str(), productCode.c_str(), version.c_str(),
                                            edition.c_str(), languageId.c_str(), narrowExtra.c_str()));
    return FromAnsiText(url.Get());
}
