// Creates three singletons released at exit, the first through a creator that
// uses the second, and one kept to the end of the process, and logs their
// creation and their release at exit to the file named by the first argument.
// A static object that outlives the releases asks for the first and the kept
// one again.
#include "foundation/core/GlobalMutex.h"
#include "foundation/core/StaticHolder.h"
#include "foundation/text/Exception.h"

#include <cstdio>

namespace {

std::FILE* g_log = nullptr;

void Log(const char* line)
{
    if (g_log != nullptr) {
        std::fprintf(g_log, "%s\n", line);
        std::fflush(g_log);
    }
}

class CLogged : public vemo::CObject
{
public:
    explicit CLogged(const char* name) : m_name(name) {}
    ~CLogged() override
    {
        char line[64];
        std::snprintf(line, sizeof(line), "released %s", m_name);
        Log(line);
    }

private:
    const char* m_name;
};

vemo::P<CLogged> GetSecond()
{
    static vemo::TStaticHolder<CLogged> s_holder;
    return s_holder.Get(
        [] {
            Log("created second");
            return vemo::NewObject<CLogged>("second");
        },
        [] { s_holder.ReleaseAtExit(); });
}

vemo::P<CLogged> GetFirst()
{
    static vemo::TStaticHolder<CLogged> s_holder;
    return s_holder.Get(
        [] {
            GetSecond();
            Log("created first");
            return vemo::NewObject<CLogged>("first");
        },
        [] { s_holder.ReleaseAtExit(); });
}

vemo::P<CLogged> GetThird()
{
    static vemo::TStaticHolder<CLogged> s_holder;
    return s_holder.Get(
        [] {
            Log("created third");
            return vemo::NewObject<CLogged>("third");
        },
        [] { s_holder.ReleaseAtExit(); });
}

vemo::P<CLogged>& GetKept()
{
    static vemo::TStaticHolder<CLogged> s_holder;
    return s_holder.GetKept([] {
        Log("created kept");
        return vemo::NewObject<CLogged>("kept");
    });
}

// Made before main and after the global mutex, so it is destroyed after the
// singletons and before the global mutex.
class CLateCaller
{
public:
    CLateCaller() { vemo::GetGlobalMutex(); }
    ~CLateCaller()
    {
        try {
            GetFirst();
            Log("late call answered");
        } catch (const vemo::CException&) {
            Log("late call raised");
        }
        if (GetKept() != nullptr)
            Log("late call of the kept one answered");
    }
};

CLateCaller g_lateCaller;

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    g_log = std::fopen(argv[1], "wb");
    if (g_log == nullptr)
        return 3;
    GetFirst();
    GetKept();
    GetThird();
    GetFirst();
    return 0;
}
