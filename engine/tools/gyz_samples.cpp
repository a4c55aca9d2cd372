// gyz_samples: writes small engine drawings made by the engine's own
// operations as a caller of the engine makes them.
//
//   gyz_samples blocks OUT       the block "Window" (two lines) registered
//       from records, placed twice (once as it is, once twice as wide and
//       turned by 90 degrees) with its block packages, and a square hatched
//       by horizontal lines 10 apart whose hatch package is left to the
//       opening (files need not carry it)
//   gyz_samples dimensions OUT   a linear dimension from (0, 0) to (100, 0)
//       with extension lines from (0, -50) and (100, -50), and a leader
//       from (200, 0) to (300, 100) with the text "A", texts 10 high; both
//       stored without their packages, which the opening builds
//   gyz_samples gradient OUT     a star of 24 corners (radii 100 and 60
//       about (0, 0)) with a square hole from (-20, -20) to (20, 20),
//       filled by a gradient from red at (-100, 0) to blue at (100, 0) whose
//       hatch package is left to the opening: its bands are cut to the star
//       and the hole by the region booleans
//   gyz_samples old OUT          an archive of the oldest version (the
//       save version 1): a line from (0, 0) to (100, 0) on layer 230 in
//       colour 40, and the block "Door" (a line from (0, 0) to (0, 50)
//       whose colour and line type come from the reference) placed at
//       (200, 0) in colour 3, the block's line marked inherited as the
//       oldest archives mark it
//
// OUT is a ".gyx", ".gyz" or any name the save knows.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/document/dimensions/dimension_builder.h"
#include "engine/api/app/engine_formats.h"
#include "engine/formats/archive/archive_format.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/old_versions/old_version_records.h"

