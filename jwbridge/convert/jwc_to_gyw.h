// A jwc drawing (main/files/format/codec/jwc_image.h) as a Gyw work file:
// a first pass measures the drawing's extent, from which the Gyw unit and
// origin are chosen; a second pass makes the element slots.  Lines, arcs
// and circles stay themselves, ellipses become chains of one-degree
// segments, texts runs of single-byte (kind 5) and double-byte (kind 6)
// characters, points and registered points small circles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "main/files/format/codec/drawing_image.h"
#include "main/files/format/codec/jwc_image.h"

struct JwcToGywOptions {
    double pointRadius = 0.3;  // "m_jitten_hankei": times the drawing scale
};

// What a conversion chose and met.
struct JwcToGywReport {
    double unit = 0.001;           // file unit in millimetres
    double originX = 0, originY = 0;
    int passes = 0;                // second passes run (1, or 2 after an overflow)
    int overflows = 0;             // points beyond the 32-bit range in the last pass
};

// The jwc code tables: colour code to Gyw colour, line-type code to Gyw
// line type (codes outside 0..9 read as 0).
int JwcGywColor(int code);
int JwcGywLineType(int code);
// Rounds a positive value up to 1.25, 2.5, 5 or 10 times a power of ten.
double RoundUpUnit(double x);

// Where a conversion's slots go, one at a time and in file order.
class JwcGywSlotSink {
public:
    virtual ~JwcGywSlotSink() = default;
    virtual void put(const int32_t words[7]) = 0;
};

// What the first passes chose: the unit and origin, the slots the drawing
// makes (the end slot not counted) and the Gyw header block.
struct JwcGywPlan {
    JwcToGywReport report;
    std::size_t slots = 0;
    double header[512] = {};
};

// The extent pass and a counting pass (repeated with the coarse unit after
// an overflow): 1, or 0 when a coordinate does not fit the 32-bit words
// even with the coarse unit.
int jwc_to_gyw_plan(const JwcImage& jwc, const JwcToGywOptions& options, JwcGywPlan& plan);
// The plan's slots into the sink, plan.slots of them, the end slot not
// included: so a converter writes the seven arrays of a Gyw file at their
// offsets without holding them.
void jwc_to_gyw_emit(const JwcImage& jwc, const JwcToGywOptions& options, const JwcGywPlan& plan,
                     JwcGywSlotSink& sink);

// The Gyw image of the jwc drawing: 1, or 0 when a coordinate does not fit
// the 32-bit words even with the coarse unit (out untouched).
int jwc_to_gyw(const JwcImage& jwc, const JwcToGywOptions& options, GywImage& out,
               JwcToGywReport* report = nullptr);
