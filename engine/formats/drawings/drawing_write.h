// The slot writer the Gyw and Gyp conversions share: the placement of the
// drawing in the format's integer range (scale, centre, clip rectangle),
// the layer map, and the growing seven word arrays the slots go into.
// Gyp slots are written as the same 32-bit words and cut to 16 bits when
// the image is made.
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/records/record_cell.h"
#include "engine/formats/drawings/drawing_profile.h"
#include "main/files/format/codec/slot_words.h"

class CTovwinDoc;

struct SlotPlacement {
    bool gyp = false;
    double s = 1;             // stored units per drawing unit
    double cx = 0, cy = 0;    // the point stored as (0, 0)
    double L = 2147400000.0;  // stored range of coordinates
    double clip[4] = {};      // xmin, ymin, xmax, ymax in drawing units

    double u(double x) const { return (x - cx) * s; }
    double v(double y) const { return -(y - cy) * s; }
    static int32_t Round(double value) { return slot_words::round_clamped(value); }
};

class SlotArrays {
public:
    std::vector<int32_t> words[7];
    int m = 0;  // next slot

    // Makes room for n more slots from m.
    void Reserve(int n)
    {
        const std::size_t want = static_cast<std::size_t>(m) + static_cast<std::size_t>(n);
        if (words[0].size() < want)
            for (auto& w : words) w.resize(want + 2000, 0);
    }
    int32_t& at(int k, int i) { return words[k][static_cast<std::size_t>(i)]; }
};

// The words 0..2 every slot of a record starts with.
struct SlotAttributes {
    int32_t w0 = 0, w1 = 0, w2 = 0;
};

// The partners of the dimension ids of a document: the first text and the
// first drawn element (not a text; polyline segments included) of each id,
// as the document's FindDimText and FindDimElement from the start find
// them.  Each table is made in one walk when first asked, so that a save
// links every dimension's lines and texts without a search for each.
class DimensionPartners {
public:
    explicit DimensionPartners(const CTovwinDoc& doc) : doc_(doc) {}
    // The record index, or -1.
    int Text(int key) const;
    int Element(int key) const;

private:
    const CTovwinDoc& doc_;
    mutable std::unordered_map<int, int> texts_, elements_;
    mutable bool textsMade_ = false, elementsMade_ = false;
};

struct TextSlotContext {
    const CTovwinDoc* doc = nullptr;
    const DrawingWriteSettings* settings = nullptr;
    const SlotPlacement* place = nullptr;
    const DimensionPartners* partners = nullptr;  // the document's, or null to search
};

// Writes a text record (types 5 and 20) as text slots: one text primitive
// a line, or wrapped at its frame width when it is framed.
void WriteTextSlots(const TextSlotContext& context, const Cgyz* rec, const SlotAttributes& attributes,
                    SlotArrays& out);
