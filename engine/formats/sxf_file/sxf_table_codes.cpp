// Codes of table entries on reading, and the checks of features read.
#include "engine/formats/sxf_file/sxf_table_codes.h"

#include <cmath>

#include "engine/formats/sxf_file/sxf_file.h"
#include "engine/formats/sxf_file/sxf_predefined.h"

int SxfReadCodes::Assign(const SxfTableEntry& e)
{
    switch (e.type) {
    case kSxfLayer:
        if (SxfNameView(e.layer.name).empty()) return kSxfErrEmptyLayerName;
        if (e.layer.lflag != 0 && e.layer.lflag != 1) return kSxfErrLayerFlag;
        if (layers_ >= kSxfMaxLayers) return kSxfErrTooManyLayers;
        return ++layers_;
    case kSxfPredefinedColour: {
        const int c = SxfPredefinedColourCode(SxfNameView(e.predefinedColour.name));
        return c ? c : kSxfErrNotPredefinedColour;
    }
    case kSxfUserColour:
        for (int v : {e.userColour.red, e.userColour.green, e.userColour.blue})
            if (v < 0 || v > 255) return kSxfErrRgb;
        if (userColours_ >= kSxfLastUserColour - kSxfFirstUserColour + 1) return kSxfErrTooManyColours;
        return kSxfFirstUserColour + userColours_++;
    case kSxfPredefinedLineType: {
        const int c = SxfPredefinedLineTypeCode(SxfNameView(e.predefinedLineType.name));
        return c ? c : kSxfErrNotPredefinedLineType;
    }
    case kSxfUserLineType: {
        const SxfUserLineTypeEntry& u = e.userLineType;
        if (u.segment < 2 || u.segment > 8 || u.segment % 2) return kSxfErrSegmentCount;
        for (int i = 0; i < u.segment; ++i)
            if (!(u.pitch[i] >= 5e-15 && u.pitch[i] < 1e15)) return kSxfErrPitch;
        if (userLineTypes_ >= kSxfLastUserLineType - kSxfFirstUserLineType + 1) return kSxfErrTooManyLineTypes;
        return kSxfFirstUserLineType + userLineTypes_++;
    }
    case kSxfLineWidth: {
        const double w = e.width.width;
        if (!(w >= 5e-15 && w < 1e15)) return kSxfErrWidth;
        for (int c = 1; c <= 16; ++c)
            if (widths_[c] > 0 && std::fabs(widths_[c] - w) <= tol_) return -20032;
        int code = 0;
        for (int c = 1; c <= 9 && !code; ++c)
            if (std::fabs(w - kSxfPredefinedWidths[c]) <= tol_) code = c;
        if (!code) {
            if (otherWidths_ >= kSxfLastOtherWidth - kSxfFirstOtherWidth + 1) return kSxfErrTooManyWidths;
            code = kSxfFirstOtherWidth + otherWidths_++;
        }
        widths_[code] = w;
        return code;
    }
    case kSxfTextFont:
        if (SxfNameView(e.font.name).empty()) return kSxfErrEmptyFontName;
        if (fonts_ >= kSxfMaxFonts) return kSxfErrTooManyFonts;
        return ++fonts_;
    default: return kSxfErrTableType;
    }
}

namespace {

bool SxfCheckList(int number, std::size_t a, std::size_t b) { return number >= 0 && static_cast<std::size_t>(number) == a && a == b; }

}  // namespace

int SxfCheckReadFeature(SxfFeature& f)
{
    // By the kind name first: most features have no list to check.
    const std::string_view kind = f.Kind();
    if (kind == "POLYLINE") {
        auto& p = static_cast<SxfPolyline&>(f);
        if (!SxfCheckList(p.number, p.x.size(), p.y.size())) return kSxfErrCount;
        if (p.number < 2) return -31006;
    } else if (kind == "SPLINE") {
        auto& s = static_cast<SxfSpline&>(f);
        if (!SxfCheckList(s.number, s.x.size(), s.y.size())) return kSxfErrCount;
        if (s.number < 4) return -31031;
    } else if (kind == "LABEL" || kind == "BALLOON") {
        auto& l = static_cast<SxfLeader&>(f);
        if (!SxfCheckList(l.vertex_number, l.vertex_x.size(), l.vertex_y.size()) || l.vertex_number < 1) return kSxfErrCount;
    } else if (kind == "EXTERNALLY_DEFINED_HATCH") {
        auto& h = static_cast<SxfExternalHatch&>(f);
        if (h.number < 0 || static_cast<std::size_t>(h.number) != h.in_id.size()) return kSxfErrCount;
    } else if (kind == "FILL_AREA_STYLE_COLOUR") {
        auto& c = static_cast<SxfFillColour&>(f);
        if (c.number < 0 || static_cast<std::size_t>(c.number) != c.in_id.size()) return kSxfErrCount;
    } else if (kind == "FILL_AREA_STYLE_HATCHING") {
        auto& fh = static_cast<SxfFillHatching&>(f);
        if (fh.number < 0 || static_cast<std::size_t>(fh.number) != fh.in_id.size()) return kSxfErrCount;
        if (fh.hatch_number < 1 || fh.hatch_number > 4) return -31026;
    } else if (kind == "FILL_AREA_STYLE_TILES") {
        auto& t = static_cast<SxfFillTiles&>(f);
        if (t.number < 0 || static_cast<std::size_t>(t.number) != t.in_id.size()) return kSxfErrCount;
    }
    return 0;
}
