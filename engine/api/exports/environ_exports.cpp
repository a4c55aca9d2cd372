// The environment exports: engine settings read and changed by number,
// shared by every document (no document, no protection).
#include "engine/api/app/engine_environ.h"
#include "engine/api/exports/export_guard.h"

extern "C" {

double GyzGetEnviron(int32_t id, int32_t /*ignored*/)
{
    return GyzGuarded<double>(0.0, 0, [&] {
        double value = 0.0;
        EngineEnvironGet(id, &value);
        return value;
    });
}

int32_t GyzSetEnviron(int32_t id, int32_t /*ignored*/, double value)
{
    // Callers count every id as set: an unknown one changes nothing.
    return GyzGuarded<int32_t>(1, 0, [&] { return EngineEnvironSet(id, value), 1; });
}

}  // extern "C"
