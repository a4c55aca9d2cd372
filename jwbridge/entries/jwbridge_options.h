// The options of the JW-CAD converter library (section "JWC" of its options
// file) and the paper they choose.
#pragma once

#include <string>

#include "jwbridge/convert/gyw_to_jwc.h"
#include "jwbridge/convert/jwc_to_gyw.h"

struct JwBridgeOptions {
    int auxiliaryLines = 1;   // "m_hojyo_line_sw" ("m_hojyo_line" when it is missing)
    double paperSize = 841;   // "m_paper_size", then the matching table width
    double pointRadius = 0.3; // "m_jitten_hankei"
    int pointColor = 3;       // "m_jitten_color", kept
    int paperCode = 1;

    GywToJwcOptions toJwc() const;
    JwcToGywOptions toGyw() const;
};

// The options of the file (a POSIX path), each missing key or a missing
// file giving its default; the paper matched to the table.
JwBridgeOptions LoadJwBridgeOptions(const std::string& posixPath);
// The defaults, the paper matched.
JwBridgeOptions DefaultJwBridgeOptions();
