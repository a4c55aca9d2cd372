// The registry of drawing formats, the kind of a path and the runs of its
// entries.
#include "engine/document/open_save/drawing_formats.h"

#include <cstring>

#include "engine/document/open_save/open_notices.h"
#include "engine/document/tovwin_doc.h"
#include "platform/text/ascii_case.h"

namespace {

constexpr int kDrawingFormatOpenUnsupported = 0x10012;
constexpr int kDrawingFormatSaveUnsupported = 0x20012;

bool DrawingFormatNamed(const DrawingFormat& format, const char* kindName)
{
    return kindName != nullptr && std::strcmp(format.kind.name, kindName) == 0;
}

// Whether the extension contains one of the entry's keys.
bool DrawingFormatKeyIn(const DrawingFormat& format, const std::string& extension)
{
    const std::string_view keys = format.kind.keys;
    std::size_t at = 0;
    while (at < keys.size()) {
        std::size_t end = keys.find(' ', at);
        if (end == std::string_view::npos) end = keys.size();
        if (end > at && extension.find(keys.substr(at, end - at)) != std::string::npos) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

void DrawingFormatTable::Add(const DrawingFormat& format)
{
    for (DrawingFormat& entry : entries_)
        if (DrawingFormatNamed(entry, format.kind.name)) {
            entry = format;
            return;
        }
    entries_.push_back(format);
}

void DrawingFormatTable::Remove(const char* kindName)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (DrawingFormatNamed(*it, kindName)) {
            entries_.erase(it);
            return;
        }
}

const DrawingFormat* DrawingFormatTable::Find(const char* kindName) const
{
    for (const DrawingFormat& entry : entries_)
        if (DrawingFormatNamed(entry, kindName)) return &entry;
    return nullptr;
}

DrawingFormatTable& drawing_formats()
{
    static DrawingFormatTable table;
    return table;
}

std::string UpperExtensionOf(const char* path)
{
    if (path == nullptr) return {};
    const std::string p(path);
    const std::size_t slash = p.find_last_of("\\/:");
    const std::size_t dot = p.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return platform::to_ascii_upper(p.substr(dot));
}

const DrawingFormat* OpenFormatOfExtension(const std::string& ext)
{
    for (const DrawingFormat& entry : drawing_formats().Entries())
        if (entry.open && DrawingFormatKeyIn(entry, ext)) return &entry;
    return nullptr;
}

const DrawingFormat* SaveFormatOfExtension(const std::string& ext)
{
    // The entries of rank 0 in their order, then each higher rank.
    const std::vector<DrawingFormat>& entries = drawing_formats().Entries();
    int rank = 0;
    while (true) {
        int next = 0;
        for (const DrawingFormat& entry : entries) {
            if (!entry.save) continue;
            if (entry.kind.saveRank == rank && DrawingFormatKeyIn(entry, ext)) return &entry;
            if (entry.kind.saveRank > rank && (next == 0 || entry.kind.saveRank < next)) next = entry.kind.saveRank;
        }
        if (next == 0) return nullptr;
        rank = next;
    }
}

bool CanOpenDrawingKind(const char* kindName)
{
    const DrawingFormat* format = drawing_formats().Find(kindName);
    return format && format->open && (!format->can_open || format->can_open());
}

bool CanSaveDrawingKind(const char* kindName)
{
    const DrawingFormat* format = drawing_formats().Find(kindName);
    return format && format->save && (!format->can_save || format->can_save());
}

int OpenWithDrawingFormat(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request)
{
    const DrawingFormat* format = request.format;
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
    const DrawingFormat* format = request.format;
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
    // data, true colours of lines, widths that change along polylines, line
    // weights and line-type scales the records could not hold, attributes
    // kept as texts, pattern hatches kept as their lines) is missing from
    // every file saved of it.
    if (doc.m_KeptDrawingRecords.OpenLosses()) leftOut |= kSaveNoticeOpenLosses;
    const int ok = format->save(doc, path, request);
    if (ok == 1) doc.m_nSaveNotice |= leftOut;
    return ok;
}
