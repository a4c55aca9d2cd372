// The options handed to the JW-CAD converter: "Jwbridge32.INI", section
// "JWC", the one per-user file the converter library reads when it
// converts (platform/files/jw_bridge_options.h; never a fixed name in the
// shared temporary folder, where another user could plant or link it).
#pragma once

#include <string>

namespace qv_settings {

// Stored path of the options file.
std::string jwc_options_path();

// Paper codes 0..20: "Free", "A0" to "A9", "B0" to "B9".
constexpr int kJwcPaperCodes = 21;
const char* jwc_paper_name(int code);
// The long side of the paper in millimetres; 0 for "Free" and codes out
// of range.
int jwc_paper_long_side(int code);

struct JwcOptions {
    int auxiliary_pen15 = 1;  // "m_hojyo_line"
    int paper_code = 2;       // "m_paper_code"
    double paper_size = 0;    // "m_paper_size" as the file holds it (297 when none)
};
JwcOptions read_jwc_options();
// Writes the three values; "m_paper_size" is the paper's long side, and for
// "Free" the value the file already holds.
void write_jwc_options(const JwcOptions& options);

}  // namespace qv_settings
