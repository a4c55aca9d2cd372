// The table of drawing formats and the runs of its entries.
#include "engine/document/open_save/drawing_formats.h"

#include "engine/document/open_save/open_notices.h"
#include "engine/document/tovwin_doc.h"

namespace {

constexpr int kDrawingFormatOpenUnsupported = 0x10012;
constexpr int kDrawingFormatSaveUnsupported = 0x20012;

}  // namespace

void DrawingFormatTable::Add(const DrawingFormat& format)
{
    for (DrawingFormat& entry : entries_)
        if (entry.kind == format.kind) {
            entry = format;
            return;
        }
    entries_.push_back(format);
}

void DrawingFormatTable::Remove(DrawingFileKind kind)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->kind == kind) {
            entries_.erase(it);
            return;
        }
}

const DrawingFormat* DrawingFormatTable::Find(DrawingFileKind kind) const
{
    if (kind == DrawingFileKind::None) return nullptr;
    for (const DrawingFormat& entry : entries_)
        if (entry.kind == kind) return &entry;
    return nullptr;
}

DrawingFormatTable& drawing_formats()
{
    static DrawingFormatTable table = [] {
        DrawingFormatTable engine;
        RegisterEngineDrawingFormats(engine);
        return engine;
    }();
    return table;
}

bool CanOpenDrawingKind(DrawingFileKind kind)
{
    const DrawingFormat* format = drawing_formats().Find(kind);
    return format && format->open && (!format->can_open || format->can_open());
}

bool CanSaveDrawingKind(DrawingFileKind kind)
{
    const DrawingFormat* format = drawing_formats().Find(kind);
    return format && format->save && (!format->can_save || format->can_save());
}

int OpenWithDrawingFormat(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request)
{
    const DrawingFormat* format = drawing_formats().Find(request.kind);
    if (!format || !format->open) {
        doc.m_nLastError = kDrawingFormatOpenUnsupported;
        return 0;
    }
    if (format->can_open && !format->can_open()) {
        doc.m_nLastError = format->openUnavailable;
        return 0;
    }
    // What the last drawing's file kept goes with it.
    doc.m_KeptDrawingRecords.Clear();
    return format->open(doc, path, request);
}

int SaveWithDrawingFormat(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request)
{
    const DrawingFormat* format = drawing_formats().Find(request.kind);
    if (!format || !format->save) {
        doc.m_nLastError = kDrawingFormatSaveUnsupported;
        return 0;
    }
    if (format->can_save && !format->can_save()) {
        doc.m_nLastError = format->saveUnavailable;
        return 0;
    }
    int leftOut = format->left_out ? format->left_out(doc, request) : 0;
    // What the drawing lost when it was opened (other programs' extended
    // data, true colours of outlines) is missing from every file saved of it.
    if (doc.m_KeptDrawingRecords.extendedDataLeftOut > 0 || doc.m_KeptDrawingRecords.trueColorsToIndex > 0)
        leftOut |= kSaveNoticeOpenLosses;
    const int ok = format->save(doc, path, request);
    if (ok == 1) doc.m_nSaveNotice |= leftOut;
    return ok;
}
