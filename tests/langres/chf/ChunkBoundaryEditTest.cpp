// Edits right at a chunk's end, where the chunk's last byte, the next chunk's
// header and the end of the enclosing sequence meet. Such a change belongs to
// the chunk only when it is made through a stream on that chunk; every open
// stream and iterator must go on reading what the file holds, and the file
// must end up as the same edit made on plain bytes.
#include "langres/chf/ChunkFile.h"
#include "tests/langres/chf/ChunkTree.h"
#include "tests/support/chf/ChunkTestStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

std::string FileOf(const std::vector<ChunkNode>& tree)
{
    return ChunkFileBytes("TESTFILE", SerializeSequence(tree));
}

// What an iterator finds from its first chunk on: id letters and payload.
std::vector<std::string> WalkFromTheStart(chf::CChunkIterator& iterator)
{
    std::vector<std::string> chunks;
    iterator.Reset();
    while (iterator.Next()) {
        const uint32_t id = iterator.GetId();
        const std::string letters = {static_cast<char>(id), static_cast<char>(id >> 8), static_cast<char>(id >> 16),
                                     static_cast<char>(id >> 24)};
        chunks.push_back(letters + ":" + ReadAll(*iterator.OpenChunkStream()));
    }
    return chunks;
}

// The same, from the plain tree.
std::vector<std::string> Expected(const std::vector<ChunkNode>& sequence)
{
    std::vector<std::string> chunks;
    for (const ChunkNode& node : sequence)
        chunks.push_back(node.id + ":" + (node.nested ? SerializeSequence(node.children) : node.data));
    return chunks;
}

void AddThroughIterator(chf::CChunkIterator& iterator, uint64_t offset, const std::string& chunk)
{
    iterator.SetPosition(offset);
    iterator.InsertSpace(chunk.size());
    iterator.SetPosition(offset);
    iterator.Write(chunk.data(), static_cast<int32_t>(chunk.size()));
}

TEST(EditsAtAChunksEnd, AChunkAddedAtTheNextHeaderLeavesTheChunkBeforeItAlone)
{
    std::vector<ChunkNode> tree = {ChunkNode::Leaf("x...", "1234567"), ChunkNode::Leaf("y...", "yy")};
    auto base = CMemoryChunkStream::Create(FileOf(tree));
    const ChunkNode added = ChunkNode::Leaf("new!", "abcde");
    {
        auto root = chf::CChunkFile::Open(base.Get());
        ASSERT_TRUE(root->Next());
        auto x = root->OpenChunkStream();
        // Through the parent, at y's header: 17 bytes, a chunk of its own.
        AddThroughIterator(*root, 12 + 7, ChunkBytes(added.id, added.data));
        EXPECT_EQ(x->GetSize(), 7u);
        EXPECT_EQ(ReadAll(*x), "1234567");
        // The parent still stands on x and walks on into the new chunk.
        ASSERT_TRUE(root->Next());
        EXPECT_EQ(root->GetId(), chf::MakeChunkId("new!"));
        EXPECT_EQ(root->GetCurrentSize(), 5u);
        ASSERT_TRUE(root->Next());
        EXPECT_EQ(root->GetId(), chf::MakeChunkId("y..."));
    }
    tree.insert(tree.begin() + 1, added);
    EXPECT_EQ(base->Bytes(), FileOf(tree));
}

TEST(EditsAtAChunksEnd, RemovingTheChunkAfterANestedChunkLeavesItAndItsLastChildAlone)
{
    // LIST holds 140 bytes: 32 + 52 + 56.
    std::vector<ChunkNode> tree = {
        ChunkNode::Leaf("head", "h"),
        ChunkNode::Nest("LIST", {ChunkNode::Leaf("aaaa", std::string(20, 'a')), ChunkNode::Leaf("bbbb", std::string(40, 'b')),
                                 ChunkNode::Leaf("cccc", std::string(44, 'c'))}),
        ChunkNode::Leaf("next", "0123456789"), ChunkNode::Leaf("tail", "t")};
    ASSERT_EQ(SerializeSequence(tree[1].children).size(), 140u);
    auto base = CMemoryChunkStream::Create(FileOf(tree));
    {
        auto root = chf::CChunkFile::Open(base.Get());
        ASSERT_TRUE(root->Next());
        ASSERT_TRUE(root->Next());
        auto list = root->OpenSubIterator();
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(list->Next());
        auto last = list->OpenChunkStream();
        ASSERT_TRUE(root->Next());
        // Through the root, the whole of "next", which begins at LIST's end.
        root->SetPosition(13 + 12 + 140);
        root->RemoveSpace(12 + 10);
        EXPECT_EQ(list->GetSize(), 140u);
        EXPECT_EQ(last->GetSize(), 44u);
        EXPECT_EQ(ReadAll(*last), std::string(44, 'c'));
        EXPECT_FALSE(list->Next());
        EXPECT_EQ(WalkFromTheStart(*list), Expected(tree[1].children));
        ASSERT_TRUE(root->Next()) << "the chunk now at the removed one's place";
        EXPECT_EQ(root->GetId(), chf::MakeChunkId("tail"));
    }
    tree.erase(tree.begin() + 2);
    EXPECT_EQ(base->Bytes(), FileOf(tree));
}

