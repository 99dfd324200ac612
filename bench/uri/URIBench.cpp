// Making URIs from their parts against a plain split of the same URI texts
// with std::wstring_view, over typical file and http URIs.
#include "bench/support/Bench.h"
#include "foundation/uri/URIObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// Even indices give file URIs and odd indices give http URIs, so there are 50,000 of each.
constexpr int kURIs = 100000;
constexpr int kRounds = 7;

struct Parts
{
    std::wstring scheme;
    std::wstring path;
    std::wstring host;
    std::wstring portText;
    std::wstring query;
    std::wstring text;
};

std::vector<Parts> TypicalURIs()
{
    std::vector<Parts> uris;
    uris.reserve(kURIs);
    for (int i = 0; i < kURIs; ++i) {
        const std::wstring number = std::to_wstring(i);
        if (i % 2 == 0) {
            // Each file path starts with a drive, "/C:", and contains a blank in "Project N".
            const std::wstring path = L"/C:/Users/Public/Documents/Project " + number + L"/track" + number + L".wav";
            uris.push_back({ L"file", path, L"", L"", L"", L"file://" + path });
        } else {
            const std::wstring path = L"/downloads/" + number + L"/setup.exe";
            const std::wstring query = L"lang=de&id=" + number;
            // The text field holds the parts joined into the full URI. It is the only input that
            // the anchor's split sees.
            uris.push_back({ L"http", path, L"www.example.com", L"8080", query,
                             L"http://www.example.com:8080" + path + L"?" + query });
        }
    }
    return uris;
}

vemo::String PartOrNull(const std::wstring& text)
{
    // An empty part becomes a null String rather than an empty one, so a file URI gets null host,
    // port and query.
    return text.empty() ? vemo::String(vemo::null) : vemo::String(text.c_str());
}

// Scheme, authority, path, query, directory, file name and extension of a URI text.
struct Split
{
    std::wstring_view scheme, authority, path, query, directory, fileName, extension;
};

Split SplitText(std::wstring_view text)
{
    Split split;
    const size_t colon = text.find(L':');
    split.scheme = text.substr(0, colon);
    std::wstring_view rest = text.substr(colon + 1);
    if (rest.substr(0, 2) == L"//") {
        const size_t slash = rest.find(L'/', 2);
        split.authority = rest.substr(2, slash - 2);
        rest = rest.substr(slash);
    }
    const size_t question = rest.find(L'?');
    split.path = rest.substr(0, question);
    if (question != std::wstring_view::npos)
        split.query = rest.substr(question + 1);
    const size_t lastSlash = split.path.rfind(L'/');
    // When the path has no slash, lastSlash + 1 wraps to 0. The directory is then empty and the
    // whole path becomes the file name.
    split.directory = split.path.substr(0, lastSlash + 1);
    split.fileName = split.path.substr(lastSlash + 1);
    const size_t dot = split.fileName.rfind(L'.');
    if (dot != std::wstring_view::npos)
        split.extension = split.fileName.substr(dot);
    return split;
}

} // namespace

int main()
{
    const std::vector<Parts> uris = TypicalURIs();
    bench::Note("100,000 URIs, half file, half http with port and query");
    bench::Compare(
        "URI from parts vs wstring_view split", kRounds,
        [&] {
            for (const Parts& parts : uris) {
                // The URI is built inside the loop, so each timed iteration covers constructing it
                // from seven Strings.
                vemo::P<vemo::IURI> uri =
                    vemo::NewObject<vemo::CURI>(PartOrNull(parts.scheme), PartOrNull(parts.path), PartOrNull(parts.host),
                                                PartOrNull(parts.portText), vemo::String(vemo::null),
                                                PartOrNull(parts.query), vemo::String(vemo::null));
                bench::Consume(uri.Get());
            }
        },
        [&] {
            for (const Parts& parts : uris) {
                const Split split = SplitText(parts.text);
                // Only the address of the split is consumed. The views point into parts.text and
                // copy no characters.
                bench::Consume(split);
            }
        });
    return 0;
}
