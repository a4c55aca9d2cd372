// The layout exports: counting, describing, finding and switching the paper
// layouts of a document.  Results: -20 for a null document, -2 for a bad
// number, -1 for a number beyond the layout count.
#include <algorithm>
#include <cstring>

#include "engine/api/exports/export_guard.h"
#include "engine/document/layouts/layout_slot.h"
#include "engine/geometry/builders/layout_record.h"

namespace {

constexpr int kGyzLayoutNullDoc = -20;
constexpr int kGyzLayoutBadNo = -2;
constexpr int kGyzLayoutBeyond = -1;

int GyzLayoutCountOf(const CTovwinDoc& d) { return std::clamp(d.m_nLayoutLimit, 0, kLayoutEntryCount - 1); }

// 1 when n names a layout entry (1..count), else the negative code.
int GyzLayoutCheck(const CTovwinDoc& d, int n)
{
    if (n <= 0) return kGyzLayoutBadNo;
    if (n > GyzLayoutCountOf(d)) return kGyzLayoutBeyond;
    return 1;
}

int GyzLayoutNameLength(const LayoutEntry& entry) { return static_cast<int>(strnlen(entry.name, kLayoutNameChars)); }

int GyzLayoutFind(CTovwinDoc& d, const char* name)
{
    // Every layout, the last one too.
    const int count = GyzLayoutCountOf(d);
    for (int n = 1; n <= count; ++n) {
        const LayoutEntry& entry = *d.GetLayoutEntry(n);
        if (std::strncmp(entry.name, name, kLayoutNameChars + 1) == 0) return n;
    }
    return kGyzLayoutBeyond;
}

int GyzLayoutSwitch(CTovwinDoc& d, int n)
{
    if (n < 0) return kGyzLayoutBadNo;
    if (n > GyzLayoutCountOf(d)) return kGyzLayoutBeyond;
    return d.SwitchLayout(n, d.GetView());
}

}  // namespace

extern "C" {

int32_t GyzGetLayoutCount(GyzDocument* doc)
{
    return GyzGuarded<int32_t>(kGyzLayoutNullDoc, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        return d == nullptr ? kGyzLayoutNullDoc : GyzLayoutCountOf(*d);
    });
}

int32_t GyzGetLayoutInfo(GyzDocument* doc, int32_t n, void* entry)
{
    return GyzGuarded<int32_t>(kGyzLayoutNullDoc, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return kGyzLayoutNullDoc;
        const int checked = GyzLayoutCheck(*d, n);
        if (checked != 1 || entry == nullptr) return checked != 1 ? checked : kGyzLayoutBadNo;
        std::memcpy(entry, d->GetLayoutEntry(n), sizeof(LayoutEntry));
        return 1;
    });
}

int32_t GyzGetLayoutGyz(GyzDocument* doc, int32_t n, GyzLayoutArray* array)
{
    return GyzGuarded<int32_t>(kGyzLayoutNullDoc, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return kGyzLayoutNullDoc;
        // The records of a protected document are not handed out.
        if (d->m_bSecured) return -10;
        const int checked = GyzLayoutCheck(*d, n);
        if (checked != 1 || array == nullptr) return checked != 1 ? checked : kGyzLayoutBadNo;
        if (n == d->GetActiveLayoutNo()) {
            // The layout entered lives in the main array.
            array->cells = d->Records();
            array->records = d->m_nRecordCount;
            array->used = d->m_nUsedCells;
            array->capacity = d->Capacity();
            array->selected = d->m_nSelected;
        } else {
            LayoutCellSlot& slot = d->m_LayoutCells[n];
            array->cells = slot.cells.data();
            array->records = slot.recordCount;
            array->used = slot.usedCells;
            array->capacity = slot.cells.capacity();
            array->selected = slot.selected;
        }
        return 1;
    });
}

int32_t GyzIsValidLayoutNo(GyzDocument* doc, int32_t n)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        return d != nullptr && GyzLayoutCheck(*d, n) == 1 && d->GetLayoutEntry(n)->number != 0 ? 1 : 0;
    });
}

int32_t GyzGetLayoutName(GyzDocument* doc, int32_t n, char* buffer, int32_t size)
{
    return GyzGuarded<int32_t>(kGyzLayoutNullDoc, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return kGyzLayoutNullDoc;
        const int checked = GyzLayoutCheck(*d, n);
        if (checked != 1) return checked;
        if (buffer == nullptr || size <= 0) return 0;
        const LayoutEntry& entry = *d->GetLayoutEntry(n);
        const int length = GyzLayoutNameLength(entry);
        buffer[0] = '\0';
        if (length + 1 > size) return 0;
        std::memcpy(buffer, entry.name, static_cast<std::size_t>(length));
        buffer[length] = '\0';
        return length;
    });
}

int32_t GyzGetLayoutNo(GyzDocument* doc, const char* name)
{
    return GyzGuarded<int32_t>(kGyzLayoutNullDoc, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return kGyzLayoutNullDoc;
        return name != nullptr ? GyzLayoutFind(*d, name) : kGyzLayoutBeyond;
    });
}

int32_t GyzGetActiveLayoutNo(GyzDocument* doc)
{
    return GyzGuarded<int32_t>(kGyzLayoutNullDoc, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        return d == nullptr ? kGyzLayoutNullDoc : d->GetActiveLayoutNo();
    });
}

int32_t GyzChangeActiveLayoutByNo(GyzDocument* doc, int32_t n)
{
    return GyzGuarded<int32_t>(kGyzLayoutNullDoc, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        return d == nullptr ? kGyzLayoutNullDoc : GyzLayoutSwitch(*d, n);
    });
}

int32_t GyzChangeActiveLayoutByName(GyzDocument* doc, const char* name)
{
    return GyzGuarded<int32_t>(kGyzLayoutNullDoc, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return kGyzLayoutNullDoc;
        if (name == nullptr || *name == '\0') return GyzLayoutSwitch(*d, 0);
        const int n = GyzLayoutFind(*d, name);
        return n < 0 ? n : GyzLayoutSwitch(*d, n);
    });
}

int32_t GyzGetLayoutNumberOfData(GyzDocument* doc, int32_t n)
{
    return GyzGuarded<int32_t>(kGyzLayoutNullDoc, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return kGyzLayoutNullDoc;
        const int checked = GyzLayoutCheck(*d, n);
        if (checked != 1) return checked;
        return n == d->GetActiveLayoutNo() ? d->m_nRecordCount : d->m_LayoutCells[n].recordCount;
    });
}

int32_t GyzGetLayoutPaperInfo(GyzDocument* doc, int32_t n, int32_t* type, int32_t* direction, double* value1,
                              double* value2, double* value3, double* value4)
{
    return GyzGuarded<int32_t>(kGyzLayoutNullDoc, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return kGyzLayoutNullDoc;
        const int checked = GyzLayoutCheck(*d, n);
        if (checked != 1) return checked;
        const LayoutEntry& entry = *d->GetLayoutEntry(n);
        if (type != nullptr) *type = entry.paperType;
        if (direction != nullptr) *direction = entry.direction;
        if (value1 != nullptr) *value1 = entry.paperWidth;
        if (value2 != nullptr) *value2 = entry.paperHeight;
        if (value3 != nullptr) *value3 = entry.paperX;
        if (value4 != nullptr) *value4 = entry.paperY;
        return 1;
    });
}

}  // extern "C"
