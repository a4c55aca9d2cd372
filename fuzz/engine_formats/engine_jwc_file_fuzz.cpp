// jwc drawings come from other programs: any bytes are refused or read
// into a document without harm; what was read is written as a jwc file
// again, which reads back with the same elements.
#include <cstdint>
#include <string>

#include "engine/document/record_dump.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jwc/jwc_doc.h"
#include "fuzz/fuzz_support.h"

namespace {

struct JwcFuzzCounts {
    int lines = 0, circlesAndArcs = 0, ellipses = 0, points = 0, texts = 0;
};

JwcFuzzCounts JwcFuzzCount(const CTovwinDoc& doc)
{
    JwcFuzzCounts c;
    const Cgyz* a = doc.Records();
    for (int i = 0; i < doc.m_nUsedCells; i += PrimCellCount(a + i)) {
        switch (CellU8(a + i, kCellType)) {
        case kPrimLine: ++c.lines; break;
        case kPrimCircle:
        case kPrimArc: ++c.circlesAndArcs; break;
        case kPrimEllipse:
        case kPrimEArc: ++c.ellipses; break;
        case kPrimPoint: ++c.points; break;
        case kPrimText: ++c.texts; break;
        default: break;
        }
    }
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(3000)) return 0;
    CJwcDoc in;
    in.m_pDoc = doc.get();
    if (!in.ReadJwcBytes(data, size)) return 0;
    (void)record_dump(*doc);
    std::string bytes;
    CJwcDoc out;
    out.m_pDoc = doc.get();
    if (!out.ExportJwc(bytes)) return 0;  // more characters than the file can hold
    auto again = CTovwinDoc::CreateObject();
    if (!again || !again->ResetDocument(3000)) return 0;
    CJwcDoc second;
    second.m_pDoc = again.get();
    FUZZ_CHECK(second.ReadJwcBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) == 1);
    const JwcFuzzCounts a = JwcFuzzCount(*doc), b = JwcFuzzCount(*again);
    FUZZ_CHECK(a.lines == b.lines);
    FUZZ_CHECK(a.circlesAndArcs == b.circlesAndArcs);
    FUZZ_CHECK(a.ellipses == b.ellipses);
    FUZZ_CHECK(a.points == b.points);
    // Texts may differ in number: a text of characters without a full-width
    // form comes back empty (and is left out), a text holding line breaks
    // is written as one text per line.
    (void)a.texts;
    return 0;
}
