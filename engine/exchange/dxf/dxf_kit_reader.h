// DXF files into a kit database: ASCII or binary, any version from R12
// (older files are read as R12) to AC1032.  One pass over the groups makes
// the objects; handles are resolved after it (owners, block records of
// blocks, layouts and their block records, the spaces).  Strings become
// UTF-16: UTF-8 from AC1021 on, before it by $DWGCODEPAGE (Shift-JIS when
// the file names none).  Counts written in the file never size anything.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/exchange/kit_database.h"
#include "engine/exchange/kit_read_report.h"

// The database of the bytes.  A damaged file is read for what is sound, as
// other programs' readers recover one, and the report (may be null) counts
// what was mended or left out: an object with a value that is none or a
// count beyond what it holds is left out; a later object of a handle given
// twice keeps its groups under a fresh handle; an owner that points nowhere
// or an entity's owner that is no block is passed over (the entity stays in
// the block or space it was read in); an owner cycle is broken; groups
// where no object starts, a table record outside its table, a block inside
// a block and a file cut short or without its end are passed over or
// closed where they stop.  A damaged file that holds no entity and no table
// record, or an empty one, throws OdError (eBadDxfFile) with a Japanese
// reason naming the line or the byte of its first fault ("DXF ファイルの 12
// 行目を読めません。").
std::unique_ptr<OdDbDatabase> kitReadDxf(const char* data, size_t size, KitReadReport* report = nullptr);
