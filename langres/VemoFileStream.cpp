/*
 * Adapts a foundation stream object to chf::CBaseStream. The file is opened once through a shared
 * stream manager. Each later operation casts the held object to whichever foundation interface
 * offers that operation and calls Fail when none does. For seeking, the seekable input side is
 * tried first, then input/output, then output. Growth is done by writing zero blocks at the end of
 * the stream.
 */
#include "langres/VemoFileStream.h"

#include "foundation/core/Cast.h"
#include "foundation/core/StaticHolder.h"
#include "foundation/streams/StreamManager.h"
#include "foundation/system/SystemInterface.h"
#include "foundation/text/String.h"

#include <algorithm>
#include <exception>

namespace chf {

namespace {

// The stream manager every file stream opens through, held from the first
// file stream until exit.
vemo::P<vemo::IStreamManager> FileStreamManager()
{
    static vemo::TStaticHolder<vemo::IStreamManager> s_holder;
    return s_holder.Get([] { return vemo::GetStreamManager(); }, [] { s_holder.ReleaseAtExit(); });
}

vemo::IStreamBase& StreamBase(const vemo::P<vemo::IBase>& stream)
{
    return *vemo::MustCast<vemo::IStreamBase>(stream.Get());
}

} // namespace

TRef<CVemoFileStream> CVemoFileStream::Open(const wchar_t* path, int shareMode)
{
    vemo::P<vemo::IStreamManager> manager = FileStreamManager();
    const vemo::P<vemo::IURI> uri = vemo::GetPathURI(vemo::String(path));
    // The stream object returned here is held as a plain base object; each operation below finds
    // the interface it needs by a cast.
    vemo::P<vemo::IBase> stream = manager->OpenSeekableInStream(uri.Get(), shareMode);
    return TRef<CVemoFileStream>::Adopt(new CVemoFileStream(std::move(stream)));
}

uint64_t CVemoFileStream::GetPosition()
{
    return StreamBase(m_stream).GetPosition();
}

uint64_t CVemoFileStream::GetSize()
{
    return StreamBase(m_stream).GetSize();
}

void CVemoFileStream::SetPosition(uint64_t position)
{
    // The interfaces are tried in order, and the first one the object supports does the seek.
    if (auto* in = vemo::Cast<vemo::ISeekableInStream>(m_stream.Get()))
        in->SeekTo(position);
    else if (auto* io = vemo::Cast<vemo::ISeekableIOStream>(m_stream.Get()))
        io->SeekTo(position);
    else if (auto* out = vemo::Cast<vemo::ISeekableOutStream>(m_stream.Get()))
        out->SeekTo(position);
    else
        Fail();
}

void CVemoFileStream::Write(const void* data, int32_t count)
{
    if (auto* io = vemo::Cast<vemo::IIOStream>(m_stream.Get()))
        io->Write(data, count);
    else if (auto* out = vemo::Cast<vemo::IOutStream>(m_stream.Get()))
        out->Write(data, count);
    else
        Fail();
}

void CVemoFileStream::Read(void* buffer, int32_t count)
{
    if (auto* in = vemo::Cast<vemo::IInStream>(m_stream.Get()))
        in->ReadFully(buffer, count);
}

void CVemoFileStream::Truncate(uint64_t)
{
    Fail();
}

void CVemoFileStream::Extend(uint64_t newSize)
{
    // The position and size are saved first, so the original position can be put back after the
    // writes at the end.
    const uint64_t position = GetPosition();
    const uint64_t size = GetSize();
    if (newSize > size) {
        // Zeros in blocks of the move buffer's size, however much is missing.
        static const unsigned char kZeros[kMoveBufferSize] = {};
        SetPosition(size);
        for (uint64_t missing = newSize - size; missing > 0;) {
            // With 150000 bytes missing and 65536-byte blocks, the writes are 65536, 65536 and
            // 18928 bytes.
            const uint32_t block = static_cast<uint32_t>(std::min<uint64_t>(missing, sizeof kZeros));
            Write(kZeros, static_cast<int32_t>(block));
            missing -= block;
        }
    }
    // This check is also reached when newSize is not above the size: an equal size passes, and a
    // smaller one fails because nothing is cut.
    if (GetSize() != newSize)
        Fail();
    SetPosition(position);
}

void CVemoFileStream::Fail()
{
    throw std::exception();
}

} // namespace chf
