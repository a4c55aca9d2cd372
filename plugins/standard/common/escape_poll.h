// The standard plug-ins reach the shared plug-in conventions under their
// own namespace (plugins/common/escape_poll.h).
#pragma once

#include "plugins/common/escape_poll.h"
#include "plugins/standard/common/standard_namespace.h"
