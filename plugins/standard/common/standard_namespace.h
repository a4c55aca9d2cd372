// The standard plug-ins name the shared plug-in conventions (plugins/common,
// namespace plugkit) as stdcmd, beside what only they have: their
// registration table and its version.
#pragma once

namespace plugkit {}
namespace stdcmd {
using namespace plugkit;
}
