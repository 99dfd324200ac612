/*
 * Builds the expected state of a language pack with the general resource-file reader and compares
 * a loaded CLangPack against it. LoadReferencePack records whether the load succeeded, the header
 * fields, and the table's keys and present texts. DifferenceFromReference checks the load state,
 * then the header fields and tag, then each reference key, and reports the first mismatch as a
 * readable message.
 */
#include "tests/support/ResourcePackReference.h"

#include "langres/UResFile.h"
#include "tests/support/TempFolder.h"

#include <exception>

namespace testing_support {

namespace {

std::string Quoted(const std::wstring& text)
{
    return "\"" + WideToUtf8(text) + "\"";
}

std::string FieldDifference(const char* name, const CString& got, const std::wstring& expected)
{
    const std::wstring value = got.Str();
    return value == expected ? std::string() : std::string(name) + " is " + Quoted(value) + ", not " + Quoted(expected);
}

} // namespace

ReferencePack LoadReferencePack(chf::IStream& stream)
{
    ReferencePack reference;
    CUResFile file;
    // A throwing load is caught and leaves loaded false; whatever the table holds by then is still
    // walked for its keys.
    try {
        file.Load(stream);
        reference.loaded = true;
    } catch (const std::exception&) {
    }
    for (vemo::CResourceStringTable::Iterator it(file.GetStringTable()); it.Next();) {
        const vemo::CResourceStringTable::Entry& entry = it.Current();
        reference.keys.push_back(entry.key.GetText());
        // Texts are kept only after a full load, so after a failure every key must have no text in
        // the pack.
        if (reference.loaded && entry.text.IsPresent())
            reference.texts[entry.key.GetText()] = entry.text.GetText();
    }
    if (reference.loaded) {
        reference.appIdFirst = file.GetAppIdFirst();
        reference.appIdSecond = file.GetAppIdSecond();
        reference.comment = file.GetComment();
        reference.tag = file.GetLanguageTag().GetText();
        reference.nativeName = file.GetNativeName();
    }
    return reference;
}

std::string DifferenceFromReference(const CLangPack& pack, const ReferencePack& reference)
{
    // A mismatch in load state is reported first and ends the comparison.
    if (pack.IsLoaded() != reference.loaded)
        return reference.loaded ? "the pack did not load" : "the pack loaded a file the reader refuses";
    if (reference.loaded) {
        // Header fields are checked in this fixed order, and the first differing one is reported.
        for (const std::string& difference :
             {FieldDifference("the first application id", pack.GetAppIdFirst(), reference.appIdFirst),
              FieldDifference("the second application id", pack.GetAppIdSecond(), reference.appIdSecond),
              FieldDifference("the comment", pack.GetComment(), reference.comment),
              FieldDifference("the native name", pack.GetNativeName(), reference.nativeName)}) {
            if (!difference.empty())
                return difference;
        }
        if (reference.tag != pack.GetLanguageTag().GetText())
            return "the tag is " + Quoted(pack.GetLanguageTag().GetText()) + ", not " + Quoted(reference.tag);
    }
    // Only keys of the reference are looked up: a key with no expected text must give null, and
    // one with text must give exactly that text.
    for (const std::wstring& key : reference.keys) {
        const wchar_t* text = pack.GetText(key.c_str());
        const auto expected = reference.texts.find(key);
        if (expected == reference.texts.end()) {
            if (text)
                return "key " + Quoted(key) + " has text " + Quoted(text) + ", expected none";
        } else if (!text) {
            return "key " + Quoted(key) + " has no text, expected " + Quoted(expected->second);
        } else if (expected->second != text) {
            return "key " + Quoted(key) + " has text " + Quoted(text) + ", expected " + Quoted(expected->second);
        }
    }
    return std::string();
}

} // namespace testing_support
