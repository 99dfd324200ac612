// The stream factory of files on disk: "file" URIs and URIs without scheme.
#pragma once

#include "foundation/core/Object.h"
#include "foundation/streams/StreamFactory.h"

namespace vemo {
namespace win32 {

// The three input kinds give a CDiskInStream on an existing file, the three
// output kinds a CDiskOutStream and the three input-output kinds a
// CDiskIOStream, opened with the caller's modes (see CDiskIOStream). The try
// forms answer null for a URI of another scheme; the disk stream's own
// errors (a missing file, a refused share, an invalid mode, a URI whose
// native path would name another file) pass out of both forms.
class CDiskStreamFactory : public CObject, public virtual IStreamFactory
{
public:
    static P<CDiskStreamFactory> Create();

    P<IInStream> TryOpenInStream(IURI* uri, int shareMode) override;
    P<IInStream> OpenInStream(IURI* uri, int shareMode) override;
    P<IResetableInStream> TryOpenResetableInStream(IURI* uri, int shareMode) override;
    P<IResetableInStream> OpenResetableInStream(IURI* uri, int shareMode) override;
    P<ISeekableInStream> TryOpenSeekableInStream(IURI* uri, int shareMode) override;
    P<ISeekableInStream> OpenSeekableInStream(IURI* uri, int shareMode) override;

    P<IOutStream> TryOpenOutStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose) override;
    P<IOutStream> OpenOutStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose) override;
    P<IResetableOutStream> TryOpenResetableOutStream(IURI* uri, int shareMode, int creationMode,
                                                     bool deleteOnClose) override;
    P<IResetableOutStream> OpenResetableOutStream(IURI* uri, int shareMode, int creationMode,
                                                  bool deleteOnClose) override;
    P<ISeekableOutStream> TryOpenSeekableOutStream(IURI* uri, int shareMode, int creationMode,
                                                   bool deleteOnClose) override;
    P<ISeekableOutStream> OpenSeekableOutStream(IURI* uri, int shareMode, int creationMode,
                                                bool deleteOnClose) override;

    P<IIOStream> TryOpenIOStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose) override;
    P<IIOStream> OpenIOStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose) override;
    P<IResetableIOStream> TryOpenResetableIOStream(IURI* uri, int shareMode, int creationMode,
                                                   bool deleteOnClose) override;
    P<IResetableIOStream> OpenResetableIOStream(IURI* uri, int shareMode, int creationMode,
                                                bool deleteOnClose) override;
    P<ISeekableIOStream> TryOpenSeekableIOStream(IURI* uri, int shareMode, int creationMode,
                                                 bool deleteOnClose) override;
    P<ISeekableIOStream> OpenSeekableIOStream(IURI* uri, int shareMode, int creationMode,
                                              bool deleteOnClose) override;
};

} // namespace win32
} // namespace vemo
