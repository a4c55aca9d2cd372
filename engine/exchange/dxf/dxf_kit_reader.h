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

// The database of the bytes; throws OdError (eBadDxfFile) with a Japanese
// reason naming the line or the byte ("DXF ファイルの 12 行目を読めません。").
std::unique_ptr<OdDbDatabase> kitReadDxf(const char* data, size_t size);
