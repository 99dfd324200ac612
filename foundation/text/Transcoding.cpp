/*
 * Converts an encoded text into another encoding, storing the bytes plus a zero terminator in a
 * TranscodedText. For each source and target pair in kDirectPaths, TranscodePass is instantiated
 * with that pair's walker and target, so code points are decoded and encoded inline and BulkRun
 * copies ASCII or Latin-1 stretches in blocks. The same pass either only sums sizes or also
 * writes. TranscodeDirectly writes short texts once into stack scratch and measures longer ones
 * first. Other pairs, and direct results too long for an int, go through TranscodeGenerally, which
 * walks a character cursor twice using the target's EncodedSize and Encode.
 */
#include "foundation/text/Transcoding.h"

#include "foundation/text/CharCursor.h"
#include "foundation/text/KnownDecoders.h"

#include <climits>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vemo {

namespace {

// Targets: Size (code point) is the target's EncodedSize, 0 when it cannot
// hold the code point; Put (code point, size, out) writes it as Encode does.
struct Utf8Target
{
    static int Size(unsigned int codePoint) { return Utf8EncodedSize(codePoint); }
    static void Put(unsigned int codePoint, int size, unsigned char* out) { Utf8Put(codePoint, size, out); }
};

struct Utf16Target
{
    static int Size(unsigned int codePoint) { return Utf16EncodedSize(codePoint); }
    static void Put(unsigned int codePoint, int size, unsigned char* out) { Utf16Put(codePoint, size, out); }
};

struct Utf32Target
{
    static int Size(unsigned int) { return 4; }
    // Stores the code point as one 32-bit unit in the machine's byte order; memcpy lets out sit at
    // any alignment.
    static void Put(unsigned int codePoint, int, unsigned char* out)
    {
        const std::uint32_t unit = codePoint;
        std::memcpy(out, &unit, sizeof(unit));
    }
};

struct Latin1Target
{
    static int Size(unsigned int) { return 1; }
    // Every code point takes one byte, so none is left out: those at 0x100 or above are written as
    // '?'.
    static void Put(unsigned int codePoint, int, unsigned char* out)
    {
        *out = static_cast<unsigned char>(codePoint < 0x100 ? codePoint : '?');
    }
};

// Where a pass puts its bytes: the counting pass only sums their sizes, the
// writing pass stores them into a buffer of exactly that size.
template <bool kWrite>
struct Output
{
    unsigned char* bytes;
    int capacity;
    // 64-bit so that the counting pass over a long text can pass INT_MAX without wrapping, which
    // TranscodeDirectly then detects and refuses.
    long long written;

    // Whether n more bytes may be stored at once: always when counting.
    bool HasRoom(int n) const { return !kWrite || capacity - written >= n; }
    unsigned char* At() const { return bytes + written; }
};

// Runs of code points that pass from source to target unit for unit, copied
// in bulk; pairs without such a run copy nothing. Copy advances index, the
// output and count past the run.
template <class Walker, class Target>
struct BulkRun
{
    // The general case leaves index, output and count untouched, so TranscodePass goes straight to
    // decoding one code point.
    template <bool kWrite>
    static void Copy(const unsigned char*, int&, int, Output<kWrite>&, int&)
    {
    }
};

// ASCII bytes widen to UTF-16 units.
template <>
struct BulkRun<Utf8Walker, Utf16Target>
{
    template <bool kWrite>
    static void Copy(const unsigned char* data, int& index, int size, Output<kWrite>& out, int& count)
    {
        // Nothing to copy at the end or when the next byte needs real decoding; TranscodePass then
        // decodes that one code point.
        if (index >= size || data[index] >= 0x80)
            return;
        int position = index;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        // Sixteen source bytes widen to 32 output bytes, so a block is taken only with that much
        // room.
        while (size - position >= 16 && out.HasRoom(32)) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + position));
            if constexpr (kWrite) {
                // All 16 bytes are widened and stored even when some are not ASCII; written then
                // advances only past the ASCII prefix, so the extra units are overwritten by what
                // follows.
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out.At()), _mm_unpacklo_epi8(bytes, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out.At() + 16), _mm_unpackhi_epi8(bytes, zero));
            }
            const int nonAscii = _mm_movemask_epi8(bytes);
            // run is the length of the ASCII prefix: if only byte 5 has its high bit, nonAscii is
            // 0x20, ctz gives 5, and 5 bytes become 10 output bytes before the loop stops.
            const int run = nonAscii == 0 ? 16 : __builtin_ctz(static_cast<unsigned int>(nonAscii));
            position += run;
            out.written += 2 * run;
            if (run < 16)
                break;
        }
