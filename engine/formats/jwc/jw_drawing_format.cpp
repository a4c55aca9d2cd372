// The JW-CAD drawing formats' readers and writers: jwc drawings through the
// jwc converter, jww drawings through the jww reader and writer.
#include "engine/formats/jwc/jw_drawing_format.h"

#include <new>

#include "engine/document/open_save/format_left_out.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jwc/jwc_doc.h"
#include "engine/formats/jww/jww_doc.h"
#include "platform/files/win_paths.h"

namespace {

constexpr int kJwcErrOpenNotJwc = 0x10002;
constexpr int kJwcErrOpenFailed = 0x10001;
constexpr int kJwcErrSaveFailed = 0x20001;
constexpr int kJwcErrSaveNoMemory = 0x20002;

int JwFormatOpen(CTovwinDoc& doc, const char* path, bool jww)
{
    doc.LoadDefaultTemplate();
    return OpenJwDrawing(doc, path, jww);
}

// What the JW-CAD files cannot hold is exploded first.
int JwFormatSave(CTovwinDoc& doc, const char* path, bool jww)
{
    if (auto explode = open_save_steps().explode_complex_records; explode && !explode(doc, jww ? 8 : 7, 0x1E001)) {
        doc.m_nLastError = kJwcErrSaveNoMemory;
        return 0;
    }
    return SaveJwDrawing(doc, path, jww);
}

// What a JW-CAD file cannot hold: paper-space layouts and hatch records
// (jww and jwc), pictures and fills (jwc: a fill keeps its outline), and
// layer names (jwc numbers its layers only).
int JwFormatLeftOut(const CTovwinDoc& doc, bool jww)
{
    int notice = DrawingHoldsLongTexts(doc) ? kSaveNoticeTextsSplit : 0;
    if (DrawingHoldsLayouts(doc) || DrawingHoldsRecordType(doc, kPrimHatch)) notice |= kSaveNoticeLeftOut;
    // Placed blocks go out as their records: a definition nothing places
    // is left out.
    if (DrawingHoldsUnusedBlocks(doc)) notice |= kSaveNoticeLeftOut;
    // A dimension is a jww dimension's line and text, the rest it shows
    // loose records: the nearest jww holds.
    if (jww && DrawingHoldsRecordType(doc, kPrimDimension)) notice |= kSaveNoticeMadeNearest;
    if (DrawingHoldsExchangeProperties(doc)) notice |= kSaveNoticePropertiesLeftOut;
    if (jww) return notice;
    if (DrawingHoldsRecordType(doc, kPrimImage) || DrawingHoldsFills(doc)) notice |= kSaveNoticeLeftOut;
    if (DrawingHoldsLayerNames(doc)) notice |= kSaveNoticeNamesLeftOut;
    return notice;
}

}  // namespace

int OpenJwDrawing(CTovwinDoc& doc, const char* path, int jww)
{
    if (jww) {
        try {
            CJwwDoc reader;
            reader.m_pDoc = &doc;
            return reader.ReadJww(platform::resolve_stored_path(path ? path : "").c_str());
        } catch (const std::bad_alloc&) {
            doc.m_nLastError = kJwcErrOpenNotJwc;
        }
        return 0;
    }
    try {
        CJwcDoc jwc;
        jwc.m_pDoc = &doc;
        if (jwc.ReadJwc(platform::resolve_stored_path(path ? path : "").c_str())) return 1;
        doc.m_nLastError = jwc.m_bRefused ? kJwcErrOpenNotJwc : kJwcErrOpenFailed;
    } catch (const std::bad_alloc&) {
        doc.m_nLastError = kJwcErrOpenNotJwc;
    }
    return 0;
}

int SaveJwDrawing(CTovwinDoc& doc, const char* path, int jww)
{
    if (jww) {
        try {
            CJwwDoc writer;
            writer.m_pDoc = &doc;
            const int ok = writer.WriteJww(platform::resolve_stored_path(path ? path : "").c_str());
            if (ok == 1 && writer.m_bMadeNearest) doc.m_nSaveNotice |= kSaveNoticeMadeNearest;
            if (ok == 1 && writer.m_bLayerSettingsLeftOut) doc.m_nSaveNotice |= kSaveNoticeLeftOut;
            return ok;
        } catch (const std::bad_alloc&) {
            doc.m_nLastError = kJwcErrSaveNoMemory;
        }
        return 0;
    }
    try {
        CJwcDoc jwc;
        jwc.m_pDoc = &doc;
        if (jwc.WriteJwc(platform::resolve_stored_path(path ? path : "").c_str())) {
            if (jwc.m_bMadeNearest) doc.m_nSaveNotice |= kSaveNoticeMadeNearest;
            return 1;
        }
        doc.m_nLastError = kJwcErrSaveFailed;
    } catch (const std::bad_alloc&) {
        doc.m_nLastError = kJwcErrSaveNoMemory;
    }
    return 0;
}

int OpenJwcDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    return JwFormatOpen(doc, path, false);
}

int OpenJwwDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    return JwFormatOpen(doc, path, true);
}

int SaveJwcDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    return JwFormatSave(doc, path, false);
}

int SaveJwwDrawing(CTovwinDoc& doc, const char* path, const DrawingFileRequest&)
{
    return JwFormatSave(doc, path, true);
}

int JwcDrawingLeftOut(const CTovwinDoc& doc, const DrawingFileRequest&) { return JwFormatLeftOut(doc, false); }

int JwwDrawingLeftOut(const CTovwinDoc& doc, const DrawingFileRequest&) { return JwFormatLeftOut(doc, true); }
