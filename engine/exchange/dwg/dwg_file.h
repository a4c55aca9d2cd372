// DWG files of R13, R14, R2000, R2004 and R2007 (AC1012, AC1014, AC1015,
// AC1018, AC1021) and the kit database.  The writer puts a database's header variables,
// classes, tables with their records, block records with their entities
// (block begin and end, every entity kind the kit holds, attributes,
// vertices), dictionaries and the other non-graphic objects, with their
// extended data, into a file of the version; the reader takes such a file
// (from this program or another) into a database of the same groups the
// DXF reader makes of the file's DXF twin.  An entity whose values the
// record cannot hold is left out.  Objects and entities of a kind the kit
// does not decode (solids, regions, proxies ...) are kept as their bits and
// written back unchanged into a file of the version they came from.  R2004
// files carry no entities yet: they are written without and skipped when
// read.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_database.h"
#include "engine/exchange/kit_read_report.h"

// Whether kitWriteDwg writes whole drawings of the header code (R10 to
// R2007).
bool dwgCanWriteVersion(const char* header_code);

// The file's bytes for the header code "AC1012", "AC1014", "AC1015",
// "AC1018" or "AC1021" ("AC1009" and "AC1006" go to the R12 layout, r12/r12_file.h);
// another code raises eNotImplemented.  Throws OdError.  The report counts
// the entities the version has no place for (before R2000 those of the
// paper spaces of further layouts), which the file leaves out.
std::string kitWriteDwg(const OdDbDatabase& db, const char* header_code, KitWriteReport* report = nullptr);

// The database of the bytes; throws OdError (eBadDwgFile) with a Japanese
// reason ("DWG ファイルが壊れています（クラス の検査値が合いません）。");
// R12 and R10 files are read by the R12 layout's reader.
// Every offset, size and count is checked against the file before use.
// An entity whose record is damaged inside a sound frame is left out and
// counted in the report, so that the caller can say the drawing is not whole;
// so is every record after the first of a handle the object map gives twice.
std::unique_ptr<OdDbDatabase> kitReadDwg(const char* data, size_t size, KitReadReport* report = nullptr);

// The code page numbers of the file header and $DWGCODEPAGE names.
int dwgCodePageNumber(std::string_view dxf_name);
std::string dwgCodePageName(int number);