#endif
        for (; position < size && data[position] < 0x80; ++position, out.written += 2) {
            if constexpr (kWrite)
                Utf16PutUnit(data[position], out.At());
        }
        // Each ASCII byte is one code point, so count grows by the bytes consumed.
        count += position - index;
        index = position;
    }
};

// UTF-16 units below 0x80 narrow to ASCII bytes.
template <>
struct BulkRun<Utf16Walker, Utf8Target>
{
    template <bool kWrite>
    static void Copy(const unsigned char* data, int& index, int size, Output<kWrite>& out, int& count)
    {
        // A whole unit below 0x80 is needed to start; otherwise TranscodePass decodes.
        if (size - index < 2 || Utf16UnitAt(data, index) >= 0x80)
            return;
        int position = index;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i highBits = _mm_set1_epi16(static_cast<short>(0xFF80));
        while (size - position >= 16 && out.HasRoom(8)) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + position));
            if constexpr (kWrite)
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out.At()), _mm_packus_epi16(units, zero));
            // A unit is ASCII when masking it with 0xFF80 leaves zero; cmpeq marks such lanes with
            // 0xFFFF, giving two mask bits per unit.
            const unsigned int ascii = static_cast<unsigned int>(
                _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, highBits), zero)));
            // Example: units 0 to 2 ASCII and unit 3 not, so bits 0 to 5 are set, ~ascii has its
            // lowest set bit at 6, and run is 6 / 2 = 3 units.
            const int run = ascii == 0xFFFF ? 8 : __builtin_ctz(~ascii) / 2;
            position += 2 * run;
            out.written += run;
            if (run < 8)
                break;
        }
#endif
        // Scalar tail: stops at the first unit of 0x80 or more, or when fewer than 2 bytes remain.
        for (; size - position >= 2; position += 2, ++out.written) {
            const unsigned int unit = Utf16UnitAt(data, position);
            if (unit >= 0x80)
                break;
            if constexpr (kWrite)
                *out.At() = static_cast<unsigned char>(unit);
        }
        count += (position - index) / 2;
        index = position;
    }
};

// Every Latin-1 byte widens to a UTF-16 unit.
template <>
struct BulkRun<Latin1Walker, Utf16Target>
{
    template <bool kWrite>
    static void Copy(const unsigned char* data, int& index, int size, Output<kWrite>& out, int& count)
    {
        // Every Latin-1 byte is one code point below 0x100, so the whole rest of the text is one
        // run and TranscodePass returns right after this call; the writing branch checks no room,
        // taking the output as sized for two bytes per source byte.
        const int run = size - index;
        if constexpr (kWrite) {
            int position = index;
            unsigned char* at = out.At();
#if defined(__SSE2__)
            const __m128i zero = _mm_setzero_si128();
            for (; size - position >= 16; position += 16, at += 32) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + position));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_unpacklo_epi8(bytes, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 16), _mm_unpackhi_epi8(bytes, zero));
            }
#endif
            for (; position < size; ++position, at += 2)
                Utf16PutUnit(data[position], at);
        }
        out.written += 2LL * run;
        count += run;
        index = size;
    }
};

