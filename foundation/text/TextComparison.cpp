/*
 * Compares and hashes text runs by code point. CompareTexts sends two plain runs to
 * ComparePlainRuns, which fixes the unit types of both sides at compile time and reads units
 * directly. Any other pair goes to CompareThroughCursors, which decodes both sides one code point
 * at a time. Both routes apply the same rules for count, prefix and fold. HashText likewise hashes
 * plain units directly and decodes other runs into UTF-32 batches first.
 */
#include "foundation/text/TextComparison.h"

#include "foundation/text/CaseFolding.h"
#include "foundation/text/CharCursor.h"
#include "foundation/text/PlainHash.h"

#include <type_traits>

namespace vemo {

namespace {

// The fold of an ASCII code point while the tables are built: A-Z to a-z.
inline unsigned int FoldAscii(unsigned int c)
{
    // Below 'A', c - 'A' wraps to a large unsigned value, so only 'A' to 'Z' add 1 << 5 = 32: 'C'
    // (0x43) gives 0x63 'c', while 'a' and '@' stay unchanged.
    return c + ((c - 'A' < 26u) << 5);
}

// The result of two code points that differ (or whose folds differ).
int OrderOf(unsigned int selfCodePoint, unsigned int textCodePoint)
{
    // Called only for unequal values, so the result is never 0.
    return selfCodePoint < textCodePoint ? -1 : 1;
}

// The first index below n at which the two plain runs differ (after folding
// when Fold is set); n when they agree up to n.
template <class TextUnit, class SelfUnit, bool Fold>
int FirstDifference(const unsigned char* text, const unsigned char* self, int n)
{
    int i = 0;
    // The memcmp skip applies only to exact comparison of equal unit sizes, where equal bytes mean
    // equal code points.
    if constexpr (!Fold && std::is_same<TextUnit, SelfUnit>::value) {
        // Equal blocks go through memcmp; only a differing block is walked.
        constexpr int kBlock = 64;
        constexpr std::size_t kBlockBytes = kBlock * sizeof(TextUnit);
        while (n - i >= kBlock && std::memcmp(text + i * sizeof(TextUnit), self + i * sizeof(TextUnit),
                                              kBlockBytes) == 0)
            i += kBlock;
    }
    for (; i < n; ++i) {
        const unsigned int a = UnitAt<TextUnit>(text, i);
        const unsigned int b = UnitAt<SelfUnit>(self, i);
        if (a == b)
            continue;
        if (!Fold)
            return i;
        // When both are below 0x80 the ASCII fold decides, without calling FoldCase.
        if ((a | b) < 0x80) {
            if (FoldAscii(a) != FoldAscii(b))
                return i;
        } else if (FoldCase(a) != FoldCase(b)) {
            return i;
        }
    }
    return n;
}

template <class TextUnit, class SelfUnit, bool Fold>
int ComparePlain(const TextRun& text, const TextRun& self, int count, bool prefix)
{
    const int textLength = text.charCount;
    const int selfLength = self.charCount;
    // limit is how many of the text's code points take part: count, capped at the text's length;
    // -1 means all of them.
    const int limit = count == -1 || count > textLength ? textLength : count;
    const int common = limit < selfLength ? limit : selfLength;
    const int i = FirstDifference<TextUnit, SelfUnit, Fold>(text.data, self.data, common);
    // A difference inside the common part decides the order from the two units there, folded when
    // Fold is set.
    if (i < common) {
        unsigned int a = UnitAt<TextUnit>(text.data, i);
        unsigned int b = UnitAt<SelfUnit>(self.data, i);
        if (Fold) {
            a = FoldCaseFast(a);
            b = FoldCaseFast(b);
        }
        return OrderOf(b, a);
    }
    // self ran out before limit code points, so the shorter self sorts first.
    if (common < limit)
        return -1;
    // Exactly count code points agreed, so whatever follows on either side does not matter.
    // Example: text "abc", self "abx", count 2 gives limit 2, common 2, no difference, so 0.
    if (limit == count)
        return 0;
    if (prefix)
        return 0;
    // The whole text matched; self sorts after it only when it is longer. Example: text "ab", self
    // "abc", count -1 gives limit 2 and common 2, and 3 > 2 gives 1.
    return selfLength > textLength ? 1 : 0;
}

template <bool Fold>
int ComparePlainRuns(const TextRun& text, const TextRun& self, int count, bool prefix)
{
    // The nested dispatch instantiates ComparePlain for all nine pairs of unit sizes.
    return WithUnitType(text.unitSize, [&](auto textTag) {
        return WithUnitType(self.unitSize, [&](auto selfTag) {
            using TextUnit = typename decltype(textTag)::Type;
            using SelfUnit = typename decltype(selfTag)::Type;
            return ComparePlain<TextUnit, SelfUnit, Fold>(text, self, count, prefix);
        });
    });
}

int CompareThroughCursors(const TextRun& text, const TextRun& self, int count, bool prefix, bool fold)
{
    CCharCursor textCursor(text.Encoded(), CCharCursor::kForward);
    CCharCursor selfCursor(self.Encoded(), CCharCursor::kForward);
    unsigned int a = 0;
    unsigned int b = 0;
    int i = 0;
    for (; count == -1 || i < count; ++i) {
        if (!textCursor.Next(a))
            break;
        // self ended while the text still had a code point, so self sorts first, as on the plain
        // route.
        if (!selfCursor.Next(b))
            return -1;
        if (a != b) {
            if (!fold)
                return OrderOf(b, a);
            a = FoldCase(a);
            b = FoldCase(b);
            if (a != b)
                return OrderOf(b, a);
        }
    }
    if (count != -1 && i == count)
        return 0;
    if (prefix)
        return 0;
    // The text ended first. With prefix set, any rest of self is ignored; otherwise one more code
    // point in self makes self sort after.
    return selfCursor.Next(b) ? 1 : 0;
}

} // namespace

int CompareTexts(const TextRun& text, const TextRun& self, int count, bool prefix, bool fold)
{
    // Without tables every code point is its own fold.
    fold = fold && g_characterTables->GetLimit() > 0;
    // Units can stand for code points only when both runs are plain; if either side is not plain,
    // both go through cursors.
    if (text.IsPlain() && self.IsPlain()) {
        return fold ? ComparePlainRuns<true>(text, self, count, prefix)
                    : ComparePlainRuns<false>(text, self, count, prefix);
    }
    return CompareThroughCursors(text, self, count, prefix, fold);
}

int HashText(const TextRun& run)
{
    std::uint32_t h = 0;
    if (run.IsPlain()) {
        h = WithUnitType(run.unitSize, [&](auto tag) {
            return HashPlainUnits<typename decltype(tag)::Type>(0, run.data, static_cast<std::size_t>(run.charCount));
        });
        // Masking to 31 bits keeps the int result non-negative.
        return static_cast<int>(h & 0x7fffffff);
    }
    // Decoded in batches, each hashed as plain UTF-32 units.
    const EncodedText text = run.Encoded();
    // Decoding 512 code points at a time bounds the stack use for any length; h carries over
    // between batches, so they chain into one hash.
    constexpr int kBatch = 512;
    unsigned int codePoints[kBatch];
    int remaining = run.charCount;
    int offset = 0;
    while (remaining != 0) {
        // With a charCount of -1, each batch asks for a full 512, and the loop ends only when
        // nothing more decodes.
        const int wanted = remaining == -1 || remaining > kBatch ? kBatch : remaining;
        int count = 0;
        offset = text.encoding->DecodeForward(codePoints, wanted, count, text.data, text.byteLength, offset, nullptr);
        // Nothing was decoded, so the data has ended.
        if (count == 0)
            break;
        h = HashPlainUnits<std::uint32_t>(h, reinterpret_cast<const unsigned char*>(codePoints),
                                          static_cast<std::size_t>(count));
        if (remaining != -1)
            remaining -= count;
    }
    return static_cast<int>(h & 0x7fffffff);
}

} // namespace vemo
