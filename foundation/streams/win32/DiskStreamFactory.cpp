/*
 * Hands out disk streams for "file" URIs and URIs without a scheme. Each of the eighteen open
 * methods goes through one of three helpers: TryInStream for the input kinds, TryOutStream for the
 * output kinds, TryIOStream for the input-output kinds. A helper checks the scheme with IsDiskURI
 * before it builds anything, and only then creates the concrete stream. That one stream object is
 * returned as the plain, resetable or seekable interface, as each method declares. Each Open
 * method calls its Try twin and hands the result, with the URI, to RequireStream.
 */
#include "foundation/streams/win32/DiskStreamFactory.h"

#include "foundation/streams/StreamManager.h"
#include "foundation/streams/win32/DiskIOStream.h"
#include "foundation/streams/win32/DiskInStream.h"
#include "foundation/streams/win32/DiskOutStream.h"

namespace vemo {
namespace win32 {

namespace {

// A "file" URI or one without scheme; a null URI reaches the disk stream,
// which refuses it as a file that is not there.
bool IsDiskURI(IURI* uri)
{
    // The null test comes first, so HasScheme is never called on a null pointer. For example, a
    // URI with scheme "http" fails all three tests, so every Try form returns null without
    // touching the disk.
    return uri == nullptr || !uri->HasScheme() || uri->IsScheme(String("file"));
}

// One CDiskInStream type backs all three input kinds, and the share mode passes through unchanged.
P<CDiskInStream> TryInStream(IURI* uri, int shareMode)
{
    return IsDiskURI(uri) ? CDiskInStream::Create(uri, shareMode) : nullptr;
}

// The modes and the deleteOnClose flag go to the stream unchecked, so any refusal of them comes
// from CDiskOutStream.
P<CDiskOutStream> TryOutStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose)
{
    return IsDiskURI(uri) ? CDiskOutStream::Create(uri, shareMode, creationMode, deleteOnClose) : nullptr;
}

// As with TryOutStream, a single CDiskIOStream type serves the plain, resetable and seekable
// input-output kinds.
P<CDiskIOStream> TryIOStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose)
{
    return IsDiskURI(uri) ? CDiskIOStream::Create(uri, shareMode, creationMode, deleteOnClose) : nullptr;
}

} // namespace

// Holds no state of its own, so each call gives an independent factory.
P<CDiskStreamFactory> CDiskStreamFactory::Create()
{
    return NewObject<CDiskStreamFactory>();
}

P<IInStream> CDiskStreamFactory::TryOpenInStream(IURI* uri, int shareMode)
{
    return TryInStream(uri, shareMode);
}

// Opening differs from trying only in the RequireStream step, so the scheme test and the creation
// run once per call.
P<IInStream> CDiskStreamFactory::OpenInStream(IURI* uri, int shareMode)
{
    return RequireStream(TryOpenInStream(uri, shareMode), uri);
}

// Gives the same stream as TryOpenInStream, returned through its resetable interface.
P<IResetableInStream> CDiskStreamFactory::TryOpenResetableInStream(IURI* uri, int shareMode)
{
    return TryInStream(uri, shareMode);
}

P<IResetableInStream> CDiskStreamFactory::OpenResetableInStream(IURI* uri, int shareMode)
{
    return RequireStream(TryOpenResetableInStream(uri, shareMode), uri);
}

P<ISeekableInStream> CDiskStreamFactory::TryOpenSeekableInStream(IURI* uri, int shareMode)
{
    return TryInStream(uri, shareMode);
}

P<ISeekableInStream> CDiskStreamFactory::OpenSeekableInStream(IURI* uri, int shareMode)
{
    return RequireStream(TryOpenSeekableInStream(uri, shareMode), uri);
}

// The output kinds share TryOutStream, so they all take the same three mode arguments.
P<IOutStream> CDiskStreamFactory::TryOpenOutStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose)
{
    return TryOutStream(uri, shareMode, creationMode, deleteOnClose);
}

P<IOutStream> CDiskStreamFactory::OpenOutStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose)
{
    return RequireStream(TryOpenOutStream(uri, shareMode, creationMode, deleteOnClose), uri);
}

P<IResetableOutStream> CDiskStreamFactory::TryOpenResetableOutStream(IURI* uri, int shareMode, int creationMode,
                                                                     bool deleteOnClose)
{
    return TryOutStream(uri, shareMode, creationMode, deleteOnClose);
}

P<IResetableOutStream> CDiskStreamFactory::OpenResetableOutStream(IURI* uri, int shareMode, int creationMode,
                                                                  bool deleteOnClose)
{
    return RequireStream(TryOpenResetableOutStream(uri, shareMode, creationMode, deleteOnClose), uri);
}

P<ISeekableOutStream> CDiskStreamFactory::TryOpenSeekableOutStream(IURI* uri, int shareMode, int creationMode,
                                                                   bool deleteOnClose)
{
    return TryOutStream(uri, shareMode, creationMode, deleteOnClose);
}

P<ISeekableOutStream> CDiskStreamFactory::OpenSeekableOutStream(IURI* uri, int shareMode, int creationMode,
                                                                bool deleteOnClose)
{
    return RequireStream(TryOpenSeekableOutStream(uri, shareMode, creationMode, deleteOnClose), uri);
}

// The input-output kinds share TryIOStream in the same way.
P<IIOStream> CDiskStreamFactory::TryOpenIOStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose)
{
    return TryIOStream(uri, shareMode, creationMode, deleteOnClose);
}

P<IIOStream> CDiskStreamFactory::OpenIOStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose)
{
    return RequireStream(TryOpenIOStream(uri, shareMode, creationMode, deleteOnClose), uri);
}

P<IResetableIOStream> CDiskStreamFactory::TryOpenResetableIOStream(IURI* uri, int shareMode, int creationMode,
                                                                   bool deleteOnClose)
{
    return TryIOStream(uri, shareMode, creationMode, deleteOnClose);
}

P<IResetableIOStream> CDiskStreamFactory::OpenResetableIOStream(IURI* uri, int shareMode, int creationMode,
                                                                bool deleteOnClose)
{
    return RequireStream(TryOpenResetableIOStream(uri, shareMode, creationMode, deleteOnClose), uri);
}

P<ISeekableIOStream> CDiskStreamFactory::TryOpenSeekableIOStream(IURI* uri, int shareMode, int creationMode,
                                                                 bool deleteOnClose)
{
    return TryIOStream(uri, shareMode, creationMode, deleteOnClose);
}

P<ISeekableIOStream> CDiskStreamFactory::OpenSeekableIOStream(IURI* uri, int shareMode, int creationMode,
                                                              bool deleteOnClose)
{
    return RequireStream(TryOpenSeekableIOStream(uri, shareMode, creationMode, deleteOnClose), uri);
}

// The manager is dereferenced without a check, so it must not be null. Each call passes a newly
// created factory to AddFactory.
void RegisterDiskStreamFactory(IStreamManager* manager)
{
    manager->AddFactory(CDiskStreamFactory::Create());
}

} // namespace win32
} // namespace vemo
