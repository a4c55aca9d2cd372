// All node classes of the solid engine: winged-edge bodies (vertices, edges,
// loops, faces, bodies, groups of bodies), planar figures and the node
// arrays over them.
#pragma once

#include "solid/nodes/node_array.h"
#include "solid/nodes/wng_body.h"
#include "solid/planar/wng_drawing.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_foundation.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_vertex.h"
