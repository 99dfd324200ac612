/*
 * Gives write-only access to a disk file by holding a CDiskIOStream by value and forwarding every
 * call to it. The caller's share mode, creation mode and delete-on-close pass straight through.
 * Only the access is fixed, to writing, so the file is opened without the right to read.
 */
#include "foundation/streams/win32/DiskOutStream.h"

namespace vemo {
namespace win32 {

// An open failure raises out of this constructor, and through it out of Create.
CDiskOutStream::CDiskOutStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose)
    : m_stream(uri, shareMode, creationMode, CDiskIOStream::kAccessWrite, deleteOnClose)
{
}

P<CDiskOutStream> CDiskOutStream::Create(IURI* uri, int shareMode, int creationMode, bool deleteOnClose)
{
    return NewObject<CDiskOutStream>(uri, shareMode, creationMode, deleteOnClose);
}

std::uint64_t CDiskOutStream::GetPosition() { return m_stream.GetPosition(); }
std::uint64_t CDiskOutStream::GetSize() { return m_stream.GetSize(); }
bool CDiskOutStream::IsClosed() { return m_stream.IsClosed(); }
void CDiskOutStream::Close() { m_stream.Close(); }
P<IURI> CDiskOutStream::GetURI() { return m_stream.GetURI(); }

void CDiskOutStream::Write(const void* buffer, int count) { m_stream.Write(buffer, count); }
int CDiskOutStream::WriteSome(const void* buffer, int count) { return m_stream.WriteSome(buffer, count); }
void CDiskOutStream::Flush() { m_stream.Flush(); }

P<IStreamMarker> CDiskOutStream::CreateMarker() { return m_stream.CreateMarker(); }
void CDiskOutStream::ResetToMarker(IStreamMarker* marker) { m_stream.ResetToMarker(marker); }

void CDiskOutStream::SeekTo(std::uint64_t position) { m_stream.SeekTo(position); }
void CDiskOutStream::SeekFromEnd(std::int64_t offset) { m_stream.SeekFromEnd(offset); }
void CDiskOutStream::SeekBy(std::int64_t offset) { m_stream.SeekBy(offset); }

} // namespace win32
} // namespace vemo
