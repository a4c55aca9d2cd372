// The nearest entry of the document's colour table.
#include "engine/document/tovwin_doc.h"
#include "engine/formats/old_versions/old_version_records.h"

// Scans the entries first..last, clamped to the table, for the smallest squared distance; since
// just a strictly smaller one replaces the best, the lowest of equally near indexes wins.
int NearestColour(const CTovwinDoc& doc, uint32_t rgb, int first, int last)
{
    if (first > last) return -1;
    if (first < 0) first = 0;
    // A range wholly outside the table is empty after clamping, and -1 is returned.
    if (last > kColorTableEntries - 1) last = kColorTableEntries - 1;
    const int r = static_cast<int>(rgb & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
              b = static_cast<int>((rgb >> 16) & 0xFF);
    int best = -1;
    long long bestDistance = 0;
    for (int i = first; i <= last; ++i) {
        const uint8_t* e = doc.ColorEntry(i);
        const long long dr = e[0] - r, dg = e[1] - g, db = e[2] - b;
        const long long d = dr * dr + dg * dg + db * db;
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
            if (d == 0) break;
        }
    }
    return best;
}
