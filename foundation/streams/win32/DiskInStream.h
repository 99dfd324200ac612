// A read-only stream on a file on disk, over a CDiskIOStream of its own.
#pragma once

#include "foundation/streams/win32/DiskIOStream.h"

namespace vemo {
namespace win32 {

class CDiskInStream : public CObject, public virtual ISeekableInStream, public virtual ISeekableStream
{
public:
    // Opens an existing file for reading, with the share modes of
    // CDiskIOStream and its errors.
    CDiskInStream(IURI* uri, int shareMode);
    CDiskInStream(const CDiskInStream&) = delete;
    CDiskInStream& operator=(const CDiskInStream&) = delete;

    static P<CDiskInStream> Create(IURI* uri, int shareMode);

    std::uint64_t GetPosition() override;
    std::uint64_t GetSize() override;
    bool IsClosed() override;
    void Close() override;
    P<IURI> GetURI() override;

    void ReadFully(void* buffer, int count) override;
    int Read(void* buffer, int count) override;
    int ReadSome(void* buffer, int count) override;
    void SkipBy(int count) override;
    int Skip(int count) override;
    int SkipSome(int count) override;
    bool IsAtEnd() override;

    P<IStreamMarker> CreateMarker() override;
    void ResetToMarker(IStreamMarker* marker) override;

    void SeekTo(std::uint64_t position) override;
    void SeekFromEnd(std::int64_t offset) override;
    void SeekBy(std::int64_t offset) override;

private:
    CDiskIOStream m_stream;
};

} // namespace win32
} // namespace vemo