namespace {

bool SampleAddHatchedSquare(CTovwinDoc& doc, double x, double y, double side)
{
    std::vector<Cgyz> area(6);
    area[0].bytes[kCellType] = kPrimExtPoly;
    PrimSetCellCount(&area[0], 6);
    SetCellU8(&area[0], 17, kPolyClosed);
    SetCellU16(&area[0], 28, 1);
    area[1].bytes[kCellType] = kPrimPolyline;
    PrimSetCellCount(&area[1], 5);
    SetCellU8(&area[1], 17, kPolyClosed);
    const double xs[5] = {x, x + side, x + side, x, x}, ys[5] = {y, y, y + side, y + side, y};
    for (int k = 0; k < 4; ++k) {
        doc.MakeLine(&area[2 + k], xs[k], ys[k], xs[k + 1], ys[k + 1], 0, 0);
        SetCellU8(&area[2 + k], kCellFlag, kFlagChild);
    }
    std::vector<Cgyz> hatch(2);
    hatch[0].bytes[kCellType] = kPrimHatch;
    PrimSetCellCount(&hatch[0], 2);
    SetCellU16(&hatch[0], 18, 1);
    hatch[1].bytes[kCellType] = kKindHatchFirst;
    SetCellF64(&hatch[1], 16, x);
    SetCellF64(&hatch[1], 24, y + 5);
    SetCellF64(&hatch[1], 32, 10);
    for (Cgyz* c : {&area[0], &hatch[0]}) doc.ApplyCurrentAttribute(c);
    return doc.AppendRecords(6, area.data()) >= 0 && doc.AppendRecords(2, hatch.data()) >= 0;
}

// An extended polygon of the rims (the first the outline, the others
// holes) filled by a gradient of the colours from `from` to `to`; the hatch
// package is left to the opening.
bool SampleAddGradientArea(CTovwinDoc& doc, const std::vector<std::vector<double>>& rims, double from_x, double to_x,
                           int from_rgb, int to_rgb)
{
    std::vector<Cgyz> area(1);
    area[0].bytes[kCellType] = kPrimExtPoly;
    SetCellU8(&area[0], 17, kPolyClosed);
    SetCellU16(&area[0], 28, 1);
    SetCellU16(&area[0], 30, static_cast<uint16_t>(rims.size() - 1));
    for (const std::vector<double>& rim : rims) {
        const int n = static_cast<int>(rim.size() / 2);
        Cgyz head{};
        head.bytes[kCellType] = kPrimPolyline;
        PrimSetCellCount(&head, n + 1);
        SetCellU8(&head, 17, kPolyClosed);
        doc.ApplyCurrentAttribute(&head);
        area.push_back(head);
        for (int k = 0; k < n; ++k) {
            Cgyz line{};
            const int m = (k + 1) % n;
            doc.MakeLine(&line, rim[2 * k], rim[2 * k + 1], rim[2 * m], rim[2 * m + 1], 0, 0);
            SetCellU8(&line, kCellFlag, kFlagChild);
            area.push_back(line);
        }
    }
    PrimSetCellCount(&area[0], static_cast<int>(area.size()));
    std::vector<Cgyz> hatch(2);
    hatch[0].bytes[kCellType] = kPrimHatch;
    PrimSetCellCount(&hatch[0], 2);
    SetCellU8(&hatch[0], 16, 2);
    SetCellU16(&hatch[0], 18, 1);
    SetCellF64(&hatch[0], 80, from_x);
    SetCellF64(&hatch[0], 88, 0);
    SetCellF64(&hatch[0], 96, to_x);
    SetCellF64(&hatch[0], 104, 0);
    SetCellI32(&hatch[0], 112, from_rgb);
    SetCellI32(&hatch[0], 116, to_rgb);
    SetCellU8(&hatch[0], 120, 5);
    for (Cgyz* c : {&area[0], &hatch[0]}) doc.ApplyCurrentAttribute(c);
    return doc.AppendRecords(static_cast<int>(area.size()), area.data()) >= 0 &&
           doc.AppendRecords(2, hatch.data()) >= 0;
}

bool SampleGradient(CTovwinDoc* doc)
{
    std::vector<double> star;
    for (int k = 0; k < 24; ++k) {
        const double r = k % 2 ? 60 : 100, a = 3.141592653589793 * k / 12;
        star.push_back(r * std::cos(a));
        star.push_back(r * std::sin(a));
    }
    const std::vector<double> hole = {-20, -20, -20, 20, 20, 20, 20, -20};
    return SampleAddGradientArea(*doc, {star, hole}, -100, 100, 0x0000FF, 0xFF0000);
}

bool SampleBlocks(CTovwinDoc* doc)
{
    const int start = doc->AddLine(0, 0, 100, 0, 0, 0);
    doc->AddLine(0, 0, 0, 50, 0, 0);
    doc->SelectAll(0, 0, 1);
    doc->ChangeFlagsFrom(start, kFlagSelected, 1);
    if (!doc->DefineBlock(start, "Window", 0, 0, 0, 0)) return false;
    doc->SelectAll(0, 0, 1);
    for (auto& r : WalkRecords(doc->Records(), start, doc->m_nUsedCells).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
        SetCellU8(r.rec, kCellType, kPrimDeleted);
    doc->CompactRecords();
    const int first = doc->AddBlockReference("Window", 0, 200, 0, 1, 1, 0);
    if (first < 0 || doc->RelinkBlockReference(first) < 0) return false;
    const int second = doc->AddBlockReference("Window", 200, 200, 0, 2, 1, 90);
    if (second < 0 || doc->RelinkBlockReference(second) < 0) return false;
    return SampleAddHatchedSquare(*doc, 300, 0, 100);
}

bool SampleDimensions(CTovwinDoc* doc)
{
    // Texts 10 high and 10 wide (a document without the program's settings
    // has no text size).
    for (TEXT_STYLE* st : {&doc->m_CurTextStyle, &doc->m_TextStyles[0]}) {
        SetTextStyleF64(*st, text_style::kHeight, 10);
        SetTextStyleF64(*st, text_style::kWidth, 10);
    }
    DimensionBuilderValues v;
    v.x1 = 0, v.y1 = 0, v.x2 = 100, v.y2 = 0;
    v.ex1 = 0, v.ey1 = -50, v.ex2 = 100, v.ey2 = -50;
    v.gap1 = v.gap2 = 2;
    v.ext1 = v.ext2 = 3;
    v.value = 100;
    if (doc->AddDimension(v, 0) < 0) return false;
    const double xs[2] = {200, 300}, ys[2] = {0, 100};
    std::vector<Cgyz> leader(12);
    const int n = doc->MakeLeader(leader.data(), 12, 0, 0, 1, 0, 2, xs, ys, nullptr, nullptr, 3, 1, 300, 100, 0, 0,
                                  "A");
    if (n <= 0) return false;
    doc->ApplyCurrentAttribute(leader.data());
    return doc->AppendRecords(n, leader.data()) >= 0;
}

// The block's lines marked inherited (colour and line type 255), as the
// oldest archives mark them.
void SampleMarkInherited(CTovwinDoc& doc)
{
    for (int b = 0; b < doc.m_nBlocks; ++b) {
        BlockDefinition& def = doc.m_Blocks[b];
        for (auto& r : WalkRecords(def.Records(), def.Used()).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
            if (r.type() == kPrimLine) {
                SetCellU8(r.rec, kCellColor, 255);
                SetCellU8(r.rec, kCellLineType, 255);
            }
    }
}

bool SampleOldVersion(CTovwinDoc* doc)
{
    doc->m_CurAttr.layer = 230;
    doc->m_CurAttr.color = 40;
    doc->AddLine(0, 0, 100, 0, 0, 0);
    doc->m_CurAttr.layer = 1;
    doc->m_CurAttr.color = 3;
    const int start = doc->AddLine(0, 0, 0, 50, 0, 0);
    doc->SelectAll(0, 0, 1);
    doc->ChangeFlagsFrom(start, kFlagSelected, 1);
    if (!doc->DefineBlock(start, "Door", 0, 0, 0, 0)) return false;
    doc->SelectAll(0, 0, 1);
    for (auto& r : WalkRecords(doc->Records(), start, doc->m_nUsedCells).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
        SetCellU8(r.rec, kCellType, kPrimDeleted);
    doc->CompactRecords();
    const int ref = doc->AddBlockReference("Door", 200, 0, 0, 1, 1, 0);
    if (ref < 0 || doc->RelinkBlockReference(ref) < 0) return false;
    engineSettings.m_nSaveVersion = 1;
    // The save's own downgrade writes concrete colours: the marks go in
    // after it, where an old program's file has them.
    archive_format_steps().convert_old_attributes = [](CTovwinDoc& d, int version, int saving) {
        ConvertOldVersionAttributes(d, version, saving);
        if (saving) SampleMarkInherited(d);
    };
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool blocks = argc == 3 && std::strcmp(argv[1], "blocks") == 0;
    const bool dimensions = argc == 3 && std::strcmp(argv[1], "dimensions") == 0;
    const bool old = argc == 3 && std::strcmp(argv[1], "old") == 0;
    const bool gradient = argc == 3 && std::strcmp(argv[1], "gradient") == 0;
    if (!blocks && !dimensions && !old && !gradient) {
        std::fprintf(stderr, "usage: gyz_samples blocks|dimensions|gradient|old OUT\n");
        return 2;
    }
    InstallEngineFormats();
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(3000)) return 1;
    const bool made = blocks       ? SampleBlocks(doc.get())
                      : dimensions ? SampleDimensions(doc.get())
                      : gradient   ? SampleGradient(doc.get())
                                   : SampleOldVersion(doc.get());
    if (!made) return 1;
    if (!doc->OnSaveDocument(argv[2])) {
        std::fprintf(stderr, "gyz_samples: cannot write %s: error 0x%X\n", argv[2],
                     static_cast<unsigned>(doc->m_nLastError));
        return 1;
    }
    return 0;
}
