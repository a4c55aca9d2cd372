/*
 * Moves the converter's paper and pen options between an INI file and a JwcOptions value through
 * the host table's double-based INI functions. Without the table or the needed function, reading
 * yields the struct's defaults and writing does nothing. A paper code is an index into two
 * parallel tables, and both lookups check its range. Reading repairs what it gets, so a caller
 * that reads, edits and writes back starts from a valid code.
 */
#include "main/settings/jwc_options.h"

#include <cmath>

#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "platform/files/file_system.h"
#include "platform/files/jw_bridge_options.h"
#include "platform/files/win_paths.h"

namespace qv_settings {

namespace {

// Indexed by paper code, in the same order as kJwcPaperSides: A0 is 1, B0 is 11, so B5 is 16 with
// a side of 257.
const char* const kJwcPaperNames[kJwcPaperCodes] = {"Free", "A0", "A1", "A2", "A3", "A4", "A5",
                                                     "A6",   "A7", "A8", "A9", "B0", "B1", "B2",
                                                     "B3",   "B4", "B5", "B6", "B7", "B8", "B9"};
const int kJwcPaperSides[kJwcPaperCodes] = {0,    1188, 840, 594, 420, 297, 210, 148, 105, 74, 52,
                                            1455, 1028, 727, 514, 364, 257, 182, 128, 91,  64};

// The range test comes before the cast because converting NaN or an out-of-range double to int is
// undefined; 2.9 becomes 2.
int jwc_int(double v, int fallback) { return std::isfinite(v) && std::fabs(v) < 1e9 ? static_cast<int>(v) : fallback; }

}  // namespace

std::string jwc_options_path() { return platform::to_stored_path(platform::jw_bridge_options_file()); }

const char* jwc_paper_name(int code) { return code >= 0 && code < kJwcPaperCodes ? kJwcPaperNames[code] : ""; }

int jwc_paper_long_side(int code) { return code >= 0 && code < kJwcPaperCodes ? kJwcPaperSides[code] : 0; }

JwcOptions read_jwc_options()
{
    JwcOptions o;
    Xproc* t = host_xproc();
    if (t == nullptr || t->host_ini_read_double == nullptr) return o;
    const std::string path = jwc_options_path();
    o.auxiliary_pen15 = jwc_int(t->host_ini_read_double("m_hojyo_line", path.c_str(), "JWC", 1), 1) != 0 ? 1 : 0;
    o.paper_code = jwc_int(t->host_ini_read_double("m_paper_code", path.c_str(), "JWC", 2), 2);
    if (o.paper_code < 0 || o.paper_code >= kJwcPaperCodes) o.paper_code = 2;
    const double size = t->host_ini_read_double("m_paper_size", path.c_str(), "JWC", 297);
    o.paper_size = std::isfinite(size) ? size : 297;
    return o;
}

void write_jwc_options(const JwcOptions& o)
{
    Xproc* t = host_xproc();
    if (t == nullptr || t->host_ini_write_double == nullptr) return;
    const std::string path = jwc_options_path();
    const int side = jwc_paper_long_side(o.paper_code);
    t->host_ini_write_double("m_hojyo_line", o.auxiliary_pen15, path.c_str(), "JWC");
    t->host_ini_write_double("m_paper_code", o.paper_code, path.c_str(), "JWC");
    // Free has side 0, so the size carried in o is written; any other valid code ignores
    // o.paper_size.
    t->host_ini_write_double("m_paper_size", side > 0 ? side : o.paper_size, path.c_str(), "JWC");
}

}  // namespace qv_settings
