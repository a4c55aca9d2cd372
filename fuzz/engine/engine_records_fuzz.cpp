// Engine record arrays come from files, the clipboard, the C API and the
// solid engine: every walk, search, collector and the flattening must cope
// with any cells and never read past the array.
//
// Input: 8 bytes of parameters, then 64-byte cells; an end marker follows
// the last whole cell.  The document's array is cut to exactly its cells, so
// the sanitizer sees any read beyond it.
//   byte 0-1  link key for the searches
//   byte 2    record type for the search by key
//   byte 3    start index of the searches (modulo the cell count + 1)
//   byte 4    layer for the mask and layer tests
//   byte 5-7  spare
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "engine/records/cell_array.h"
#include "engine/document/layouts/viewport_outline.h"
#include "engine/document/record_dump.h"
#include "engine/document/record_links.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/long_name_table.h"
#include "engine/records/property_set.h"
#include "engine/records/reference_paths.h"
#include "engine/view/mapping/tovwin_view.h"

namespace {

constexpr std::size_t kParams = 8;
constexpr int kMaxCells = 3000;

// A fresh document for each input, built in the same storage every time: the
// document holds its style tables in place (most of a megabyte), and a new
// heap block per input cost far more in fresh pages than the input's work.
class DocumentInPlace {
public:
    DocumentInPlace() : doc_(new (storage_) CTovwinDoc) {}
    ~DocumentInPlace() { doc_->~CTovwinDoc(); }
    DocumentInPlace(const DocumentInPlace&) = delete;
    DocumentInPlace& operator=(const DocumentInPlace&) = delete;
    CTovwinDoc* operator->() const { return doc_; }
    CTovwinDoc& operator*() const { return *doc_; }

private:
    alignas(CTovwinDoc) static inline unsigned char storage_[sizeof(CTovwinDoc)];
    CTovwinDoc* doc_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kParams) return 0;
    const int key = data[0] | (data[1] << 8);
    const int type = data[2];
    int n = static_cast<int>((size - kParams) / sizeof(Cgyz));
    if (n > kMaxCells) n = kMaxCells;
    const int start = n ? data[3] % (n + 1) : 0;
    const int layer = data[4];

    std::vector<Cgyz> cells(static_cast<std::size_t>(n) + 1);
    if (n) std::memcpy(cells.data(), data + kParams, static_cast<std::size_t>(n) * sizeof(Cgyz));
    cells[static_cast<std::size_t>(n)] = Cgyz{};
    cells[static_cast<std::size_t>(n)].bytes[0] = kPrimEnd;

    // Searches over a given run, its exact size.
    PrimArrayFindHatch(key, n, cells.data());
    PrimArrayFindExtPolyByHatchNo(key, n, cells.data());
    PrimArrayFindHatchPackage(key, n, cells.data());
    PrimArrayFindExtPoly(key, n, cells.data());
    FindObjPropertyRecordByText(cells.data(), "TOVCAD_SYSTEM_LONG_NAME", "FONT", 0, n, true);
    record_dump(cells.data(), n);

    DocumentInPlace doc;
    if (!doc->ResetDocument(n + 1001)) return 0;  // room enough: no growth
    if (doc->AppendRecords(n, cells.data()) < 0) return 0;
    doc->ReserveCells(doc->m_nUsedCells + 1);  // no spare cells: reads past the end are caught

    record_dump(*doc);
    doc->FindCurveApproximation(key, start);
    doc->FindCurveDefinition(key, start);
    doc->FindRecordByKey(type, key, start);
    doc->FindBlockPackage(key, start);
    doc->FindBlockReference(key, start);
    doc->FindDimensionPackage(key, start);
    doc->FindDimensionByKey(key, start);
    doc->FindLeaderPackage(key, start);
    doc->FindLeaderByKey(key, start);
    doc->FindRegionPolygon(key, start);
    doc->FindRegionUser(key, start);
    doc->FindDimText(key, start);
    doc->FindDimElement(key, start);
    doc->FindObjPropertyByName("TOVCAD_SYSTEM_COMPOUND_CURVE", start);
    doc->FindObjPropertyByNameAndKey("TOVCAD_SYSTEM_LONG_NAME", "BLOCK", start);
    doc->HasCurveDefinition(start);
    doc->HasOleRecords();
    doc->FindEnclosingPackage(start);
    doc->PackageContainsType(type, 1, start);
    doc->PackageContainsType(type, 0, start);