// One pass over the text: counts, or writes, the code points the target
// holds; the code points written.
template <class Walker, class Target, bool kWrite>
int TranscodePass(const unsigned char* data, int size, Output<kWrite>& out)
{
    // Alternates a bulk copy with one decode until index reaches size; index only moves forward,
    // by the bulk run, by Decode's next position or by SkipInvalid.
    int count = 0;
    int index = 0;
    for (;;) {
        BulkRun<Walker, Target>::Copy(data, index, size, out, count);
        if (index >= size)
            return count;
        unsigned int codePoint = 0;
        const int next = Walker::Decode(codePoint, data, size, index);
        // For invalid input SkipInvalid gives the position to resume at; the skipped bytes produce
        // no output and no count.
        if (next == -1) {
            index = Walker::SkipInvalid(index, size);
            continue;
        }
        index = next;
        // A size of 0 means the target cannot hold the code point; it is dropped and not counted.
        const int length = Target::Size(codePoint);
        if (length > 0) {
            if constexpr (kWrite)
                Target::Put(codePoint, length, out.At());
            out.written += length;
            ++count;
        }
    }
}

// One row per source and target encoding id pair: the measure and write functions instantiated for
// that pair, the target's terminator size and its worst-case growth.
struct DirectPath
{
    unsigned int sourceId;
    unsigned int targetId;
    long long (*measure)(const unsigned char* data, int size);
    // The bytes written; their code points in charCount.
    int (*write)(const unsigned char* data, int size, unsigned char* out, int capacity, int& charCount);
    int terminatorSize;
    // The most bytes the target needs for one source byte, in halves.
    int halvesPerSourceByte;
};

template <class Walker, class Target>
long long MeasureWith(const unsigned char* data, int size)
{
    Output<false> out{ nullptr, 0, 0 };
    TranscodePass<Walker, Target>(data, size, out);
    return out.written;
}

template <class Walker, class Target>
int WriteWith(const unsigned char* data, int size, unsigned char* bytes, int capacity, int& charCount)
{
    Output<true> out{ bytes, capacity, 0 };
    charCount = TranscodePass<Walker, Target>(data, size, out);
    return static_cast<int>(out.written);
}

template <class Walker, class Target, int kTerminatorSize, int kHalvesPerSourceByte>
constexpr DirectPath PathOf(unsigned int sourceId, unsigned int targetId)
{
    return DirectPath{ sourceId, targetId, &MeasureWith<Walker, Target>, &WriteWith<Walker, Target>,
                       kTerminatorSize, kHalvesPerSourceByte };
}

// The template arguments are terminator bytes and growth in halves: UTF-16 to UTF-8 uses 3 because
// a two-byte unit up to 0xFFFF becomes at most three UTF-8 bytes, and Latin-1 to UTF-8 uses 4
// because a byte at 0x80 or above becomes two.
const DirectPath kDirectPaths[] = {
    PathOf<Utf8Walker, Utf16Target, 2, 4>(kUTF8EncodingId, kUTF16EncodingId),
    PathOf<Utf16Walker, Utf8Target, 1, 3>(kUTF16EncodingId, kUTF8EncodingId),
    PathOf<Latin1Walker, Utf16Target, 2, 4>(kLatin1EncodingId, kUTF16EncodingId),
    PathOf<Utf32Walker, Utf16Target, 2, 2>(kUTF32EncodingId, kUTF16EncodingId),
    PathOf<Utf16Walker, Utf16Target, 2, 2>(kUTF16EncodingId, kUTF16EncodingId),
    PathOf<Utf8Walker, Utf8Target, 1, 2>(kUTF8EncodingId, kUTF8EncodingId),
    PathOf<Latin1Walker, Utf8Target, 1, 4>(kLatin1EncodingId, kUTF8EncodingId),
    PathOf<Utf32Walker, Utf8Target, 1, 2>(kUTF32EncodingId, kUTF8EncodingId),
    PathOf<Utf8Walker, Utf32Target, 4, 8>(kUTF8EncodingId, kUTF32EncodingId),
    PathOf<Utf16Walker, Utf32Target, 4, 4>(kUTF16EncodingId, kUTF32EncodingId),
    PathOf<Latin1Walker, Utf32Target, 4, 8>(kLatin1EncodingId, kUTF32EncodingId),
    PathOf<Utf32Walker, Utf32Target, 4, 2>(kUTF32EncodingId, kUTF32EncodingId),
    PathOf<Utf8Walker, Latin1Target, 1, 2>(kUTF8EncodingId, kLatin1EncodingId),
    PathOf<Utf16Walker, Latin1Target, 1, 1>(kUTF16EncodingId, kLatin1EncodingId),
    PathOf<Latin1Walker, Latin1Target, 1, 2>(kLatin1EncodingId, kLatin1EncodingId),
    PathOf<Utf32Walker, Latin1Target, 1, 1>(kUTF32EncodingId, kLatin1EncodingId),
};

