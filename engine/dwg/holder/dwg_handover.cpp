/*
 * Keeps one process-wide factory for the DWG reader and one for the writer, and runs each import
 * or export through a converter made for that call and destroyed on return. Registration has to
 * come first: with an empty slot the conversion returns 0.
 */
#include "engine/dwg/holder/dwg_handover.h"

#include <atomic>
#include <new>

#include "engine/document/tovwin_doc.h"

namespace {

std::atomic<DwgReaderFactory> g_reader{nullptr};
std::atomic<DwgWriterFactory> g_writer{nullptr};

}  // namespace

bool DwgReaderRegistered() { return g_reader.load() != nullptr; }
bool DwgWriterRegistered() { return g_writer.load() != nullptr; }

void RegisterDwgConverters(DwgReaderFactory reader, DwgWriterFactory writer)
{
    g_reader = reader;
    g_writer = writer;
}

void RegisterDwgReader(DwgReaderFactory reader) { g_reader = reader; }

void RegisterDwgWriter(DwgWriterFactory writer) { g_writer = writer; }

int ImportDwgRecords(CTovwinDoc& doc, CDwgDoc& dwg)
{
    // Loaded once, so the pointer tested is the one called even if another thread registers
    // meanwhile.
    const DwgReaderFactory make = g_reader.load();
    if (!make) return 0;
    std::unique_ptr<DwgReader> reader;
    try {
        reader = make();
    } catch (const std::bad_alloc&) {
        // The last error stays untouched here; OpenDwgDrawing turns a remaining 0 into 0x10002.
        return 0;
    }
    if (!reader) return 0;
    reader->Bind(doc, dwg);
    const int result = reader->Import();
    // After a failed import the holder keeps its earlier values, such as a plot scale of 0.01.
    if (result) {
        dwg.results = reader->Results();
        dwg.plotScaleFactor = dwg.results.plotScale[0];
        dwg.paperType = dwg.results.paperSize;
        dwg.paperDirection = dwg.results.paperDirection;
        dwg.plotScaleFactor2 = dwg.results.plotScale[1];
        dwg.bUseLTSCALE = dwg.results.scaleApplies;
        dwg.ltScale = dwg.results.scaleValue;
    }
    return result;
}

int ExportDwgRecords(CTovwinDoc& doc, CDwgDoc& dwg)
{
    const DwgWriterFactory make = g_writer.load();
    if (!make) return 0;
    std::unique_ptr<DwgWriter> writer;
    try {
        writer = make();
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (!writer) return 0;
    // Nothing is copied back after the export, so its output reaches dwg through this binding.
    writer->Bind(doc, dwg, doc.GetView());
    return writer->ExportDwg();
}
