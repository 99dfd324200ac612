// Growing and shrinking chunks in place through nested chunk streams: every
// enclosing size and every later sibling must follow, and the file must read
// right from scratch afterwards.
#include "langres/chf/ChunkFile.h"
#include "tests/langres/chf/ChunkTree.h"
#include "tests/support/TempFolder.h"
#include "tests/support/chf/ChunkTestStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Three top-level chunks; the middle one nests a leaf, a two-chunk nest and a leaf, so edits can
// be made one, two and three levels deep. The path {1, 1, 0} reaches "deep", and {2} reaches
// "end.".
std::vector<ChunkNode> SampleTree()
{
    return {ChunkNode::Leaf("head", "0123456789"),
            ChunkNode::Nest("outr", {ChunkNode::Leaf("leaf", "abcdefghij"),
                                     ChunkNode::Nest("innr", {ChunkNode::Leaf("deep", "KLMNOPQRST"),
                                                              ChunkNode::Leaf("last", "uv")}),
                                     ChunkNode::Leaf("tail", "wxyz")}),
            ChunkNode::Leaf("end.", "!")};
}

// The iterators along a path, and a stream on the chunk it ends at.
struct OpenPath {
    // Every iterator from the root down to the parent of the chunk the path ends at, with the file
    // itself first. They are kept so the test can step that parent later through iterators.back().
    std::vector<chf::TRef<chf::CChunkIterator>> iterators;
    chf::TRef<chf::CChunkStream> chunk;
};

// Starts over and calls Next index + 1 times, so index 0 takes one call and lands on the first
// chunk.
void MoveTo(chf::CChunkIterator& iterator, int index)
{
    iterator.Reset();
    for (int i = 0; i <= index; ++i)
        ASSERT_TRUE(iterator.Next()) << "chunk " << index;
}

// For each index but the last, moves to that chunk and opens an iterator on its nested sequence,
// then opens a stream on the chunk the last index names. For {1, 1, 0} that is root to "outr",
// "outr" to "innr", then a stream on "deep".
OpenPath Open(chf::TRef<chf::CChunkFile> root, const std::vector<int>& path)
{
    OpenPath open;
    open.iterators.push_back(root);
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        MoveTo(*open.iterators.back(), path[i]);
        open.iterators.push_back(open.iterators.back()->OpenSubIterator());
    }
    MoveTo(*open.iterators.back(), path.back());
    open.chunk = open.iterators.back()->OpenChunkStream();
    return open;
}

enum class Edit { Write, Insert, Remove };

