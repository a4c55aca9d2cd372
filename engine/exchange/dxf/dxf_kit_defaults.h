// A new kit database with the default contents a drafting program writes
// (AC1015 form, handles from the seed 0x30, every owner set), ready for the
// setters of kit_building.h.  Throws OdError.
#pragma once

#include <memory>

#include "engine/exchange/kit_database.h"

std::unique_ptr<OdDbDatabase> kitCreateDatabase();
