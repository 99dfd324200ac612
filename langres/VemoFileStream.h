// chf::CVemoFileStream: the chunk-file library's byte stream over a file,
// opened by its native path through the process's stream manager.
#pragma once

#include "foundation/core/Base.h"
#include "foundation/core/SmartPointer.h"
#include "langres/chf/BaseStream.h"
#include "langres/chf/Ref.h"

#include <cstdint>

namespace chf {

class CVemoFileStream final : public CBaseStream
{
public:
    // Opens a seekable input stream on the file at a NUL-terminated native
    // path; the share mode goes to the stream factory (1: others may read).
    // Every error of the path's conversion and of the opening passes out
    // unchanged, vemo::CFileNotFoundError for a missing file.
    static TRef<CVemoFileStream> Open(const wchar_t* path, int shareMode);

    uint64_t GetPosition() override;
    uint64_t GetSize() override;
    // Passed on unchanged, also beyond the end; Fail without a seekable side.
    void SetPosition(uint64_t position) override;
    // Fail without an output side.
    void Write(const void* data, int32_t count) override;
    // Reads exactly count bytes; the wrapped stream's end-of-stream error
    // when fewer remain.
    void Read(void* buffer, int32_t count) override;
    // Fail: a file stream is never cut.
    void Truncate(uint64_t newSize) override;
    // Writes zero bytes at the end until the size is newSize; Fail when the
    // size is not newSize afterwards. The position is kept.
    void Extend(uint64_t newSize) override;
    // Throws a plain std::exception.
    [[noreturn]] virtual void Fail();

private:
    explicit CVemoFileStream(vemo::P<vemo::IBase> stream) : m_stream(std::move(stream)) {}

    vemo::P<vemo::IBase> m_stream;
};

} // namespace chf
