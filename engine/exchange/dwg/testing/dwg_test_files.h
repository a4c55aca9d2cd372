// For the DWG codec's tests: files read whole, the folder of the DWG files
// written by another CAD program, reading and refusing in memory, and the
// table lines of a kit dump.
#pragma once

#include <fstream>
#include <iterator>
#include <cstdio>
#include <memory>
#include <string>

#include "cmake/test_dirs.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/dwg_groups.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/od_error.h"

inline std::string DwgTestFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The folder of the samples, or "" when this checkout has none beside it.
inline std::string DwgTestSamplesFolder()
{
    const std::string root = QV_SOURCE_DIR;
    for (const char* up : {"/../shared/samples/dwg", "/../../shared/samples/dwg"}) {
        const std::string folder = root + up;
        if (!DwgTestFileBytes(folder + "/SOURCES.txt").empty()) return folder;
    }
    return "";
}

inline std::unique_ptr<OdDbDatabase> DwgTestRead(const std::string& bytes)
{
    return kitReadDwg(bytes.data(), bytes.size());
}

// How many damaged records a file that reads left out (or mended), -1 when
// it is refused.
inline int DwgTestDamaged(const std::string& bytes)
{
    KitReadReport report;
    try {
        kitReadDwg(bytes.data(), bytes.size(), &report);
    } catch (const OdError&) {
        return -1;
    }
    return report.damaged;
}

// The message a refused file gives, "" when it reads.
inline std::string DwgTestRefusal(const std::string& bytes)
{
    try {
        DwgTestRead(bytes);
    } catch (const OdError& e) {
        return e.what();
    }
    return "";
}

// The lines of a kit dump without the entities, and without the version
// when asked.
inline std::string DwgTestTableLines(const std::string& dump, bool without_version)
{
    std::string out;
    size_t p = 0;
    while (p < dump.size()) {
        size_t e = dump.find('\n', p);
        if (e == std::string::npos) e = dump.size();
        const std::string line = dump.substr(p, e - p);
        if (line.rfind("  ", 0) != 0 && !(without_version && line.rfind("HEADER $ACADVER", 0) == 0))
            out += line + "\n";
        p = e + 1;
    }
    return out;
}

// A kit dump without the entities the database keeps as a DWG file's bits
// (and their sub-entities), which a DXF file leaves out.
inline std::string DwgTestWithoutBitsEntities(const OdDbDatabase& db, const std::string& dump)
{
    std::string out = dump;
    for (const OdDbBlockTableRecord* b : db.blocks())
        for (const OdDbEntity* e : b->entities()) {
            if (dwgScopeAfter(e, u"AcDbDwgBits").begin == 0) continue;
            char head[96];
            std::snprintf(head, sizeof head, "\n  %s %llX ", e->dxfName().c_str(),
                          static_cast<unsigned long long>(e->handle()));
            const size_t at = out.find(head);
            if (at == std::string::npos) continue;
            size_t end = out.find('\n', at + 1);
            while (end != std::string::npos && out.compare(end + 1, 4, "    ") == 0) end = out.find('\n', end + 1);
            out.erase(at, (end == std::string::npos ? out.size() : end) - at);
        }
    return out;
}
