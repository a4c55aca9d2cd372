// DWG files of R12 and R10 (AC1009, AC1006): the byte-oriented layout older
// than R13.  A file header with the addresses of the entity, block and
// extra sections and of ten tables, the header variables, the entity
// records (type, flags, size, layer, option bits, then the fields the
// flags and option bits call for), fixed-size table records and an aux
// header repeating the addresses.
//
// Both directions go through the R12 DXF form of the kit: the reader turns
// the file's records into the groups of the R12 DXF file of the same
// drawing and reads those with the DXF reader, so a drawing gives the same
// database by either route; the writer writes the database as R12 DXF
// first (what R12 cannot hold degrades there, by the one degradation
// table) and turns those groups into records.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/kit_read_report.h"

// Whether the bytes start with a version code of this layout ("AC1009",
// "AC1006").
bool kitIsDwgR12(const char* data, size_t size);

// The database of the bytes; throws OdError (eBadDwgFile) with a Japanese
// reason.  Every address, size and count is checked against the file
// before use; the check values of the header and of every record of an
// AC1009 file must match.  What the DXF reader mends or leaves out of the
// records' groups is counted in the report (may be null).
std::unique_ptr<OdDbDatabase> kitReadDwgR12(const char* data, size_t size, KitReadReport* report = nullptr);

// The file's bytes for "AC1009" or "AC1006"; report (may be null) counts
// the entities R12 has no form for, left out.  Throws OdError.
std::string kitWriteDwgR12(const OdDbDatabase& db, const char* header_code, KitWriteReport* report = nullptr);
