// The exports of record kinds that have an export of their own beside the
// converter's dispatch (dimensions 26, leaders 27, images 25, viewports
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
