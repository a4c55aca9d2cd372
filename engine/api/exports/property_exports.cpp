// The property exports of the C interface: the drawing's own properties
// (object-property records of the drawing's property set) as texts, the
// property text of one record or of the selected records, and the text a
// text record shows.  Texts handed out are movable blocks of the engine
// (text length + 100 bytes), freed with GyzGlobalFree.
#include <cstring>
#include <string>
#include <vector>

#include "engine/api/exports/record_api.h"
#include "engine/text/record_xml.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/property_set.h"

namespace {

// Reads properties out of a document and hands them to C callers as plain text or XML. One walk
// over the drawing's property records serves both the lookup by name and the full listing; one XML
// builder serves both the single record and the selection. The texts are built in engine strings
// first, then copied into a caller's buffer or a movable block. Nothing here changes the document,
// so a protected one is not refused.
constexpr const char* kDrawingPropertySet = "TOVCAD_SYSTEM_DRAWING_PSET";
// GyzGetPropertyString takes no buffer sizes, so its caller must provide 1024 bytes for the value
// and 16 for the type. The NUL is counted, which leaves 1023 bytes of value.
constexpr std::size_t kPropertyValueBytes = 1024;
constexpr std::size_t kPropertyTypeBytes = 16;

struct DrawingProperty {
    std::string name, value;
    // Points at one of the literals of PropertyTypeWord, so it is never freed and stays valid in
    // copies.
    const char* type;
};

const char* PropertyTypeWord(int kind)
{
    switch (kind) {
    case 1: return "number";
    case 2: return "date";
    case 3: return "boolean";
    // Kinds without a word of their own are reported as string.
    default: return "string";
    }
}

// Each drawing property in record order (binary ones passed over); a
// visit that returns false stops the walk.
template <class Visit>
void EachDrawingProperty(const CTovwinDoc& d, Visit&& visit)
{
    int i = 0;
    CPropertySet set;
    while (i < d.m_nUsedCells) {
        const int found = d.FindObjPropertyByName(kDrawingPropertySet, i);
        if (found < 0) return;
        // One set is reused for all records, so it is emptied lest fields of the previous one
        // remain.
        set.Clear();
        if (d.ReadObjProperty(found, set) && set.m_byKind != kPropertyBinary) {
            DrawingProperty p{std::string(set.m_strType.GetString()), std::string(set.m_strValue.GetString()),
                              PropertyTypeWord(set.m_byKind)};
            if (!visit(p)) return;
        }
        // Steps past the record just handled, also when it was binary or unreadable: after a find
        // at 12 the search resumes at 13.
        i = found + 1;
    }
}

// The frame is written in every case, so an index out of range or an empty selection gives a valid
// text without records. The index is ignored when selected is true.
std::string XmlPropertyText(const CTovwinDoc& d, int index, bool selected)
{
    std::string out = "<?xml version=\"1.0\"?>\r\n<GyzProperty>\r\n";
    const Cgyz* a = d.Records();
    const int used = d.m_nUsedCells;
    if (a != nullptr) {
        if (!selected) {
            // The cells left from the record on are passed as the limit: with 100 used cells and
            // index 40 that is 60.
            if (index >= 0 && index < used) WriteRecordXml(out, a + index, used - index, 1);
        } else {
            for (auto& r : WalkRecords(a, used).AtPastEnd(PastEnd::MeetLast)) {
                const Cgyz* rec = r.rec;
                // The head test comes first, so the selected bit is read only from cells that are
                // drawable heads.
                if (PrimIsDrawable(rec) && (CellU8(rec, kCellFlag) & kFlagSelected))
                    WriteRecordXml(out, rec, used - r.at, 1);
            }
        }
    }
    out += "</GyzProperty>\r\n";
    return out;
}

}  // namespace

// The engine's own forms: the text into an engine string; its length, or
// -20 for a null document.
int GetXMLPropertyPrimitive(CTovwinDoc* doc, int index, std::string& out)
{
    if (doc == nullptr) return -20;
    out = XmlPropertyText(*doc, index, false);
    return static_cast<int>(out.size());
}

int GetXMLPropertySelected(CTovwinDoc* doc, std::string& out)
{
    if (doc == nullptr) return -20;
    out = XmlPropertyText(*doc, 0, true);
    return static_cast<int>(out.size());
}

extern "C" {

// Names must match exactly, case included, and the first match wins. When none is found the answer
// is 0 and both buffers are left as they were.
int32_t GyzGetPropertyString(GyzDocument* doc, const char* name, char* value, char* type)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr || name == nullptr) return 0;
        int found = 0;
        EachDrawingProperty(*d, [&](const DrawingProperty& p) {
            if (p.name != name) return true;
            GyzCopyText(value, kPropertyValueBytes, p.value);
            GyzCopyText(type, kPropertyTypeBytes, p.type);
            found = 1;
            return false;
        });
        return found;
    });
}

// Gives a count line, then a line such as "Scale"="100";"number" for each property. A null
// document gives a block with an empty text, not a null handle.
GyzHandle GyzGetPropertyStringAll(GyzDocument* doc)
{
    return GyzGuarded<GyzHandle>(nullptr, 0, [&]() -> GyzHandle {
        std::string text;
        CTovwinDoc* d = GyzDocOf(doc);
        if (d != nullptr) {
            // Collected first because the count stands ahead of the entries.
            std::vector<DrawingProperty> all;
            EachDrawingProperty(*d, [&](const DrawingProperty& p) { return all.push_back(p), true; });
            text = "nCount=" + std::to_string(all.size()) + "\r\n";
            for (const DrawingProperty& p : all) text += "\"" + p.name + "\"=\"" + p.value + "\";\"" + p.type + "\"\r\n";
        }
        return GyzTextToBlock(text.c_str(), text.size());
    });
}

GyzHandle GyzGetXMLPropertyPrimitive(GyzDocument* doc, int32_t index)
{
    return GyzGuarded<GyzHandle>(nullptr, 0, [&]() -> GyzHandle {
        std::string text;
        // Only the -20 of a null document falls below 1, since the XML frame is never empty.
        if (GetXMLPropertyPrimitive(GyzDocOf(doc), index, text) < 1) return nullptr;
        return GyzTextToBlock(text.c_str(), text.size());
    });
}

GyzHandle GyzGetXMLPropertySelected(GyzDocument* doc)
{
    return GyzGuarded<GyzHandle>(nullptr, 0, [&]() -> GyzHandle {
        std::string text;
        if (GetXMLPropertySelected(GyzDocOf(doc), text) < 1) return nullptr;
        return GyzTextToBlock(text.c_str(), text.size());
    });
}

// Answers the full length of the text even when less was copied: 300 bytes shown into a buffer of
// 100 writes at most 99 and a NUL but answers 300. A null buffer therefore just measures, and the
// buffer needs the answer plus 1. Negative answers are failures.
int32_t GyzGetTextRepresentation(GyzDocument* doc, const void* record, char* buffer, int32_t size)
{
    return GyzGuarded<int32_t>(-1, 0, [&]() -> int32_t {
        CTovwinDoc* d = GyzDocOf(doc);
        const Cgyz* rec = static_cast<const Cgyz*>(record);
        if (d == nullptr || rec == nullptr) return -1;
        std::string shown;
        const int length = GetTextRecordDisplayString(rec, shown, nullptr, d);
        if (length < 0) return length;
        if (buffer != nullptr && size > 0) GyzCopyText(buffer, static_cast<std::size_t>(size), shown);
        return static_cast<int32_t>(shown.size());
    });
}

}  // extern "C"
