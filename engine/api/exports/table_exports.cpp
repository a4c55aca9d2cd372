// The table exports: whole document tables (layer states, display and
// print colours), the print mode, plot scale, paper and comment, and the
// addresses of the document's header, cells and material table.
#include <cstring>

#include "engine/api/exports/export_guard.h"
#include "engine/records/paper_settings.h"
#include "engine/records/style_tables.h"

namespace {

// Copies whole tables between caller arrays and the document, and reads or sets single settings.
// Getters resolve the handle with GyzDocOf, so a protected document still answers. Setters use
// GyzTableWritable, and so do the exports that hand out raw addresses, because a caller could
// write through those. Arguments are tested before the first write, so a refused call leaves the
// document as it was. The array length is not passed: a caller's table must hold 256 int32_t
// values.
constexpr int kGyzTableEntries = 256;

// The document behind a handle when it may change: null for a null or a
// protected document.
CTovwinDoc* GyzTableWritable(GyzDocument* doc)
{
    CTovwinDoc* d = GyzDocOf(doc);
    return d != nullptr && !d->m_bSecured ? d : nullptr;
}

// Reads through memcpy because entry + offset is a byte address: a cast to int32_t* would assume
// an alignment and a type the bytes need not have.
int32_t GyzTableColorWord(const uint8_t* entry, int offset)
{
    int32_t v;
    std::memcpy(&v, entry + offset, sizeof v);
    return v;
}

// Serves display and print colours alike; offset picks which 32-bit word of each colour entry is
// read.
int GyzTableGetColors(GyzDocument* doc, int32_t* values, int offset)
{
    CTovwinDoc* d = GyzDocOf(doc);
    if (d == nullptr || values == nullptr) return 0;
    for (int i = 0; i < kGyzTableEntries; ++i) values[i] = GyzTableColorWord(d->ColorEntry(i), offset);
    return 1;
}

// Writes just the four bytes at offset in each entry, so setting one kind of colour leaves the
// other kind alone.
int GyzTableSetColors(GyzDocument* doc, const int32_t* values, int offset)
{
    CTovwinDoc* d = GyzTableWritable(doc);
    if (d == nullptr || values == nullptr) return 0;
    for (int i = 0; i < kGyzTableEntries; ++i) std::memcpy(d->ColorEntry(i) + offset, &values[i], sizeof values[i]);
    d->SetModifiedFlag();
    return 1;
}

}  // namespace

extern "C" {

int32_t GyzGetLayer(GyzDocument* doc, int32_t* states)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || states == nullptr) return 0;
        // The flags are one byte, so a state read here lies in 0..255.
        for (int i = 0; i < kGyzTableEntries; ++i) states[i] = d->LayerEntry(i)[layer_entry::kFlags];
        return 1;
    });
}

int32_t GyzSetLayer(GyzDocument* doc, const int32_t* states)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzTableWritable(doc);
        if (d == nullptr || states == nullptr) return 0;
        // Bits above the low byte are dropped: a state of 0x1FF is stored, and later read back, as
        // 0xFF.
        for (int i = 0; i < kGyzTableEntries; ++i)
            d->LayerEntry(i)[layer_entry::kFlags] = static_cast<uint8_t>(states[i] & 0xFF);
        d->SetModifiedFlag();
        return 1;
    });
}

int32_t GyzGetColor(GyzDocument* doc, int32_t* colors)
{
    return GyzGuarded<int32_t>(0, 0, [&] { return GyzTableGetColors(doc, colors, color_entry::kDisplay); });
}

int32_t GyzSetColor(GyzDocument* doc, const int32_t* colors)
{
    return GyzGuarded<int32_t>(0, 0, [&] { return GyzTableSetColors(doc, colors, color_entry::kDisplay); });
}

int32_t GyzGetColorPrint(GyzDocument* doc, int32_t* colors)
{
    return GyzGuarded<int32_t>(0, 0, [&] { return GyzTableGetColors(doc, colors, color_entry::kOwn); });
}

int32_t GyzSetColorPrint(GyzDocument* doc, const int32_t* colors)
{
    return GyzGuarded<int32_t>(0, 0, [&] { return GyzTableSetColors(doc, colors, color_entry::kOwn); });
}

int32_t GyzGetPrintMode(GyzDocument* doc, int32_t* mode)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || mode == nullptr) return 0;
        *mode = d->m_nPrintMode;
        return 1;
    });
}

int32_t GyzSetPrintMode(GyzDocument* doc, int32_t mode)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzTableWritable(doc);
        if (d == nullptr) return 0;
        d->m_nPrintMode = mode;
        return 1;
    });
}

int32_t GyzGetPlotScale(GyzDocument* doc, double* scale)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || scale == nullptr) return 0;
        *scale = d->m_dScale;
        return 1;
    });
}

int32_t GyzSetPlotScale(GyzDocument* doc, double scale)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzTableWritable(doc);
        if (d == nullptr) return 0;
        d->m_dScale = scale;
        d->SetModifiedFlag();
        return 1;
    });
}