    uint8_t keys[kKeyBitmapBytes];
    doc->CollectCurveKeys(keys);
    doc->CollectDimIds(keys);
    doc->CollectBlockKeys(keys);
    doc->CollectDimensionKeys(keys);
    doc->CollectLeaderKeys(keys);
    doc->CollectExtPolyKeys(keys);
    doc->CollectHatchKeys(keys);
    doc->CollectRegionKeys(keys);
    uint8_t flags[256];
    doc->CollectUsedLineTypes(flags);
    doc->SetUsedLayerBits(1);

    char name[kLongNameBufferBytes];
    CPropertySet set;
    const Cgyz* a = doc->Records();
    for (int i = 0; i < doc->m_nUsedCells; ++i) {
        doc->GetRecordLongNameAt(i, name);
        doc->ReadObjProperty(i, set);
        if (PrimCellCount(a + i) <= doc->m_nUsedCells - i) {
            char absolute[kPathBufferBytes], relative[kPathBufferBytes];
            GetReferencePaths(a + i, absolute, relative);
            RecordMaskAllowsLayer(a + i, layer);
        }
    }
    doc->PurgeUnusedLongNames(0);

    // Boxes, the drawing extents, the transparent count and the records
    // turned into a view's frame.
    doc->ComputeDrawingExtents(layer & 1, start, (layer >> 1) & 1, 0);
    doc->CountTransparentRecords(start, layer & 1, (layer >> 1) & 1);
    CTovwinView view;
    view.SetViewRotation(1, 30);
    std::vector<Cgyz> turned;
    for (int i = 0; i < doc->m_nUsedCells && PrimType(a + i) != kPrimEnd;) {
        const int cells = PrimCellCount(a + i);
        if (cells > doc->m_nUsedCells - i) break;
        turned.assign(a + i, a + i + cells);
        view.RotateRecordToView(a + i, turned.data());
        double box[6];
        doc->GetRecordExtents(a + i, &box[0], &box[1], &box[2], &box[3], &box[4], &box[5], 1, 1, 1);
        if (PrimType(a + i) == kPrimViewport) PrimViewportOutline(a + i);
        if (PrimType(a + i) == kPrimImage) {
            double xs[5], ys[5];
            doc->ImageOutline(a + i, xs, ys, 1);
        }
        i += cells;
    }

    // The operations that change the array, each on what the last left.
    for (int i = 0; i < doc->m_nUsedCells; ++i) {
        if (PrimType(doc->Records() + i) != kPrimPackage) continue;
        switch ((i + type) % 4) {
        case 0: doc->RemoveBlockPackagesIn(i); break;
        case 1: doc->RemoveDimensionPackagesIn(i); break;
        case 2: doc->RemoveLeaderPackagesIn(i); break;
        default: doc->RemoveHatchPackagesIn(i); break;
        }
    }
    doc->ReplaceRecordPaths(start, "C:\\a\\b.gyz", "..\\b.gyz");
    doc->ApplyPointFlagSetting();
    doc->RemoveCompoundCurveMarks(0);
    doc->SelectAll(1, 0, 0);
    doc->CountSelected();
    doc->DeleteSelected(start);
    doc->RemoveCompositeRecords();
    doc->DeleteOleRecords();
    record_dump(*doc);
    // The text check, the gathering of the selection and the layouts, on
    // what the edits left.
    for (int i = 0; i < doc->m_nUsedCells && PrimType(doc->Records() + i) != kPrimEnd;) {
        const int cells = PrimCellCount(doc->Records() + i);
        if (cells > doc->m_nUsedCells - i) break;
        doc->CheckTextRecord(i);
        i += cells;
    }
    int first = 0, count = 0;
    doc->SelectAll(1, 0, 0);
    doc->GatherSelectedRecords(&first, &count);
    doc->SetUpLayouts();
    doc->MarkUsedLayers(1);
    if (doc->EnterLayout(1 + layer % kLastLayoutNo)) doc->AppendRecords(n > 0 ? 1 : 0, cells.data());
    doc->MergeAllLayouts();
    doc->EmitLayoutRecords();
    doc->CompactRecords();
    doc->LoadLongNameTables();
    record_dump(*doc);
    // Every linked package rebuilt as after a read, and the 3D form of each
    // record whose cells lie inside the array.
    doc->RelinkAllPackages();
    for (int i = 0; i < doc->m_nUsedCells && PrimType(doc->Records() + i) != kPrimEnd;) {
        const int cells = PrimCellCount(doc->Records() + i);
        if (cells > doc->m_nUsedCells - i) break;
        doc->ExtrudeRecord(doc->Records() + i);
        i += cells;
    }
    record_dump(*doc);
    return 0;
}
