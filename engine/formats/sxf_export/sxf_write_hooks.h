// A test hook of the SXF export: called after the sheet is written and
// before the file is closed (a test removes the target's folder there to
// see a close that cannot write).
#pragma once

class CStepDoc;

namespace sxf_write {

extern void (*g_beforeClose)(CStepDoc& s);

}  // namespace sxf_write
