/*
 * Builds per-code-point tables of upper, lower and title case mappings and a category byte from a
 * UnicodeData file, using its own line parser. The tables start as identity mappings with category
 * 0, and each line overwrites only its own code point's entries. The first line that lacks 15
 * fields or names an unknown category stops reading and sets the error, keeping whatever was
 * filled so far. GetUnicodeReference parses on its first call and returns that same object
 * afterwards.
 */
#include "tests/foundation/text/UnicodeReference.h"

#include <fstream>
#include <map>
#include <sstream>

namespace unicode_tests {

namespace {

const std::map<std::string, std::uint8_t>& CategoryCodes()
{
    // Nl and No share one code, so the tables cannot tell those two categories apart.
    static const std::map<std::string, std::uint8_t> codes = {
        {"Lo", 0x10}, {"Lu", 0x11}, {"Ll", 0x12}, {"Lt", 0x13}, {"Lm", 0x14},
        {"Mn", 0x21}, {"Mc", 0x22}, {"Me", 0x23},
        {"Nl", 0x30}, {"No", 0x30}, {"Nd", 0x31},
        {"Po", 0x40}, {"Pc", 0x41}, {"Pd", 0x42}, {"Ps", 0x43}, {"Pe", 0x44}, {"Pi", 0x45}, {"Pf", 0x46},
        {"So", 0x50}, {"Sm", 0x51}, {"Sc", 0x52}, {"Sk", 0x53},
        {"Zs", 0x61}, {"Zl", 0x62}, {"Zp", 0x63},
        {"Cc", 0x71}, {"Cf", 0x72}, {"Cs", 0x73}, {"Co", 0x74},
    };
    return codes;
}

std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ';'))
        fields.push_back(field);
    // getline yields no field after a final ';', so an empty one is added: "a;b;" gives "a", "b"
    // and "".
    if (!line.empty() && line.back() == ';')
        fields.emplace_back();
    return fields;
}

void ApplyMapping(std::vector<std::int32_t>& table, std::int32_t code, const std::string& field,
                  std::int32_t& highest)
{
    // An empty field means no mapping, so the identity value stays in place.
    if (field.empty())
        return;
    table[code] = static_cast<std::int32_t>(std::stol(field, nullptr, 16));
    // highestMappedCodePoint ends as the highest code point that has any mapping, or -1 when none
    // has one.
    if (code > highest)
        highest = code;
}

UnicodeReference ReadReference(const char* path)
{
    UnicodeReference reference;
    reference.lower.resize(kCodeSpaceSize);
    for (std::int32_t c = 0; c < kCodeSpaceSize; ++c)
        reference.lower[c] = c;
    reference.upper = reference.lower;
    reference.title = reference.lower;
    reference.category.assign(kCodeSpaceSize, 0);

    std::ifstream file(path);
    if (!file) {
        reference.error = std::string("cannot open ") + path;
        return reference;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(file, line)) {
        ++lineNumber;
        // Strips the carriage return of CRLF line ends, so the last field holds no stray
        // character.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const auto fields = SplitFields(line);
        // The field count is checked before fields[2] is read, so a short line reports an error
        // instead of indexing past the vector.
        const auto category = fields.size() == 15 ? CategoryCodes().find(fields[2]) : CategoryCodes().end();
        if (category == CategoryCodes().end()) {
            reference.error = "unexpected line " + std::to_string(lineNumber) + ": " + line;
            return reference;
        }
        const auto code = static_cast<std::int32_t>(std::stol(fields[0], nullptr, 16));
        reference.category[code] = category->second;
        ApplyMapping(reference.upper, code, fields[12], reference.highestMappedCodePoint);
        ApplyMapping(reference.lower, code, fields[13], reference.highestMappedCodePoint);
        ApplyMapping(reference.title, code, fields[14], reference.highestMappedCodePoint);
    }
    return reference;
}

} // namespace

const UnicodeReference& GetUnicodeReference()
{
    // A function-local static, so the file is read at most once, even with concurrent first calls;
    // a failed read is kept as well and shows through error.
    static const UnicodeReference reference = ReadReference(UNICODE_DATA_FILE);
    return reference;
}

} // namespace unicode_tests