struct AppendCase {
    const char* name;
    bool nested;     // appended inside LIST rather than at the top level
    bool writeAlone; // grown by the write rather than inserted first
};

void PrintTo(const AppendCase& c, std::ostream* os)
{
    *os << c.name;
}

class AppendingBehindTheLastChunk : public testing::TestWithParam<AppendCase> {};

// The iterator stands on its last chunk, with streams open on that chunk, on
// the sequence's chunk itself and on the chunk after it; a chunk is added
// through the iterator right behind the last one.
TEST_P(AppendingBehindTheLastChunk, GrowsOnlyTheSequenceAndIsWalkedInto)
{
    const AppendCase& c = GetParam();
    const std::vector<ChunkNode> inner = {ChunkNode::Leaf("aaaa", "AAAA"), ChunkNode::Leaf("last", "LLLLLL")};
    std::vector<ChunkNode> tree = c.nested ? std::vector<ChunkNode>{ChunkNode::Nest("LIST", inner), ChunkNode::Leaf("tail", "TT")}
                                           : inner;
    auto base = CMemoryChunkStream::Create(FileOf(tree));
    const ChunkNode added = ChunkNode::Leaf("new!", "0123456");
    const std::string addedBytes = ChunkBytes(added.id, added.data);
    {
        auto root = chf::CChunkFile::Open(base.Get());
        chf::TRef<chf::CChunkIterator> list = root;
        chf::TRef<chf::CChunkStream> sameList, tail;
        if (c.nested) {
            ASSERT_TRUE(root->Next());
            list = root->OpenSubIterator();
            sameList = root->OpenChunkStream();
            ASSERT_TRUE(root->Next());
            tail = root->OpenChunkStream();
            root->Reset();
            ASSERT_TRUE(root->Next());
        }
        ASSERT_TRUE(list->Next());
        ASSERT_TRUE(list->Next());
        auto last = list->OpenChunkStream();
        const uint64_t end = list->GetSize();
        if (c.writeAlone) {
            list->SetPosition(end);
            list->Write(addedBytes.data(), static_cast<int32_t>(addedBytes.size()));
        } else {
            AddThroughIterator(*list, end, addedBytes);
        }
        EXPECT_EQ(last->GetSize(), 6u);
        EXPECT_EQ(ReadAll(*last), "LLLLLL");
        ASSERT_TRUE(list->Next()) << "the added chunk";
        EXPECT_EQ(list->GetId(), chf::MakeChunkId("new!"));
        EXPECT_EQ(ReadAll(*list->OpenChunkStream()), added.data);
        EXPECT_FALSE(list->Next());
        if (c.nested) {
            EXPECT_EQ(sameList->GetSize(), end + addedBytes.size()) << "a second stream on the grown chunk";
            EXPECT_EQ(ReadAll(*tail), "TT");
            ASSERT_TRUE(root->Next());
            EXPECT_EQ(root->GetId(), chf::MakeChunkId("tail"));
        }
    }
    (c.nested ? tree[0].children : tree).push_back(added);
    EXPECT_EQ(base->Bytes(), FileOf(tree));
}

INSTANTIATE_TEST_SUITE_P(Appends, AppendingBehindTheLastChunk,
                         testing::Values(AppendCase{"TopLevelInsertThenWrite", false, false},
                                         AppendCase{"TopLevelWriteAlone", false, true},
                                         AppendCase{"NestedInsertThenWrite", true, false},
                                         AppendCase{"NestedWriteAlone", true, true}),
                         [](const testing::TestParamInfo<AppendCase>& info) { return std::string(info.param.name); });