int32_t GyzGetPaper(GyzDocument* doc, int32_t* type, int32_t* direction, double* left, double* top, double* width,
                    double* height)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        // All six outputs are required; with one of them null nothing is written to the others.
        if (d == nullptr || type == nullptr || direction == nullptr || left == nullptr || top == nullptr ||
            width == nullptr || height == nullptr)
            return 0;
        *type = d->m_nPaperType;
        *direction = d->m_nPaperDir;
        *left = d->m_dPaperLeft;
        *top = d->m_dPaperTop;
        *width = d->m_dPaperWidth;
        *height = d->m_dPaperHeight;
        return 1;
    });
}

int32_t GyzSetPaper(GyzDocument* doc, int32_t type, int32_t direction, double left, double top, double width,
                    double height)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzTableWritable(doc);
        // Tested before any field is stored, so a refused type keeps the old paper whole.
        if (d == nullptr || type < 0 || type >= kPaperTypeCount) return 0;
        // Types 1..16 take their size from the table; 0 keeps what is given.
        if (type != 0) PaperSizeOf(type, direction != 0 ? 1 : 0, &width, &height);
        // Stored after the lookup, when width and height may have been replaced: type 5 with
        // direction 0, given as 1 x 1, is stored as 297 x 210.
        d->m_nPaperType = type;
        d->m_nPaperDir = direction;
        d->m_dPaperLeft = left;
        d->m_dPaperTop = top;
        d->m_dPaperWidth = width;
        d->m_dPaperHeight = height;
        d->SetModifiedFlag();
        return 1;
    });
}

int32_t GyzGetComment(GyzDocument* doc, char* buffer)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || buffer == nullptr) return 0;
        // The byte count is dropped, so an empty comment also answers 1. The buffer must hold 256
        // bytes: 255 of text and the NUL.
        GyzGetDocumentComment(*d, buffer);
        return 1;
    });
}

int32_t GyzSetComment(GyzDocument* doc, const char* text)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzTableWritable(doc);
        if (d == nullptr) return 0;
        // A null text clears the comment.
        return GyzSetDocumentComment(*d, text != nullptr ? text : "");
    });
}

// The address points into the document's own storage, so it must not be freed by the caller or
// used after the document is deleted.
void* GyzGetHeaderPtr(GyzDocument* doc)
{
    return GyzGuarded<void*>(nullptr, 0, [&]() -> void* {
        CTovwinDoc* d = GyzTableWritable(doc);
        return d != nullptr ? d->m_Header.data() : nullptr;
    });
}

void* GyzGetDataPtr(GyzDocument* doc, int32_t index)
{
    return GyzGuarded<void*>(nullptr, 0, [&]() -> void* {
        CTovwinDoc* d = GyzTableWritable(doc);
        // The limit is used cells, not records: a record may span several cells, and an index may
        // fall on any of them. An index equal to the used count is already refused.
        if (d == nullptr || index < 0 || index >= d->m_nUsedCells || d->Records() == nullptr) return nullptr;
        return d->Records() + index;
    });
}

void* GyzGetMaterial(GyzDocument* doc)
{
    return GyzGuarded<void*>(nullptr, 0, [&]() -> void* {
        CTovwinDoc* d = GyzTableWritable(doc);
        // Entry 0 starts the table. A caller reaches entry n by stepping n times
        // GyzGetMaterialStructSize bytes.
        return d != nullptr ? d->MaterialDefinitionEntry(0) : nullptr;
    });
}

int32_t GyzIsMMLEmbedded(GyzDocument* doc)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        return d != nullptr && d->m_bEmbedExtData != 0 ? 1 : 0;
    });
}

int32_t GyzGetMMLPath(GyzDocument* doc, char* buffer)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || buffer == nullptr) return 0;
        // The folder's stored path, cut to the buffer's 260 bytes.
        constexpr std::size_t kGyzMmlPathBytes = 260;
        // Bounded by the array itself, so a folder name that fills it without a NUL is not read
        // past its end.
        const std::size_t n = ::strnlen(d->m_szWorkFolder, sizeof d->m_szWorkFolder);
        // Up to 259 bytes are kept whole; from 260 on the path is cut to 259, which leaves the
        // last byte for the NUL.
        const std::size_t kept = n < kGyzMmlPathBytes ? n : kGyzMmlPathBytes - 1;
        std::memcpy(buffer, d->m_szWorkFolder, kept);
        buffer[kept] = '\0';
        return 1;
    });
}

int32_t GyzGetMaterialStructSize(GyzDocument* doc)
{
    return GyzGuarded<int32_t>(0, 0, [&] { return GyzDocOf(doc) != nullptr ? kMaterialDefinitionBytes : 0; });
}

int32_t GyzGetMaterialSize(GyzDocument* doc)
{
    return GyzGuarded<int32_t>(0, 0, [&] { return GyzDocOf(doc) != nullptr ? 200 : 0; });
}

}  // extern "C"
