/*
 * Gives read-only access to a disk file by holding a CDiskIOStream by value and forwarding every
 * call to it, so its handle, mutex and URI live and die with this object. The inner stream is
 * opened for reading only, never created and never deleted on close. Markers come from it, so they
 * are accepted by any disk stream.
 */
#include "foundation/streams/win32/DiskInStream.h"

namespace vemo {
namespace win32 {

namespace {

// Creation mode 1, which CDiskIOStream maps to OPEN_EXISTING: a missing file raises rather than
// being made.
constexpr int kOpenExisting = 1;

} // namespace

CDiskInStream::CDiskInStream(IURI* uri, int shareMode)
    : m_stream(uri, shareMode, kOpenExisting, CDiskIOStream::kAccessRead, false)
{
}

P<CDiskInStream> CDiskInStream::Create(IURI* uri, int shareMode)
{
    return NewObject<CDiskInStream>(uri, shareMode);
}

std::uint64_t CDiskInStream::GetPosition() { return m_stream.GetPosition(); }
std::uint64_t CDiskInStream::GetSize() { return m_stream.GetSize(); }
bool CDiskInStream::IsClosed() { return m_stream.IsClosed(); }
void CDiskInStream::Close() { m_stream.Close(); }
P<IURI> CDiskInStream::GetURI() { return m_stream.GetURI(); }

void CDiskInStream::ReadFully(void* buffer, int count) { m_stream.ReadFully(buffer, count); }
int CDiskInStream::Read(void* buffer, int count) { return m_stream.Read(buffer, count); }
int CDiskInStream::ReadSome(void* buffer, int count) { return m_stream.ReadSome(buffer, count); }
void CDiskInStream::SkipBy(int count) { m_stream.SkipBy(count); }
int CDiskInStream::Skip(int count) { return m_stream.Skip(count); }
int CDiskInStream::SkipSome(int count) { return m_stream.SkipSome(count); }
bool CDiskInStream::IsAtEnd() { return m_stream.IsAtEnd(); }

P<IStreamMarker> CDiskInStream::CreateMarker() { return m_stream.CreateMarker(); }
void CDiskInStream::ResetToMarker(IStreamMarker* marker) { m_stream.ResetToMarker(marker); }

void CDiskInStream::SeekTo(std::uint64_t position) { m_stream.SeekTo(position); }
void CDiskInStream::SeekFromEnd(std::int64_t offset) { m_stream.SeekFromEnd(offset); }
void CDiskInStream::SeekBy(std::int64_t offset) { m_stream.SeekBy(offset); }

} // namespace win32
} // namespace vemo
