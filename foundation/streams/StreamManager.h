// The stream manager: the process-wide stream factory that hands each request
// to its registered factories in turn.
#pragma once

#include "foundation/collections/SimpleArray.h"
#include "foundation/core/Mutex.h"
#include "foundation/core/Object.h"
#include "foundation/streams/StreamFactory.h"

namespace vemo {

class IStreamManager : public virtual IStreamFactory
{
public:
    // Appends the factory to the list; the same factory may be added twice.
    virtual void AddFactory(IStreamFactory* factory) = 0;
    // Removes the first entry that is this factory; nothing when it is absent.
    virtual void RemoveFactory(IStreamFactory* factory) = 0;
};

// A try form asks the factories in the order they were added and answers the
// first stream one of them gives, or null. An error of a factory passes out
// unchanged and the later factories are not asked. Every operation holds the
// manager's mutex throughout, calls into the factories included; the mutex is
// recursive, so a factory may call back into the manager. A "file" URI or
// one without scheme that would name another item than its segments say
// (FileURIGuard.h) is refused with CFileError before any factory is asked.
class CStreamManager : public CObject, public virtual IStreamManager
{
public:
    static P<CStreamManager> Create();

    CStreamManager();
    ~CStreamManager() override;
    CStreamManager(const CStreamManager&) = delete;
    CStreamManager& operator=(const CStreamManager&) = delete;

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

    void AddFactory(IStreamFactory* factory) override;
    void RemoveFactory(IStreamFactory* factory) override;

private:
    // Asks each factory in turn with its try form of one kind, after refusing
    // a file URI that would name another file (CFileError).
    template <class Stream, class... Params, class... Args>
    P<Stream> AskFactories(P<Stream> (IStreamFactory::*tryOpen)(Params...), IURI* uri, Args... args);

    P<IMutex> m_mutex;
    TCleaningSimpleArray<P<IStreamFactory>> m_factories;
};

// A new manager with the disk stream factory in its list: every "file" URI
// can be opened through it from its first moment.
P<IStreamManager> CreateStreamManager();
// The process-wide manager, made by CreateStreamManager on the first call and
// released at exit; raises when called after that.
P<IStreamManager> GetStreamManager();

namespace win32 {

// Adds a new disk stream factory to the manager; the manager keeps it alive.
void RegisterDiskStreamFactory(IStreamManager* manager);

} // namespace win32

} // namespace vemo
