// The converter library's two directions from file to file.  Paths are
// stored paths (the program's CP932 form); a destination is written through
// a temporary file beside it and renamed over it only when the conversion
// succeeded, so a failure leaves no partial file and an old file as it was.
// Each stage lets its input go once the next holds the drawing, and a jwc
// drawing's Gyw arrays go straight to their places in the file, so neither
// direction holds more than two forms of the drawing at once.
#pragma once

#include <string>

#include "jwbridge/convert/gyw_to_jwc.h"
#include "jwbridge/convert/jwc_to_gyw.h"

// 1 when converted, 0 otherwise.
int jwbridge_gyw_file_to_jwc(const char* source, const char* target, const GywToJwcOptions& options);
int jwbridge_jwc_file_to_gyw(const char* source, const char* target, const JwcToGywOptions& options);

// A jwc drawing written as a Gyw file without the Gyw image in memory: the
// plan's passes count the slots, then the slots go to the file.  1, or 0
// (no destination, a coordinate beyond the words, a failed write).
int jwc_to_gyw_file(const JwcImage& jwc, const JwcToGywOptions& options, const std::string& posix_target);
