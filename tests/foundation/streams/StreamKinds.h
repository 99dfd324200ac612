// The nine stream kinds as a table: each kind's name, what it may do, and a
// call of its try form and of its opening form on any stream factory.
#pragma once

#include "foundation/streams/StreamFactory.h"

#include <functional>
#include <vector>

namespace vemo_test {

// Which way a kind moves bytes: In kinds only read, Out kinds only write, IO kinds do both. The
// tests compare it with the interfaces a returned stream can be cast to.
enum class StreamFace { In, Out, IO };

// One row of the table. Both openers take a factory reference and a URI and widen whatever stream
// comes back to P<IStreamBase>, so a test can loop over all nine kinds with one code path.
struct StreamKind
{
    using Opener = std::function<vemo::P<vemo::IStreamBase>(vemo::IStreamFactory&, vemo::IURI*)>;

    // Used in SCOPED_TRACE and as the kind part of the scripted factory's "<name>:<kind>" log
    // entries, so it must match the strings that factory writes.
    const char* name;
    StreamFace face;
    // Calls the TryOpen… form, which the tests expect to give null when every factory declines.
    Opener tryOpen;
    // Calls the Open… form, which the tests expect to throw where the try form would give null.
    Opener open;
};

// The output and input-output kinds are opened with the given modes.
inline std::vector<StreamKind> StreamKinds(int shareMode, int creationMode, bool deleteOnClose)
{
    using vemo::IStreamBase;
    using vemo::IStreamFactory;
    using vemo::IURI;
    using vemo::P;
    // Short copies that each lambda captures by value, so the table stays usable after this
    // function returns. The In kinds use only s; c and d reach just the Out and IO kinds.
    const int s = shareMode;
    const int c = creationMode;
    const bool d = deleteOnClose;
    // Rows come in groups of three, In, then Out, then IO, each group ordered plain, Resetable,
    // Seekable.
    return {
        { "In", StreamFace::In, [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.TryOpenInStream(u, s)); },
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.OpenInStream(u, s)); } },
        { "ResetableIn", StreamFace::In,
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.TryOpenResetableInStream(u, s)); },
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.OpenResetableInStream(u, s)); } },
        { "SeekableIn", StreamFace::In,
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.TryOpenSeekableInStream(u, s)); },
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.OpenSeekableInStream(u, s)); } },
        { "Out", StreamFace::Out,
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.TryOpenOutStream(u, s, c, d)); },
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.OpenOutStream(u, s, c, d)); } },
        { "ResetableOut", StreamFace::Out,
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.TryOpenResetableOutStream(u, s, c, d)); },
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.OpenResetableOutStream(u, s, c, d)); } },
        { "SeekableOut", StreamFace::Out,
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.TryOpenSeekableOutStream(u, s, c, d)); },
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.OpenSeekableOutStream(u, s, c, d)); } },
        { "IO", StreamFace::IO,
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.TryOpenIOStream(u, s, c, d)); },
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.OpenIOStream(u, s, c, d)); } },
        { "ResetableIO", StreamFace::IO,
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.TryOpenResetableIOStream(u, s, c, d)); },
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.OpenResetableIOStream(u, s, c, d)); } },
        { "SeekableIO", StreamFace::IO,
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.TryOpenSeekableIOStream(u, s, c, d)); },
          [=](IStreamFactory& f, IURI* u) { return P<IStreamBase>(f.OpenSeekableIOStream(u, s, c, d)); } },
    };
}

} // namespace vemo_test
