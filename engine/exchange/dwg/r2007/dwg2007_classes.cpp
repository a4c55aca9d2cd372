/*
 * Reads and writes the list of classes as one framed record with two streams, numbers and flags in
 * the data stream and the three names in the string stream. Nothing in the streams labels a field,
 * so the reader and the writer must go through them in the same order. No count is stored; reading
 * goes on while enough data bits are left for another class.
 */
#include "engine/exchange/dwg/r2007/dwg2007_classes.h"

#include <algorithm>

#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/r2007/dwg2007_streams.h"

std::vector<Dwg2007Class> dwg2007ReadClasses(const std::string& section)
{
    const char* part = "クラス";
    const Dwg2007FramedSection framed =
        dwg2007ReadFramed(section, DwgSentinel::kClassesBegin, DwgSentinel::kClassesEnd, part);
    Dwg2007RecordReader r(reinterpret_cast<const uint8_t*>(framed.bytes.data()), framed.bytes.size(), 32,
                          framed.bitsize, part);
    const int highest = r.data.bs();
    r.data.rc();
    r.data.rc();
    r.data.b();
    std::vector<Dwg2007Class> out;
    // Each class takes at least 40 bits of data.
    while (r.data.bitsLeft() >= 40) {
        Dwg2007Class c;
        c.number = r.data.bs();
        c.proxy_flags = r.data.bs();
        c.app = dwg2007ReadText(r.strings);
        c.cpp = dwg2007ReadText(r.strings);
        c.dxf = dwg2007ReadText(r.strings);
        c.was_proxy = r.data.b() != 0;
        c.item_class_id = r.data.bs();
        c.instances = r.data.bl();
        c.dwg_version = r.data.bs();
        c.maintenance = r.data.bs();
        c.unknown1 = r.data.bl();
        c.unknown2 = r.data.bl();
        // The lower limit fits the writer, which starts its highest number at 499; the upper one
        // is the number read at the start of the section.
        if (c.number < 500 || c.number > highest) dwgFailDamaged(part, "の番号が正しくありません");
        out.push_back(std::move(c));
    }
    // Names are taken in step with the entries, so string bits left over mean that the two streams
    // do not agree.
    if (r.strings.bitsLeft() != 0) dwgFailDamaged(part, "の文字列ストリームの長さが合いません");
    return out;
}

std::string dwg2007WriteClasses(const std::vector<Dwg2007Class>& classes)
{
    Dwg2007RecordWriter w;
    // The highest number comes before the entries, so it needs a pass of its own. An empty list
    // writes 499, and classes 500 and 503 write 503.
    int highest = 499;
    for (const Dwg2007Class& c : classes) highest = std::max(highest, c.number);
    w.data.bs(highest);
    w.data.rc(0);
    w.data.rc(0);
    w.data.b(1);
    for (const Dwg2007Class& c : classes) {
        w.data.bs(c.number);
        w.data.bs(c.proxy_flags);
        dwg2007WriteText(w.strings, c.app);
        dwg2007WriteText(w.strings, c.cpp);
        dwg2007WriteText(w.strings, c.dxf);
        w.data.b(c.was_proxy ? 1 : 0);
        w.data.bs(c.item_class_id);
        w.data.bl(c.instances);
        w.data.bs(c.dwg_version);
        w.data.bs(c.maintenance);
        w.data.bl(c.unknown1);
        w.data.bl(c.unknown2);
    }
    return dwg2007WriteFramed(w, DwgSentinel::kClassesBegin, DwgSentinel::kClassesEnd);
}