TEST(EditsAtAChunksEnd, AChunkAddedWhereARemovedChunkWasIsReadAndNotTakenForTheRemovedOne)
{
    std::vector<ChunkNode> tree = {ChunkNode::Nest(
        "LIST", {ChunkNode::Leaf("zero", ""), ChunkNode::Leaf("A...", "aaaaaaaaa"),
                 ChunkNode::Nest("SUB.", {ChunkNode::Leaf("s1..", "ss")}), ChunkNode::Leaf("B...", "bbb")})};
    auto base = CMemoryChunkStream::Create(FileOf(tree));
    const ChunkNode added = ChunkNode::Leaf("new!", "0123456"); // 19 bytes in all
    {
        auto root = chf::CChunkFile::Open(base.Get());
        ASSERT_TRUE(root->Next());
        auto list = root->OpenSubIterator();
        ASSERT_TRUE(list->Next());
        ASSERT_TRUE(list->Next());
        auto a = list->OpenChunkStream();
        // A's header begins right at the empty chunk's payload.
        list->SetPosition(12);
        list->RemoveSpace(12 + 9);
        AddThroughIterator(*list, 12, ChunkBytes(added.id, added.data));
        ASSERT_TRUE(list->Next()) << "walks on into what now stands where A was";
        EXPECT_EQ(list->GetId(), chf::MakeChunkId("new!"));
        EXPECT_EQ(list->GetCurrentSize(), 7u);
        tree[0].children[1] = added;
        EXPECT_EQ(WalkFromTheStart(*list), Expected(tree[0].children));
    }
    EXPECT_EQ(base->Bytes(), FileOf(tree));
}

TEST(EditsAtAChunksEnd, AChunkAddedAtTheFrontAfterResetIsReadFirst)
{
    std::vector<ChunkNode> tree = {ChunkNode::Leaf("one.", "1"), ChunkNode::Leaf("two.", "22")};
    auto base = CMemoryChunkStream::Create(FileOf(tree));
    const ChunkNode added = ChunkNode::Leaf("new!", "nnn");
    {
        auto root = chf::CChunkFile::Open(base.Get());
        ASSERT_TRUE(root->Next());
        auto one = root->OpenChunkStream();
        root->Reset();
        AddThroughIterator(*root, 0, ChunkBytes(added.id, added.data));
        ASSERT_TRUE(root->Next());
        EXPECT_EQ(root->GetId(), chf::MakeChunkId("new!"));
        EXPECT_EQ(root->GetCurrentSize(), 3u);
        EXPECT_EQ(ReadAll(*one), "1");
    }
    tree.insert(tree.begin(), added);
    EXPECT_EQ(base->Bytes(), FileOf(tree));
}

TEST(EditsAtAChunksEnd, AfterTheWalkEndedTheLastChunkGrowsBehindTheIteratorAndAnAddedChunkIsReadNext)
{
    std::vector<ChunkNode> tree = {ChunkNode::Leaf("one.", "1"), ChunkNode::Leaf("last", "LL")};
    auto base = CMemoryChunkStream::Create(FileOf(tree));
    const ChunkNode added = ChunkNode::Leaf("new!", "nnn");
    {
        auto root = chf::CChunkFile::Open(base.Get());
        ASSERT_TRUE(root->Next());
        ASSERT_TRUE(root->Next());
        auto last = root->OpenChunkStream();
        ASSERT_FALSE(root->Next());
        // Through the last chunk's own stream at its end: it grows, and the
        // end of the sequence moves on behind it.
        last->SetPosition(2);
        last->InsertSpace(3);
        last->Write("XYZ", 3);
        AddThroughIterator(*root, root->GetSize(), ChunkBytes(added.id, added.data));
        ASSERT_TRUE(root->Next());
        EXPECT_EQ(root->GetId(), chf::MakeChunkId("new!"));
        EXPECT_EQ(root->GetCurrentSize(), 3u);
    }
    tree[1].data = "LLXYZ";
    tree.push_back(added);
    EXPECT_EQ(base->Bytes(), FileOf(tree));
}

TEST(EditsAtAChunksEnd, RemovingNothingAtTheCurrentChunkKeepsTheIteratorOnIt)
{
    const std::vector<ChunkNode> tree = {ChunkNode::Leaf("one.", "1"), ChunkNode::Leaf("two.", "22")};
    auto base = CMemoryChunkStream::Create(FileOf(tree));
    auto root = chf::CChunkFile::Open(base.Get());
    ASSERT_TRUE(root->Next());
    root->SetPosition(0);
    root->RemoveSpace(0);
    root->InsertSpace(0);
    ASSERT_TRUE(root->Next());
    EXPECT_EQ(root->GetId(), chf::MakeChunkId("two.")) << "not the same chunk twice";
    EXPECT_EQ(base->Bytes(), FileOf(tree));
}

} // namespace
