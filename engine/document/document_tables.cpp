// Block definition and hatch pattern tables: releasing them, the pattern
// lookup by name and the built-in SXF hatch symbols.
#include <algorithm>
#include <cstring>

#include "engine/document/tovwin_doc.h"
#include "engine/geometry/gyz_buf.h"
#include "platform/text/ascii_case.h"

int CTovwinDoc::FreeBlockTable()
{
    m_Blocks.Free();
    m_nBlocks = 0;
    m_BlockNameIndex.Invalidate();
    return 1;
}

int CTovwinDoc::ResizeHatchPatternTable(int n)
{
    if (n < m_nHatchPatterns) return 0;  // never drops defined patterns
    return m_HatchPatterns.Resize(n) ? 1 : 0;
}

int CTovwinDoc::FreeHatchPatternTable()
{
    m_HatchPatterns.Free();
    m_nHatchPatterns = 0;
    return 1;
}

int CTovwinDoc::FindHatchPatternByName(const char* name) const
{
    if (!name) return -1;
    for (int i = 0; i < m_nHatchPatterns; ++i)
        if (platform::equal_cp932_nocase(m_HatchPatterns[i].Name(), name)) return i;
    return -1;
}

HatchPatternEntry* CTovwinDoc::GetHatchPattern(const char* name)
{
    int i = FindHatchPatternByName(name);
    return i < 0 ? nullptr : &m_HatchPatterns[i];
}

int CTovwinDoc::MakeSxfHatchSymbol(const char* name, CGyzBuf& buffer) const
{
    struct Segment {
        double x1, y1, x2, y2;
    };
    static const Segment style7[] = {
        {0, 0, 200, 0}, {200, 0, 200, 100}, {200, 100, 0, 100}, {100, 100, 100, 200},
    };
    const double a = 70.710678118655, b = 141.42135623731, c = 212.13203435596, d = 282.84271247462;
    const Segment style8[] = {
        {0, 0, a, a}, {b, 0, 0, b}, {0, b, a, c}, {a, c, d, 0},
        {c, a, d, b}, {a, c, b, d}, {b, d, c, c}, {c, c, d, d},
    };
    const Segment* segments = nullptr;
    int n = 0;
    if (name && platform::equal_ascii_nocase(name, "sxf_hatch_style_7_symbol")) {
        segments = style7;
        n = 4;
    } else if (name && platform::equal_ascii_nocase(name, "sxf_hatch_style_8_symbol")) {
        segments = style8;
        n = 8;
    } else {
        return -1;
    }
    if (!buffer.Alloc(10)) return -1;
    for (int i = 0; i < n; ++i) {
        Cgyz line;
        MakeLine(&line, segments[i].x1, segments[i].y1, segments[i].x2, segments[i].y2, 0.0, 0.0);
        if (buffer.AppendCell(line) < 0) return -1;
    }
    return buffer.m_nCount;
}

int CTovwinDoc::GetHatchPatternRecords(const char* name, CGyzBuf& buffer)
{
    HatchPatternEntry* entry = name ? GetHatchPattern(name) : nullptr;
    if (!entry) return MakeSxfHatchSymbol(name, buffer);
    const int count = std::max(0, entry->Count());
    if (!buffer.Alloc(count + 10)) return -1;
    // Records the entry's array really holds.
    const int have = std::min(count, entry->cells.capacity());
    if (have > 0 && buffer.Append(have, entry->Records()) < 0) return -1;
    return buffer.m_nCount;
}
