/*
 * Turns the sections of an R2004 container into the single buffer the record reader takes, and
 * turns the record writer's parts back into a container. Reading looks up four sections by name
 * and joins them in a fixed order, noting where each one starts. Writing lists the sections with
 * fixed names and ids and leaves the file layout to r2004WriteContainer.
 */
#include "engine/exchange/dwg/r2004/r2004_sections.h"

#include "engine/exchange/dwg/dwg_checks.h"
#include "engine/exchange/dwg/r2004/r2004_container.h"

namespace {

// The result refers to data inside c, so it is valid only while the container lives. An absent
// name ends in dwgFailDamaged, so callers need no null test.
const std::string& r2004_sections_need(const R2004Container& c, const char* name)
{
    const R2004Section* s = c.find(name);
    if (!s) dwgFailDamaged("セクションマップ", (std::string("に ") + name + " がありません").c_str());
    return s->data;
}

R2004Section r2004_sections_make(const char* name, uint32_t id, const std::string& data, bool compressed = true,
                                 uint32_t max_page = 0x7400)
{
    R2004Section s;
    s.name = name;
    s.id = id;
    s.data = data;
    s.compressed = compressed;
    s.max_page = max_page;
    return s;
}

}  // namespace

R2004ReadParts r2004ReadParts(const uint8_t* data, size_t size)
{
    const R2004Container c = r2004ReadContainer(data, size);
    R2004ReadParts p;
    p.code_page = c.code_page;
    const std::string& header = r2004_sections_need(c, "AcDb:Header");
    const std::string& classes = r2004_sections_need(c, "AcDb:Classes");
    const std::string& map = r2004_sections_need(c, "AcDb:Handles");
    const std::string& objects = r2004_sections_need(c, "AcDb:AcDbObjects");
    p.flat.reserve(header.size() + classes.size() + map.size() + objects.size());
    // Each start is the buffer's size just before the append. With a header of 100 bytes and
    // classes of 50, classes_at is 100 and map_at is 150. The objects get no size because they run
    // to the end of flat.
    p.header_at = p.flat.size();
    p.header_size = header.size();
    p.flat += header;
    p.classes_at = p.flat.size();
    p.classes_size = classes.size();
    p.flat += classes;
    p.map_at = p.flat.size();
    p.map_size = map.size();
    p.flat += map;
    p.objects_at = p.flat.size();
    p.flat += objects;
    return p;
}

std::string r2004WriteParts(const R2004WriteParts& parts)
{
    R2004Container c;
    c.code_page = parts.code_page;
    c.sections.push_back(r2004_sections_make("", 0, ""));
    c.sections.push_back(r2004_sections_make("AcDb:Header", 1, parts.header));
    c.sections.push_back(r2004_sections_make("AcDb:AuxHeader", 2, parts.aux_header));
    c.sections.push_back(r2004_sections_make("AcDb:Classes", 3, parts.classes));
    c.sections.push_back(r2004_sections_make("AcDb:Handles", 4, parts.map));
    c.sections.push_back(r2004_sections_make("AcDb:Template", 5, parts.template_block));
    c.sections.push_back(r2004_sections_make("AcDb:ObjFreeSpace", 6, parts.free_space));
    c.sections.push_back(r2004_sections_make("AcDb:AcDbObjects", 7, parts.objects));
    // An empty preview (stored, not compressed).
    std::string preview;
    dwgAppendSentinel(preview, DwgSentinel::kPreviewBegin);
    // The length is given because the literal holds zero bytes; without it the string would stop
    // after the first byte.
    preview += std::string("\x01\0\0\0\0", 5);
    dwgAppendSentinel(preview, DwgSentinel::kPreviewEnd);
    c.sections.push_back(r2004_sections_make("AcDb:Preview", 10, preview, false, 0x40));
    return r2004WriteContainer(c);
}
