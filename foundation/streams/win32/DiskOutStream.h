// A write-only stream on a file on disk, over a CDiskIOStream of its own.
#pragma once

#include "foundation/streams/win32/DiskIOStream.h"

namespace vemo {
namespace win32 {

class CDiskOutStream : public CObject, public virtual ISeekableOutStream, public virtual ISeekableStream
{
public:
    // Opens the file for writing, with the share and creation modes of
    // CDiskIOStream and its errors.
    CDiskOutStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose);
    CDiskOutStream(const CDiskOutStream&) = delete;
    CDiskOutStream& operator=(const CDiskOutStream&) = delete;

    static P<CDiskOutStream> Create(IURI* uri, int shareMode, int creationMode, bool deleteOnClose);

    std::uint64_t GetPosition() override;
    std::uint64_t GetSize() override;
    bool IsClosed() override;
    void Close() override;
    P<IURI> GetURI() override;

    void Write(const void* buffer, int count) override;
    int WriteSome(const void* buffer, int count) override;
    void Flush() override;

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
