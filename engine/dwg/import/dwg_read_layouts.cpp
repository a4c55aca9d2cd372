// The paper-space layouts of an import (engine layouts of the document, or
// documents of their own with "bMakeLayoutOverlay") and the pictures a
// drawing refers to, copied into the document's output folder.
#include <cstdio>
#include <cstring>

#include "engine/records/engine_neighbours.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/od_error.h"
#include "engine/records/record_walk.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_system.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"

namespace {

// A picture larger than this is no picture to copy (the record keeps its
// path).
constexpr uint64_t kDwgImageCopyLimit = 0x7FFFFFFFu;
// The first array of a layout the import adds (it grows as records come).
constexpr int kDwgLayoutSlotCells = 1000;

// The folder is cut off first, so a dot in a folder name is never taken for the extension. Only
// the last extension goes: "work\plan.a.dwg" gives "plan.a", and a name without a dot is returned
// whole.
std::string dwglayout_stem(const std::string& name)
{
    const size_t slash = name.find_last_of("\\/");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos) base.resize(dot);
    return base;
}

// Stops at the first drawable record. It looks at the document's current record array, so
// FinishLayouts makes a layout active before asking about it.
bool dwglayout_has_records(const CTovwinDoc& doc)
{
    for (auto& r : WalkRecords(doc.m_Records.data(), doc.m_nUsedCells).AtPastEnd(PastEnd::MeetLast))
        if (PrimIsDrawable(r.rec)) return true;
    return false;
}

}  // namespace

// Makes a layout name usable as part of one file name: "A/B:1" becomes "A_B_1". The result is
// never empty and holds no path separator outside a double-byte character.
std::string DwgSafeLayoutName(const std::string& name)
{
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(name.c_str());
    while (*p) {
        // The second byte of a CP932 character can be 0x5C, the code of the backslash, so a pair
        // is copied whole and not tested byte by byte. The check of p[1] keeps a lead byte at the
        // very end from carrying the loop past the terminator.
        if (platform::cp932_is_lead(*p) && p[1]) {
            out.append(reinterpret_cast<const char*>(p), 2);
            p += 2;
            continue;
        }
        const unsigned char c = *p++;
        const bool bad = c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|", c) != nullptr;
        out += bad ? '_' : static_cast<char>(c);
    }
    // ".." (or any name of dots only) would leave the folder.
    if (out.find_first_not_of('.') == std::string::npos) out.assign(out.size() ? out.size() : 1, '_');
    // Handles dots between other characters: "a..b" gives "a__b" and "a...b" gives "a__.b". Each
    // replacement removes two dots, so the loop ends.
    size_t at;
    while ((at = out.find("..")) != std::string::npos) out.replace(at, 2, "__");
    return out;
}

