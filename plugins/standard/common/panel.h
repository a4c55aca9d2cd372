// The standard plug-ins reach the shared plug-in conventions under their
// own namespace (plugins/common/panel.h).
#pragma once

#include "plugins/common/panel.h"
#include "plugins/standard/common/standard_namespace.h"
