/*
 * Hands every request for a stream to a list of registered factories, guarded by one mutex created
 * with the manager. Each try form goes through AskFactories, which refuses a misleading file URI
 * and then asks the factories in the order AddFactory appended them. Each opening form is its try
 * form passed through RequireStream. AddFactory and RemoveFactory change the list under the same
 * mutex, so they wait for any request in progress on another thread. GetStreamManager builds the
 * shared manager once, through CreateStreamManager, with the disk factory already registered.
 */
#include "foundation/streams/StreamManager.h"

#include "foundation/core/GlobalMutex.h"
#include "foundation/core/MutexLock.h"
#include "foundation/core/StaticHolder.h"
#include "foundation/uri/FileURIGuard.h"

namespace vemo {

namespace {

constexpr int kFactoryGrowthStep = 10;

} // namespace

P<CStreamManager> CStreamManager::Create()
{
    return NewObject<CStreamManager>();
}

// The mutex exists before any factory can be added, and every later operation locks it.
CStreamManager::CStreamManager() : m_mutex(CreateMutex()), m_factories(kFactoryGrowthStep)
{
}

CStreamManager::~CStreamManager()
{
}

template <class Stream, class... Params, class... Args>
P<Stream> CStreamManager::AskFactories(P<Stream> (IStreamFactory::*tryOpen)(Params...), IURI* uri, Args... args)
{
    // Whichever factory would take it, such a URI names another file than it says.
    RefuseMisleadingFileURI(uri);
    // The refusal comes before this lock, so a refused URI never waits for another thread's
    // request.
    CMutexLock lock(m_mutex);
    const TSimpleArray<P<IStreamFactory>>& factories = m_factories.GetArray();
    // The count is read anew on each turn, as a factory calling back into the manager may change
    // the list.
    for (int index = 0; index < factories.GetCount(); ++index) {
        // A factory may remove itself while it is asked: the copy keeps it alive.
        const P<IStreamFactory> factory = factories[index];
        // The first non-null answer ends the search: with A and B added in that order, A answering
        // null and B giving a stream, B's stream is returned and no later factory is asked.
        if (P<Stream> stream = (factory.Get()->*tryOpen)(uri, args...))
            return stream;
    }
    // Null when no factory handles the URI, which includes an empty list.
    return nullptr;
}

P<IInStream> CStreamManager::TryOpenInStream(IURI* uri, int shareMode)
{
    // Each try form names the matching IStreamFactory method and passes its own arguments through
    // unchanged.
    return AskFactories(&IStreamFactory::TryOpenInStream, uri, shareMode);
}

P<IInStream> CStreamManager::OpenInStream(IURI* uri, int shareMode)
{
    // Each opening form is its try form plus RequireStream, so it also raises the CFileError of a
    // refused URI and any error a factory raises.
    return RequireStream(TryOpenInStream(uri, shareMode), uri);
}

P<IResetableInStream> CStreamManager::TryOpenResetableInStream(IURI* uri, int shareMode)
{
    return AskFactories(&IStreamFactory::TryOpenResetableInStream, uri, shareMode);
}

P<IResetableInStream> CStreamManager::OpenResetableInStream(IURI* uri, int shareMode)
{
    return RequireStream(TryOpenResetableInStream(uri, shareMode), uri);
}

P<ISeekableInStream> CStreamManager::TryOpenSeekableInStream(IURI* uri, int shareMode)
{
    return AskFactories(&IStreamFactory::TryOpenSeekableInStream, uri, shareMode);
}

P<ISeekableInStream> CStreamManager::OpenSeekableInStream(IURI* uri, int shareMode)
{
    return RequireStream(TryOpenSeekableInStream(uri, shareMode), uri);
}

P<IOutStream> CStreamManager::TryOpenOutStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose)
{
    return AskFactories(&IStreamFactory::TryOpenOutStream, uri, shareMode, creationMode, deleteOnClose);
}

P<IOutStream> CStreamManager::OpenOutStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose)
{
    return RequireStream(TryOpenOutStream(uri, shareMode, creationMode, deleteOnClose), uri);
}