// Entry i of the layout dictionary becomes pLayouts[i] and, inside the document, layout number i +
// 1. The paper-space walk and FinishLayouts rely on this pairing, so entries must not be reordered
// or removed in between.
int CDwgRead::ConvertLayouts()
{
    OdDbDatabase* db = pDwgDoc->database();
    const auto* dict = kitCast<OdDbDictionary>(db->getLayoutDictionaryId().openObject());
    pDwgDoc->pLayouts.clear();
    pDwgDoc->nLayouts = 0;
    if (!bReadPaperSpace || !dict) return 1;
    const size_t n = dict->numEntries();
    // Every entry is checked before anything is built. The main loop can then use the pointer
    // without a test, and a wrong entry stops the work before a layout has been added.
    for (size_t i = 0; i < n; ++i)
        if (!kitCast<OdDbLayout>(dict->idAt(i).openObject())) throw OdError(eNotThatKindOfClass);
    if (n == 0) return 1;
    try {
        pDwgDoc->pLayouts.resize(n);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    pDwgDoc->nLayouts = static_cast<int>(n);
    const std::string stem = dwglayout_stem(pDwgDoc->fileName);
    for (size_t i = 0; i < n; ++i) {
        auto* layout = kitCast<OdDbLayout>(dict->idAt(i).openObject());
        DWGLayout& out = pDwgDoc->pLayouts[i];
        out.layoutId = layout->objectId();
        // A layout whose block record can't be had keeps a null id, and the rest of its data is
        // still read.
        try {
            out.blockId = layout->getBlockTableRecordId();
        } catch (const OdError&) {
            out.blockId = OdDbObjectId();
        }
        out.name = kitCp932(layout->getLayoutName());
        if (out.name.size() > 511) out.name.resize(511);
        double w = layout->real(44), h = layout->real(45);
        const int rotation = static_cast<int>(layout->integer(73));
        // Rotations 1 and 3 are quarter turns, so the sheet's sides change places: 210 by 297
        // becomes 297 by 210.
        if (rotation == 1 || rotation == 3) std::swap(w, h);
        // The scale is numerator over denominator, so 1 and 50 give 0.02. A zero denominator gives
        // 1.0 in place of a division by zero.
        const double denominator = layout->real(143, 1);
        const double scale = denominator != 0 ? layout->real(142, 1) / denominator : 1.0;
        const KitGroup* lx = layout->findAfter(u"AcDbLayout", 10);
        const KitGroup* ly = layout->findAfter(u"AcDbLayout", 20);
        const double limX = lx ? lx->real : 0, limY = ly ? ly->real : 0;
        int type = 0, dir = 0;
        double mw = w, mh = h;
        MatchPaperSize(w, h, &type, &dir, &mw, &mh);
        if (bMakeLayoutOverlay) {
            out.outputName = stem + "." + DwgSafeLayoutName(out.name) + ".gyz";
            CTovwinDoc* doc = EngineOpenAuxDocument(nullptr, 1, 0, 0);
            out.pDocument = doc;
            if (!doc) continue;
            doc->DeleteContents();
            doc->SetPathName(out.outputName.c_str(), 0);
            // ConvertBlocks has already run, so the main document's block definitions can be
            // merged here, before the layout's entities are converted.
            doc->MergeBlockDefinitions(*pDocument, 0);
            doc->PrepareOutputFolder();
            std::string folder = doc->m_szOutputFolder;
            if (!folder.empty() && folder.back() != '\\') folder += '\\';
            out.modelPath = folder + stem + ".gyz";
            doc->m_dScale = scale;
            doc->m_nPaperType = type;
            doc->m_nPaperDir = dir;
            doc->m_dPaperWidth = mw;
            doc->m_dPaperHeight = mh;
            // The sheet where the layout's limits put it: its left edge at
            // the limits' x, its top edge one paper height (in drawing
            // units) above the limits' y.
            doc->m_dPaperLeft = limX;
            // With limits at y 0, a height of 297 and a scale of 0.02 the top edge lies at 297 /
            // 0.02 = 14850. A zero scale uses the height undivided.
            doc->m_dPaperTop = limY + (scale != 0 ? mh / scale : mh);
        } else {
            int number = static_cast<int>(i) + 1;
            // The slot is allocated under the value `number` holds after the call. It is looked up
            // only when AddLayout returned more than 0, and cells already present are kept.
            if (pDocument->AddLayout(&number, out.name.c_str(), 0, type, dir, mw, mh, limX, limY, 1.0, 1.0, 0, 0,
                                     10.0, 10.0, 0, 0, 0, 0, 0, 0, 0, 0) > 0 &&
                pDocument->m_LayoutCells[number].cells.empty())
                pDocument->AllocLayoutSlot(number, kDwgLayoutSlotCells);
        }
    }
    return 1;
}

// modelPaths gets one string per layout, at the layout's index. It stays empty for a dropped
// layout and for layouts kept inside the main document.
int CDwgRead::FinishLayouts()
{
    auto& layouts = pDwgDoc->pLayouts;
    pDwgDoc->modelPaths.assign(layouts.size(), std::string());
    for (size_t i = 0; i < layouts.size(); ++i) {
        DWGLayout& l = layouts[i];
        if (bMakeLayoutOverlay) {
            CTovwinDoc* doc = l.pDocument;
            if (!doc) continue;
            if (!dwglayout_has_records(*doc)) {
                // The flag is read before closing, because a document that deletes itself may be
                // gone once OnCloseDocument returns.
                const bool autoDelete = doc->m_bAutoDelete != 0;
                doc->OnCloseDocument();
                if (!autoDelete) delete doc;
                l.pDocument = nullptr;
                continue;
            }
            // The tables are taken from the main document after all entities are converted, and
            // before the repair and clean-up steps run on the layout's document.
            std::memcpy(doc->m_Layers, pDocument->m_Layers, sizeof doc->m_Layers);
            std::memcpy(doc->m_Colors, pDocument->m_Colors, sizeof doc->m_Colors);
            std::memcpy(doc->m_LineTypes, pDocument->m_LineTypes, sizeof doc->m_LineTypes);
            std::memcpy(doc->m_Widths, pDocument->m_Widths, sizeof doc->m_Widths);
            const OpenSaveSteps& steps = open_save_steps();
            if (steps.repair_records) steps.repair_records(*doc);
            doc->SelectAll(0, 0, 1);
            if (steps.relink_packages) steps.relink_packages(*doc);
            doc->CompactRecords();
            doc->PurgeUnusedBlocks();
            doc->ComputeDrawingExtents(0, 0, 0, 0);
            doc->BuildPaperFrame();
            // Comes last because the steps above change the document, which should not count as
            // edited by the user.
            doc->SetModifiedFlag(0);
            pDwgDoc->modelPaths[i] = l.modelPath;
        } else {
            pDocument->ChangeActiveLayout(static_cast<int>(i) + 1);
            if (pDocument->GetActiveLayoutNo() != static_cast<int>(i) + 1) continue;
            if (!dwglayout_has_records(*pDocument))
                if (LayoutEntry* e = pDocument->GetLayoutEntry(static_cast<int>(i) + 1)) {
                    e->name[0] = '\0';
                    e->number = 0;
                }
        }
        pDocument->LeaveLayout();
    }
    return 1;
}

// Returns 0 only when there is no output folder. A result of 1 does not mean that a copy was made:
// `path` changes only if one exists, and otherwise keeps its source.
int CDwgRead::CopyImageFile(std::string& path)
{
    CTovwinDoc& doc = *pDocument;
    doc.PrepareOutputFolder();
    if (doc.m_szOutputFolder[0] == '\0') return 0;
    // A picture referred to several times is copied once, and later references get the first
    // copy's path. The two lists run in parallel, so they must grow together.
    for (size_t i = 0; i < imageSources.size(); ++i)
        if (platform::equal_ascii_nocase(imageSources[i], path)) {
            path = imageCopies[i];
            return 1;
        }
    const std::string source = path;
    const std::string posix = platform::resolve_stored_path(source);
    platform::DirEntry info;
    // Only an ordinary file of a picture's size is copied; anything else
    // (a device, a folder, a pipe, a missing file) keeps the path it had.
    if (!platform::is_regular_file(posix) || !platform::file_info(posix, info) || info.size > kDwgImageCopyLimit)
        return 1;
    const size_t slash = source.find_last_of("\\/");
    std::string base = slash == std::string::npos ? source : source.substr(slash + 1);
    std::string ext;
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos) {
        ext = base.substr(dot);
        base.resize(dot);
    }
    std::string folder = doc.m_szOutputFolder;
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    std::string chosen;
    // The first pass tries the plain name, the next ones a number: "photo.jpg", "photo(00).jpg",
    // up to "photo(98).jpg". An existing file is not chosen.
    for (int k = -1; k < 99; ++k) {
        char number[8] = "";
        if (k >= 0) std::snprintf(number, sizeof number, "(%02d)", k);
        const std::string candidate = folder + base + number + ext;
        if (!platform::file_exists(platform::resolve_stored_path(candidate))) {
            chosen = candidate;
            break;
        }
    }
    // Every name taken, or the copy failed: the record keeps the source.
    if (chosen.empty() || !platform::copy_file_bytes(posix, platform::resolve_stored_path(chosen))) return 1;
    // Noted only after the copy succeeded, so a failed one is tried again at the next reference.
    imageSources.push_back(source);
    imageCopies.push_back(chosen);
    path = chosen;
    return 1;
}
