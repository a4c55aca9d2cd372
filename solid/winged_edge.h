// All node classes of the solid engine: winged-edge bodies (vertices, edges,
// loops, faces, bodies, groups of bodies), planar figures and the node
// arrays over them.
#pragma once

#include "solid/node_array.h"
#include "solid/wng_body.h"
#include "solid/wng_drawing.h"
#include "solid/wng_edge.h"
#include "solid/wng_face.h"
#include "solid/wng_foundation.h"
#include "solid/wng_kinds.h"
#include "solid/wng_loop.h"
#include "solid/wng_shiki.h"
#include "solid/wng_vertex.h"
