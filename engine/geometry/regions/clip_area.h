// Record areas as the clip operations fill them (used inside this room).
#pragma once

#include <cstring>

#include "engine/records/cell_array.h"

namespace clip_area {

// Releases the area and makes a new one of n cells; false when memory is
// short.
inline bool Start(RecordArea* area, int* count, int n)
{
    area->Reset();
    *count = 0;
    return area->Allocate(n < 1 ? 1 : n);
}

// Appends n cells, growing to (used + n + 10) cells when they do not fit.
inline bool Append(RecordArea* area, int* count, const Cgyz* cells, int n)
{
    if (n <= 0) return true;
    if (*count + n > area->capacity()) {
        if (!*area) {
            if (!area->Allocate(*count + n + 10)) return false;
        } else if (!area->Grow(*count + n + 10)) {
            return false;
        }
    }
    std::memcpy(area->data() + *count, cells, sizeof(Cgyz) * n);
    *count += n;
    area->set_count(*count);
    return true;
}

}  // namespace clip_area
