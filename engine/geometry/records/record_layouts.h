// The byte layouts of every record kind in one include: each kind's named
// offsets live in its own header beside this one.
#pragma once

#include "engine/geometry/records/arrowhead_record_layout.h"
#include "engine/geometry/records/block_record_layout.h"
#include "engine/geometry/records/camera_record_layout.h"
#include "engine/geometry/records/circle_record_layout.h"
#include "engine/geometry/records/dimension_record_layout.h"
#include "engine/geometry/records/ellipse_record_layout.h"
#include "engine/geometry/records/extpoly_record_layout.h"
#include "engine/geometry/records/hatch_record_layout.h"
#include "engine/geometry/records/image_record_layout.h"
#include "engine/geometry/records/leader_record_layout.h"
#include "engine/geometry/records/line_record_layout.h"
#include "engine/geometry/records/ole_record_layout.h"
#include "engine/geometry/records/package_record_layout.h"
#include "engine/geometry/records/point_record_layout.h"
#include "engine/geometry/records/polyline_record_layout.h"
#include "engine/geometry/records/property_record_layout.h"
#include "engine/geometry/records/record_cells_layout.h"
#include "engine/geometry/records/symbol_record_layout.h"
#include "engine/geometry/records/text_record_layout.h"
#include "engine/geometry/records/viewport_record_layout.h"