struct EditCase {
    const char* name;
    std::vector<int> path;
    Edit edit;
    // Offset inside the chunk's payload where the edit starts.
    uint64_t position;
    std::string bytes; // written (Write, Insert) or the count removed (Remove: its size)
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

// Applies the edit to the plain string that serializes to the expected file. Write overwrites and
// extends: "0123456789" with "growing" at 8 becomes "01234567growing", size 15. The resize pads
// with zero bytes first, so a write starting past the end cannot make replace throw. Remove erases
// bytes.size() bytes, so a count of 4 at 3 turns "0123456789" into "012789".
void ApplyToModel(std::string& data, const EditCase& c)
{
    const size_t position = static_cast<size_t>(c.position);
    switch (c.edit) {
    case Edit::Write:
        if (data.size() < position + c.bytes.size())
            data.resize(position + c.bytes.size());
        data.replace(position, c.bytes.size(), c.bytes);
        break;
    case Edit::Insert:
        data.insert(position, c.bytes);
        break;
    case Edit::Remove:
        data.erase(position, c.bytes.size());
        break;
    }
}

// The same edit as ApplyToModel, made through the library's chunk stream.
void ApplyToChunk(chf::CChunkStream& chunk, const EditCase& c)
{
    chunk.SetPosition(c.position);
    switch (c.edit) {
    case Edit::Write:
        chunk.Write(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        break;
    case Edit::Insert:
        chunk.InsertSpace(c.bytes.size());
        // The position is set again so the bytes land at the start of the opened space, whatever
        // position InsertSpace leaves behind.
        chunk.SetPosition(c.position);
        chunk.Write(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        break;
    case Edit::Remove:
        // Only the count matters here; the content of bytes is never read.
        chunk.RemoveSpace(c.bytes.size());
        break;
    }
}

class ChunkEdits : public testing::TestWithParam<EditCase> {};

// Edits one chunk while streams on a later sibling and on the last chunk of
// the file stay open, then checks what those streams see, what the parent
// iterator finds next, and the file's bytes once everything is closed.
TEST_P(ChunkEdits, KeepEveryEnclosingSizeAndLaterChunkRight)
{
    const EditCase& c = GetParam();
    std::vector<ChunkNode> expected = SampleTree();
    const std::string original = ChunkFileBytes("TESTFILE", SerializeSequence(expected));
    // The expected file is the original tree with only the edited node's payload changed and then
    // serialized again. Every enclosing size in wanted therefore comes from the serializer, not
    // from the library.
    ApplyToModel(NodeAt(expected, c.path).data, c);
    const std::string wanted = ChunkFileBytes("TESTFILE", SerializeSequence(expected));

    auto base = CMemoryChunkStream::Create(original);
    {
        auto root = chf::CChunkFile::Open(base.Get());
        // Opened before the edit, so this stream must follow a move it did not make. Its chunk
        // "end." carries the one-byte payload "!", which is the last byte of the file.
        auto lastOpen = Open(root, {2});
        OpenPath edited = Open(root, c.path);
        ApplyToChunk(*edited.chunk, c);

        EXPECT_EQ(edited.chunk->GetSize(), NodeAt(expected, c.path).data.size());
        EXPECT_EQ(ReadAll(*lastOpen.chunk), "!") << "a later chunk that was open moved with the edit";
        EXPECT_EQ(lastOpen.chunk->GetStart(), wanted.size() - 1);
        // The root's size leaves out the 16-byte file header: the signature and its size field.
        EXPECT_EQ(root->GetSize(), wanted.size() - 16);
        // The parent walks on past the edited chunk by its live size.
        chf::CChunkIterator& parent = *edited.iterators.back();
        const size_t index = static_cast<size_t>(c.path.back());
        const std::vector<int> parentPath(c.path.begin(), c.path.end() - 1);
        const std::vector<ChunkNode>& siblings =
            parentPath.empty() ? expected : NodeAt(expected, parentPath).children;
        // Checked only when the edited chunk has a later sibling; a last child has none.
        if (index + 1 < siblings.size()) {
            ASSERT_TRUE(parent.Next());
            EXPECT_EQ(parent.GetId(), IdOf(siblings[index + 1].id));
            // A nested sibling's stream reads its whole serialized child sequence.
            EXPECT_EQ(ReadAll(*parent.OpenChunkStream()), siblings[index + 1].nested
                                                               ? SerializeSequence(siblings[index + 1].children)
                                                               : siblings[index + 1].data);
        }
    }
    // Once every stream and iterator has been released at the end of the block, the base must hold
    // the wanted bytes, including the sizes written back into the headers.
    EXPECT_EQ(base->Bytes(), wanted);
}

// The cases cover overwrites inside a chunk, writes that grow past its end, and inserts and
// removes at one to three levels. InsertAtNestedEnd inserts at 4, the end of "tail"'s four bytes.
// RemoveTwoLevelsDown removes all ten bytes of "deep", leaving it empty.
INSTANTIATE_TEST_SUITE_P(
    Edits, ChunkEdits,
    testing::Values(
        EditCase{"WriteWithinTopLevel", {0}, Edit::Write, 2, "xx"},
        EditCase{"GrowTopLevel", {0}, Edit::Write, 8, "growing"},
        EditCase{"GrowInsideParent", {1, 0}, Edit::Write, 6, "12345678"},
        EditCase{"GrowTwoLevelsDown", {1, 1, 0}, Edit::Write, 10, "appended"},
        EditCase{"GrowLastOfNested", {1, 1, 1}, Edit::Write, 2, "more"},
        EditCase{"InsertTopLevel", {0}, Edit::Insert, 0, "front"},
        EditCase{"InsertTwoLevelsDown", {1, 1, 0}, Edit::Insert, 5, "middle"},
        EditCase{"InsertAtNestedEnd", {1, 2}, Edit::Insert, 4, "++"},
        EditCase{"RemoveTopLevel", {0}, Edit::Remove, 3, "abcd"},
        EditCase{"RemoveTwoLevelsDown", {1, 1, 0}, Edit::Remove, 0, "KLMNOPQRST"},
        EditCase{"RemoveInsideParent", {1, 0}, Edit::Remove, 9, "j"}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(ChunkEdits, GrowingAChunkInsideAParentMovesLaterSiblingsAndRewritesBothSizes)
{
    // A 10-byte chunk inside a 30-byte parent (10 + 12 + 8), followed by a sibling.
    const std::string parentPayload = ChunkBytes("kid1", "0123456789") + ChunkBytes("kid2", "abcdefgh");
    // Each child is a 12-byte header (4-byte id, 8-byte size) plus its payload: 22 + 20 = 42.
    ASSERT_EQ(parentPayload.size(), 42u);
    // Layout: the file header occupies 0 to 15, with its size at 8. "prnt" starts at 16, with its
    // size at 20 and its payload from 28. "kid1" starts at 28, with its size at 32 and its payload
    // from 40.
    const std::string bytes = ChunkFileBytes("TESTFILE", ChunkBytes("prnt", parentPayload) + ChunkBytes("next", "N"));
    auto base = CMemoryChunkStream::Create(bytes);
    auto root = chf::CChunkFile::Open(base.Get());
    ASSERT_TRUE(root->Next());
    auto parent = root->OpenSubIterator();
    ASSERT_TRUE(parent->Next());
    auto kid = parent->OpenChunkStream();
    kid->SetPosition(6);
    // Eight bytes written at 6 into a 10-byte chunk end at 14. kid1 grows by 4, so its parent
    // grows from 42 to 46.
    kid->Write("ABCDEFGH", 8);
    EXPECT_EQ(kid->GetSize(), 14u);
    EXPECT_EQ(parent->GetSize(), 46u);
    // The headers still hold the old sizes until the streams are closed.
    EXPECT_EQ(base->Bytes().substr(20, 8), U64Bytes(42));
    EXPECT_EQ(base->Bytes().substr(32, 8), U64Bytes(10));
    // The parent skips kid1 by its live size of 14, not the stale 10 in the header, and lands on
    // kid2.
    ASSERT_TRUE(parent->Next()) << "skips by the grown size";
    EXPECT_EQ(parent->GetId(), chf::MakeChunkId("kid2"));
    // Each size reaches the base only when its own stream or iterator is released: kid1's first,
    // then the parent's, then the root's.
    kid.Reset();
    EXPECT_EQ(base->Bytes().substr(32, 8), U64Bytes(14));
    parent.Reset();
    EXPECT_EQ(base->Bytes().substr(20, 8), U64Bytes(46));
    root.Reset();
    EXPECT_EQ(base->Bytes().substr(8, 8), U64Bytes(bytes.size() + 4 - 16));
    // kid1's payload at 40 keeps "012345" and then holds the eight written bytes.
    EXPECT_EQ(base->Bytes().substr(40, 14), "012345ABCDEFGH");
}

TEST(ChunkEdits, ARemovedChunkWritesNothingBackWhenClosed)
{
    const std::string bytes =
        ChunkFileBytes("TESTFILE", ChunkBytes("gone", "0123") + ChunkBytes("stay", "abcdefgh"));
    auto base = CMemoryChunkStream::Create(bytes);
    {
        auto root = chf::CChunkFile::Open(base.Get());
        ASSERT_TRUE(root->Next());
        auto gone = root->OpenChunkStream();
        gone->Write("0123456", 7); // grown, so it would write a size back
        ASSERT_TRUE(root->Next());
        auto stay = root->OpenChunkStream();
        // Remove the whole first chunk (header and its grown payload) through the root.
        root->SetPosition(0);
        // Removes the 12-byte header plus the 7-byte grown payload. stay's payload then starts at
        // 28: the 16-byte file header plus stay's own 12-byte header.
        root->RemoveSpace(12 + 7);
        EXPECT_EQ(stay->GetStart(), 16u + 12u);
        EXPECT_EQ(ReadAll(*stay), "abcdefgh");
        // A fresh walk from the start finds stay first, so the removal changed what the root
        // iterates.
        root->Reset();
        ASSERT_TRUE(root->Next());
        EXPECT_EQ(root->GetId(), chf::MakeChunkId("stay"));
    }
    // The gone stream is released after its bytes were removed. The file must still hold only
    // stay, so no grown size was written over bytes that now belong to stay.
    EXPECT_EQ(base->Bytes(), ChunkFileBytes("TESTFILE", ChunkBytes("stay", "abcdefgh")));
}

TEST(ChunkEdits, WorkOnARealFile)
{
    TempFolder folder;
    const std::wstring path = folder / L"edit.chf";
    std::vector<ChunkNode> expected = SampleTree();
    ASSERT_TRUE(WriteFileBytes(path, ChunkFileBytes("TESTFILE", SerializeSequence(expected))));
    // Large enough that the moves take several blocks of the move buffer.
    const std::string grown(150000, 'g');
    {
        auto file = CFileChunkStream::Open(path);
        auto root = chf::CChunkFile::Open(file.Get());
        OpenPath open = Open(root, {1, 1, 0});
        open.chunk->SetPosition(3);
        // Opens 150000 bytes at offset 3 of "deep" and fills them. The expected payload is "KLM",
        // then the g bytes, then "NOPQRST".
        open.chunk->InsertSpace(grown.size());
        open.chunk->Write(grown.data(), static_cast<int32_t>(grown.size()));
    }
    NodeAt(expected, {1, 1, 0}).data.insert(3, grown);
    EXPECT_EQ(ReadFileBytes(path), ChunkFileBytes("TESTFILE", SerializeSequence(expected)));
    {
        auto file = CFileChunkStream::Open(path);
        auto root = chf::CChunkFile::Open(file.Get());
        OpenPath open = Open(root, {1, 1, 0});
        open.chunk->SetPosition(3);
        // Removing the same span at the same offset must give back the SampleTree file byte for
        // byte.
        open.chunk->RemoveSpace(grown.size());
    }
    EXPECT_EQ(ReadFileBytes(path), ChunkFileBytes("TESTFILE", SerializeSequence(SampleTree())));
}

} // namespace