P<IResetableOutStream> CStreamManager::TryOpenResetableOutStream(IURI* uri, int shareMode, int creationMode,
                                                                 bool deleteOnClose)
{
    return AskFactories(&IStreamFactory::TryOpenResetableOutStream, uri, shareMode, creationMode, deleteOnClose);
}

P<IResetableOutStream> CStreamManager::OpenResetableOutStream(IURI* uri, int shareMode, int creationMode,
                                                              bool deleteOnClose)
{
    return RequireStream(TryOpenResetableOutStream(uri, shareMode, creationMode, deleteOnClose), uri);
}

P<ISeekableOutStream> CStreamManager::TryOpenSeekableOutStream(IURI* uri, int shareMode, int creationMode,
                                                               bool deleteOnClose)
{
    return AskFactories(&IStreamFactory::TryOpenSeekableOutStream, uri, shareMode, creationMode, deleteOnClose);
}

P<ISeekableOutStream> CStreamManager::OpenSeekableOutStream(IURI* uri, int shareMode, int creationMode,
                                                            bool deleteOnClose)
{
    return RequireStream(TryOpenSeekableOutStream(uri, shareMode, creationMode, deleteOnClose), uri);
}

P<IIOStream> CStreamManager::TryOpenIOStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose)
{
    return AskFactories(&IStreamFactory::TryOpenIOStream, uri, shareMode, creationMode, deleteOnClose);
}

P<IIOStream> CStreamManager::OpenIOStream(IURI* uri, int shareMode, int creationMode, bool deleteOnClose)
{
    return RequireStream(TryOpenIOStream(uri, shareMode, creationMode, deleteOnClose), uri);
}

P<IResetableIOStream> CStreamManager::TryOpenResetableIOStream(IURI* uri, int shareMode, int creationMode,
                                                               bool deleteOnClose)
{
    return AskFactories(&IStreamFactory::TryOpenResetableIOStream, uri, shareMode, creationMode, deleteOnClose);
}

P<IResetableIOStream> CStreamManager::OpenResetableIOStream(IURI* uri, int shareMode, int creationMode,
                                                            bool deleteOnClose)
{
    return RequireStream(TryOpenResetableIOStream(uri, shareMode, creationMode, deleteOnClose), uri);
}

P<ISeekableIOStream> CStreamManager::TryOpenSeekableIOStream(IURI* uri, int shareMode, int creationMode,
                                                             bool deleteOnClose)
{
    return AskFactories(&IStreamFactory::TryOpenSeekableIOStream, uri, shareMode, creationMode, deleteOnClose);
}

P<ISeekableIOStream> CStreamManager::OpenSeekableIOStream(IURI* uri, int shareMode, int creationMode,
                                                          bool deleteOnClose)
{
    return RequireStream(TryOpenSeekableIOStream(uri, shareMode, creationMode, deleteOnClose), uri);
}

void CStreamManager::AddFactory(IStreamFactory* factory)
{
    CMutexLock lock(m_mutex);
    // The list holds a counted reference, which keeps the factory alive until RemoveFactory takes
    // it out.
    m_factories.GetArray().Add(P<IStreamFactory>(factory));
}

void CStreamManager::RemoveFactory(IStreamFactory* factory)
{
    CMutexLock lock(m_mutex);
    // Remove compares against the raw pointer; ReleaseSpare runs only when an entry was actually
    // removed.
    if (m_factories.GetArray().Remove(factory))
        m_factories.ReleaseSpare(1);
}

P<IStreamManager> CreateStreamManager()
{
    P<CStreamManager> manager = CStreamManager::Create();
    // Registered first, the disk factory is asked before any factory added later.
    win32::RegisterDiskStreamFactory(manager);
    return manager;
}

P<IStreamManager> GetStreamManager()
{
    static TStaticHolder<IStreamManager> s_holder;
    // The callback names s_holder directly, which a function-local static allows without a
    // capture.
    return s_holder.Get(&CreateStreamManager, [] { s_holder.ReleaseAtExit(); });
}

} // namespace vemo
