// DWG and DXF drawings are read and written by converters of their own (a
// reader that turns the kit's entities into records, a writer that builds
// entities from the records), which register their factories here.  The
// DWG and DXF entries of the drawing formats (dwg_format.h) hand a prepared
// CDwgDoc to whichever converter is registered: create, bind to the
// document and the CDwgDoc, run, carry the reader's paper and scale results
// over, destroy.  With no converter registered both hand-overs return 0.
#pragma once

#include <memory>

#include "engine/dwg/holder/dwg_doc.h"

class CTovwinDoc;
class CTovwinView;

class DwgReader {
public:
    virtual ~DwgReader() = default;
    virtual void Bind(CTovwinDoc& doc, CDwgDoc& dwg) = 0;
    // Appends the records; nonzero on success.
    virtual int Import() = 0;
    virtual DwgImportResults Results() const = 0;
};

class DwgWriter {
public:
    virtual ~DwgWriter() = default;
    virtual void Bind(CTovwinDoc& doc, CDwgDoc& dwg, CTovwinView* view) = 0;
    // Builds the kit's database from the records; nonzero on success.
    virtual int ExportDwg() = 0;
};

using DwgReaderFactory = std::unique_ptr<DwgReader> (*)();
using DwgWriterFactory = std::unique_ptr<DwgWriter> (*)();

// Registers the converters (null factories unregister them).
void RegisterDwgConverters(DwgReaderFactory reader, DwgWriterFactory writer);
// Registers the reader alone (the writer stays as it is).
void RegisterDwgReader(DwgReaderFactory reader);
// Registers the writer alone (the reader stays as it is).
void RegisterDwgWriter(DwgWriterFactory writer);
// Whether a reader or a writer is registered (the kit can be started).
bool DwgReaderRegistered();
bool DwgWriterRegistered();

// The import: the reader's result, its results copied into the CDwgDoc
// when it succeeded; 0 when no reader can be made.
int ImportDwgRecords(CTovwinDoc& doc, CDwgDoc& dwg);
// The export through the document's view (null without one); 0 when no
// writer can be made.
int ExportDwgRecords(CTovwinDoc& doc, CDwgDoc& dwg);