// Texts whose longest possible result fits this room are written in one pass.
constexpr int kScratchSize = 4096;

// Linear search; the first row matching both ids wins, and nullptr sends Transcode to the general
// path.
const DirectPath* FindDirectPath(unsigned int sourceId, unsigned int targetId)
{
    for (const DirectPath& path : kDirectPaths) {
        if (path.sourceId == sourceId && path.targetId == targetId)
            return &path;
    }
    return nullptr;
}

} // namespace

bool TranscodeDirectly(const EncodedText& source, unsigned int targetId, TranscodedText& result)
{
    const DirectPath* path = FindDirectPath(source.encoding->GetId(), targetId);
    if (path == nullptr)
        return false;
    // A short text is written once into scratch room and copied; a longer
    // one is measured first, so that its result gets exactly its own size (a
    // larger block costs more than the measuring pass).
    unsigned char scratch[kScratchSize];
    // Compared in halves to avoid fractions: 2048 UTF-8 bytes bound for UTF-16 give 2048 * 4 =
    // 8192 = 2 * 4096, so at most 4096 bytes result and the scratch suffices; 2049 bytes are
    // measured first.
    const bool fitsScratch = static_cast<long long>(source.byteLength) * path->halvesPerSourceByte <= 2 * kScratchSize;
    int charCount = 0;
    const long long byteLength = fitsScratch
        ? path->write(source.data, source.byteLength, scratch, kScratchSize, charCount)
        : path->measure(source.data, source.byteLength);
    // The terminator is added to an int size below, so a larger result is refused before result is
    // touched, and Transcode falls back.
    if (byteLength > INT_MAX - path->terminatorSize)
        return false;
    const int size = static_cast<int>(byteLength);
    result.buffer.Resize(size + path->terminatorSize);
    if (fitsScratch)
        std::memcpy(result.buffer.Get(), scratch, static_cast<std::size_t>(size));
    else
        path->write(source.data, source.byteLength, result.buffer.Get(), size, charCount);
    std::memset(result.buffer.Get() + size, 0, static_cast<std::size_t>(path->terminatorSize));
    result.byteLength = size;
    result.charCount = charCount;
    return true;
}

// The first pass sums EncodedSize over all code points, skipping those reported as 0; the second
// encodes into a buffer of exactly that sum.
void TranscodeGenerally(const EncodedText& source, ICharEncoding& target, TranscodedText& result)
{
    CCharCursor cursor(source, CCharCursor::kForward);
    int byteLength = 0;
    unsigned int codePoint = 0;
    while (cursor.Next(codePoint)) {
        const int size = target.EncodedSize(codePoint);
        if (size > 0)
            byteLength += size;
    }
    const int terminatorSize = target.EncodedSize(0);
    result.buffer.Resize(byteLength + terminatorSize);
    // The first loop left the cursor at the end, so it returns to the start.
    cursor.MoveTo(kStartPosition);
    int written = 0;
    int charCount = 0;
    while (cursor.Next(codePoint)) {
        const int next = target.Encode(codePoint, result.buffer.Get(), byteLength, written);
        // Encode returns its index unchanged when it writes nothing, so only code points that
        // produced bytes are counted.
        if (next != written) {
            written = next;
            ++charCount;
        }
    }
    // The limit written + terminatorSize leaves room for exactly the terminator after the last
    // byte.
    target.Encode(0, result.buffer.Get(), written + terminatorSize, written);
    result.byteLength = written;
    result.charCount = charCount;
}

// A false from the direct path leaves result as the caller passed it for the general path.
void Transcode(const EncodedText& source, ICharEncoding& target, TranscodedText& result)
{
    if (!TranscodeDirectly(source, target.GetId(), result))
        TranscodeGenerally(source, target, result);
}

} // namespace vemo
