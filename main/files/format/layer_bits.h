// The 256-layer bit maps of the drawing header live with the drawing
// files' images (main/files/format/codec/layer_bits.h).
#pragma once

#include "main/files/format/codec/layer_bits.h"
