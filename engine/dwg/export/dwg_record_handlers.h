// The exports of record kinds that have an export of their own beside the
// converter's dispatch (images 25, dimensions 26, leaders 27, viewports
// 29): one handler per engine record type, registered once at start-up.
// A type without a handler is left out of the file.
#pragma once

class CDwgWrite;
class OdDbBlockTableRecord;
struct Cgyz;

// The record at index of the array (cells long) written into owner.
using DwgRecordHandler = int (*)(CDwgWrite& writer, Cgyz* records, int cells, int index,
                                 OdDbBlockTableRecord* owner);

void SetDwgRecordHandler(int type, DwgRecordHandler handler);
DwgRecordHandler GetDwgRecordHandler(int type);

// The handlers of the converter's own exports, which the first converter
// made registers.
int DwgExportImageRecord(CDwgWrite& writer, Cgyz* records, int cells, int index, OdDbBlockTableRecord* owner);
int DwgExportDimensionRecord(CDwgWrite& writer, Cgyz* records, int cells, int index, OdDbBlockTableRecord* owner);
int DwgExportLeaderRecord(CDwgWrite& writer, Cgyz* records, int cells, int index, OdDbBlockTableRecord* owner);
int DwgExportViewportRecord(CDwgWrite& writer, Cgyz* records, int cells, int index, OdDbBlockTableRecord* owner);
