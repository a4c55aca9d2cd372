// The Gyp header and its MBF singles live with the drawing files' images
// (main/files/format/codec/gyp_header.h).
#pragma once

#include "main/files/format/codec/gyp_header.h"
