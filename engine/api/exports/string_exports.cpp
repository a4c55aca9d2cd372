// The string exports: names and texts of a document by number.  Every text
// is CP932; a set keeps at most the id's limit without splitting a
// double-byte character, a get never writes more than the id's size (its
// limit and the NUL).
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/api/exports/export_guard.h"
#include "engine/records/style_tables.h"
#include "engine/support/mbcs_strings.h"

namespace {

enum class GyzStringIndex { None, Layer, LineType, Color, Width, Entry };

struct GyzStringRow {
    int id;
    GyzStringIndex index;
    int limit;  // bytes kept by a set (the buffer of a get holds limit + 1)
    // The fixed field behind the id; null for the comment.
    char* (*field)(CTovwinDoc& doc, int index);
};

char* GyzStringBytes(uint8_t* p) { return reinterpret_cast<char*>(p); }

const GyzStringRow kGyzStringRows[] = {
    {1, GyzStringIndex::None, 255, nullptr},
    {101, GyzStringIndex::Layer, layer_entry::kNameBytes - 1,
     [](CTovwinDoc& d, int i) { return GyzStringBytes(d.LayerEntry(i) + layer_entry::kName); }},
    {102, GyzStringIndex::LineType, 255,
     [](CTovwinDoc& d, int i) { return GyzStringBytes(d.LineTypeEntry(i) + line_type_entry::kName); }},
    {103, GyzStringIndex::Color, 31,
     [](CTovwinDoc& d, int i) { return GyzStringBytes(d.ColorEntry(i) + color_entry::kName); }},
    {104, GyzStringIndex::Width, 31,
     [](CTovwinDoc& d, int i) { return GyzStringBytes(d.WidthEntry(i) + width_entry::kName); }},
    {105, GyzStringIndex::Entry, 31, [](CTovwinDoc& d, int i) { return GyzStringBytes(d.MaterialDefinitionEntry(i) + 4); }},
    {106, GyzStringIndex::Entry, 31, [](CTovwinDoc& d, int i) { return GyzStringBytes(d.LightDefinitionEntry(i) + 4); }},
};

const GyzStringRow* GyzStringFind(int id)
{
    for (const GyzStringRow& row : kGyzStringRows)
        if (row.id == id) return &row;
    return nullptr;
}

bool GyzStringIndexOk(GyzStringIndex kind, int i)
{
    switch (kind) {
    case GyzStringIndex::None: return true;
    case GyzStringIndex::Layer: return i >= 0 && i < kLayerCount;
    case GyzStringIndex::Color: return i >= 0 && i < kColorCount;
    case GyzStringIndex::LineType: return i >= 0 && i < 32;
    case GyzStringIndex::Width: return i >= 0 && i < 16;
    case GyzStringIndex::Entry: return i >= 0 && i < kExtensionTableEntries;
    }
    return false;
}

// Copies at most limit bytes of text (never half a double-byte character)
// and a NUL into out; the bytes copied.
int GyzStringCopyOut(char* out, const char* text, std::size_t length, int limit)
{
    std::string bounded(text, std::min<std::size_t>(length, static_cast<std::size_t>(limit) + 1));
    char kept[260] = {};
    CopyMbcsString(kept, bounded.c_str(), limit);
    const int n = static_cast<int>(std::strlen(kept));
    std::memcpy(out, kept, static_cast<std::size_t>(n) + 1);
    return n;
}

}  // namespace

int GyzSetDocumentComment(CTovwinDoc& d, const char* text)
{
    char kept[260] = {};
    CopyMbcsString(kept, text, 255);
    d.m_strComment = kept;
    d.SetModifiedFlag();
    return 1;
}

int GyzGetDocumentComment(CTovwinDoc& d, char* buffer)
{
    return GyzStringCopyOut(buffer, d.m_strComment.data(), d.m_strComment.size(), 255);
}

extern "C" {

int32_t GyzGetString(GyzDocument* doc, int32_t id, int32_t index, char* buffer)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || buffer == nullptr) return 0;
        buffer[0] = '\0';
        // The passwords are never given back (ids 201 and 202 are set only).
        const GyzStringRow* row = GyzStringFind(id);
        if (row == nullptr || !GyzStringIndexOk(row->index, index)) return 0;
        if (row->field == nullptr) return GyzGetDocumentComment(*d, buffer);
        const char* field = row->field(*d, index);
        return GyzStringCopyOut(buffer, field, strnlen(field, static_cast<std::size_t>(row->limit) + 1), row->limit);
    });
}

int32_t GyzSetString(GyzDocument* doc, int32_t id, int32_t index, const char* text)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || d->m_bSecured) return 0;
        const char* value = text != nullptr ? text : "";
        if (id == 201 || id == 202) {
            // The passwords of the next protected save: held wiped-on-release
            // bytes, never given back.
            const std::size_t n = std::min<std::size_t>(std::strlen(value), 32);
            (id == 201 ? d->m_Secure.saveOpen : d->m_Secure.saveEdit).assign(value, n);
            return 1;
        }
        const GyzStringRow* row = GyzStringFind(id);
        if (row == nullptr) return 1;
        if (!GyzStringIndexOk(row->index, index)) return 0;
        if (row->field == nullptr) return GyzSetDocumentComment(*d, value);
        char kept[260] = {};
        CopyMbcsString(kept, value, row->limit);
        char* field = row->field(*d, index);
        std::memset(field, 0, static_cast<std::size_t>(row->limit) + 1);
        std::memcpy(field, kept, std::strlen(kept));
        d->SetModifiedFlag();
        return 1;
    });
}

}  // extern "C"
