// A member defined on the floor of its class, and a file-local helper of
// the same name as a service above: allowed.
#include "engine/document/planted/planted_calls.h"

namespace {

int PlantedFormatsService() { return 2; }

}  // namespace

int PlantedDocument::KeptMember() { return PlantedFormatsService(); }
