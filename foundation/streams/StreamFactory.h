// The factory that turns a URI into a stream of a requested kind.
#pragma once

#include "foundation/streams/Stream.h"
#include "foundation/uri/URIError.h"

namespace vemo {

// For each of the nine kinds a try form and an opening form. The try form
// answers null when the factory does not handle the URI and raises the
// opening errors of a URI it does handle (a missing file, say); the opening
// form raises CFileNotFoundError for the URI where the try form answers null.
// The meaning of the share mode, the creation mode and delete-on-close
// belongs to the factory.
class IStreamFactory : public virtual IBase
{
public:
    virtual P<IInStream> TryOpenInStream(IURI* uri, int shareMode) = 0;
    virtual P<IInStream> OpenInStream(IURI* uri, int shareMode) = 0;
    virtual P<IResetableInStream> TryOpenResetableInStream(IURI* uri, int shareMode) = 0;
    virtual P<IResetableInStream> OpenResetableInStream(IURI* uri, int shareMode) = 0;
    virtual P<ISeekableInStream> TryOpenSeekableInStream(IURI* uri, int shareMode) = 0;
    virtual P<ISeekableInStream> OpenSeekableInStream(IURI* uri, int shareMode) = 0;

    virtual P<IOutStream> TryOpenOutStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose) = 0;
    virtual P<IOutStream> OpenOutStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose) = 0;
    virtual P<IResetableOutStream> TryOpenResetableOutStream(IURI* uri, int shareMode, int creationMode,
                                                             bool deleteOnClose) = 0;
    virtual P<IResetableOutStream> OpenResetableOutStream(IURI* uri, int shareMode, int creationMode,
                                                          bool deleteOnClose) = 0;
    virtual P<ISeekableOutStream> TryOpenSeekableOutStream(IURI* uri, int shareMode, int creationMode,
                                                           bool deleteOnClose) = 0;
    virtual P<ISeekableOutStream> OpenSeekableOutStream(IURI* uri, int shareMode, int creationMode,
                                                        bool deleteOnClose) = 0;

    virtual P<IIOStream> TryOpenIOStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose) = 0;
    virtual P<IIOStream> OpenIOStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose) = 0;
    virtual P<IResetableIOStream> TryOpenResetableIOStream(IURI* uri, int shareMode, int creationMode,
                                                           bool deleteOnClose) = 0;
    virtual P<IResetableIOStream> OpenResetableIOStream(IURI* uri, int shareMode, int creationMode,
                                                        bool deleteOnClose) = 0;
    virtual P<ISeekableIOStream> TryOpenSeekableIOStream(IURI* uri, int shareMode, int creationMode,
                                                         bool deleteOnClose) = 0;
    virtual P<ISeekableIOStream> OpenSeekableIOStream(IURI* uri, int shareMode, int creationMode,
                                                      bool deleteOnClose) = 0;
};

// The opening form's rule: the stream a try form gave, or CFileNotFoundError
// for the URI when it gave none.
template <class Stream>
P<Stream> RequireStream(P<Stream> stream, IURI* uri)
{
    if (stream == nullptr)
        throw CFileNotFoundError(uri);
    return stream;
}

} // namespace vemo
