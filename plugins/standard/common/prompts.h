// The standard plug-ins reach the shared plug-in conventions under their
// own namespace (plugins/common/prompts.h).
#pragma once

#include "plugins/common/prompts.h"
#include "plugins/standard/common/standard_namespace.h"
