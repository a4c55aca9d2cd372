// Field lists of the SXF records and the kind names.
#include "engine/formats/sxf_file/sxf_records.h"

#include <cstring>

#include "platform/text/cp932.h"
#include "platform/text/ascii_case.h"

namespace {

constexpr SxfReal kSxfRecAngle = SxfReal::kAngle;

void SxfRecHead(SxfFieldVisitor& v, int& layer, int& color, int& type, int& width)
{
    v.Int(layer);
    v.Int(color);
    v.Int(type);
    v.Int(width);
}

void SxfRecProjection(SxfFieldVisitor& v, SxfProjectionLine& p)
{
    v.Int(p.flg);
    v.Real(p.x0);
    v.Real(p.y0);
    v.Real(p.x1);
    v.Real(p.y1);
    v.Real(p.x2);
    v.Real(p.y2);
}

void SxfRecArrow(SxfFieldVisitor& v, SxfArrow& a)
{
    v.Int(a.code1);
    v.Int(a.code2);
    v.Real(a.x);
    v.Real(a.y);
    v.Real(a.r, kSxfRecAngle);
}

void SxfRecTextBlock(SxfFieldVisitor& v, SxfTextBlock& t)
{
    v.Int(t.flg);
    v.Int(t.font);
    v.Name(t.str);
    v.Real(t.text_x);
    v.Real(t.text_y);
    v.Real(t.height);
    v.Real(t.width);
    v.Real(t.spc);
    v.Real(t.angle, kSxfRecAngle);
    v.Real(t.slant, kSxfRecAngle);
    v.Int(t.b_pnt);
    v.Int(t.direct);
}

void SxfRecBoundary(SxfFieldVisitor& v, int& out, int& number, std::vector<int>& in)
{
    v.Int(out);
    v.Int(number);
    v.Ints(in);
}

struct SxfRecKindName {
    std::string_view kind;  // lengths known here: no count of the bytes per feature
    std::string_view comment;
};
constexpr SxfRecKindName kSxfRecKinds[] = {
    {"POINT_MARKER", "point_marker_feature"},
    {"LINE", "line_feature"},
    {"POLYLINE", "polyline_feature"},
    {"CIRCLE", "circle_feature"},
    {"ARC", "arc_feature"},
    {"ELLIPSE", "ellipse_feature"},
    {"ELLIPSE_ARC", "ellipse_arc_feature"},
    {"TEXT", "text_string_feature"},
    {"SPLINE", "spline_feature"},
    {"CLOTHOID", "clothoid_feature"},
    {"SFIG_LOCATE", "sfig_locate_feature"},
    {"EXTERNALLY_DEFINED_SYMBOL", "externally_defined_symbol_feature"},
    {"LINEAR_DIMENSION", "linear_dim_feature"},
    {"CURVE_DIMENSION", "curve_dim_feature"},
    {"ANGULAR_DIMENSION", "angular_dim_feature"},
    {"RADIUS_DIMENSION", "radius_dim_feature"},
    {"DIAMETER_DIMENSION", "diameter_dim_feature"},
    {"LABEL", "label_feature"},
    {"BALLOON", "balloon_feature"},
    {"EXTERNALLY_DEFINED_HATCH", "externally_defined_hatch_feature"},
    {"FILL_AREA_STYLE_COLOUR", "fill_area_style_colour_feature"},
    {"FILL_AREA_STYLE_HATCHING", "fill_area_style_hatching_feature"},
    {"FILL_AREA_STYLE_TILES", "fill_area_style_tiles_feature"},
};

}  // namespace

void SetSxfName(char (&field)[kSxfNameBytes], std::string_view text)
{
    std::memset(field, 0, kSxfNameBytes);
    std::size_t n = 0;
    while (n < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[n]);
        if (c == 0) break;
        const std::size_t len = platform::cp932_is_lead(c) && n + 1 < text.size() ? 2 : 1;
        if (n + len > kSxfNameBytes - 1) break;
        n += len;
    }
    std::memcpy(field, text.data(), n);
}

void VisitSxfTable(SxfTableEntry& e, SxfFieldVisitor& v)
{
    switch (e.type) {
    case kSxfLayer:
        v.Name(e.layer.name);
        v.Int(e.layer.lflag);
        break;
    case kSxfPredefinedColour: v.Name(e.predefinedColour.name); break;
    case kSxfUserColour:
        v.Int(e.userColour.red);
        v.Int(e.userColour.green);
        v.Int(e.userColour.blue);
        break;
    case kSxfPredefinedLineType: v.Name(e.predefinedLineType.name); break;
    case kSxfUserLineType: {
        v.Name(e.userLineType.name);
        v.Int(e.userLineType.segment);
        int n = e.userLineType.segment;
        if (n < 0) n = 0;
        if (n > 8) n = 8;
        std::vector<double> pitches(e.userLineType.pitch, e.userLineType.pitch + n);
        v.Reals(pitches);
        for (int i = 0; i < 8; ++i) e.userLineType.pitch[i] = i < static_cast<int>(pitches.size()) ? pitches[i] : 0.0;
        break;
    }
    case kSxfLineWidth: v.Real(e.width.width); break;
    case kSxfTextFont: v.Name(e.font.name); break;
    default: break;
    }
}

std::string_view SxfTableFeatureName(int type)
{
    switch (type) {
    case kSxfLayer: return "layer_feature";
    case kSxfPredefinedColour: return "pre_defined_colour_feature";
    case kSxfUserColour: return "user_defined_colour_feature";
    case kSxfPredefinedLineType: return "pre_defined_font_feature";
    case kSxfUserLineType: return "user_defined_font_feature";
    case kSxfLineWidth: return "width_feature";
    case kSxfTextFont: return "text_font_feature";
    default: return {};
    }
}

void SxfSheet::Visit(SxfFieldVisitor& v)
{
    v.Name(name);
    v.Int(type);
    v.Int(orient);
    v.Int(x);
    v.Int(y);
}

void SxfFigureDefinition::Visit(SxfFieldVisitor& v)
{
    v.Name(name);
    v.Int(flag);
}

void SxfCompositeCurve::Visit(SxfFieldVisitor& v)
{
    v.Int(color);
    v.Int(type);
    v.Int(line_width);
    v.Int(flag);
}

std::unique_ptr<SxfAssembly> MakeSxfAssembly(int type)
{
    switch (type) {
    case kSxfSheet: return std::make_unique<SxfSheet>();
    case kSxfCompositeFigure: return std::make_unique<SxfFigureDefinition>();
    case kSxfCompositeCurve: return std::make_unique<SxfCompositeCurve>();
    default: return nullptr;
    }
}

std::string_view SxfAssemblyFeatureName(int type)
{
    switch (type) {
    case kSxfSheet: return "drawing_sheet_feature";
    case kSxfCompositeFigure: return "sfig_org_feature";
    case kSxfCompositeCurve: return "composite_curve_org_feature";
    default: return {};
    }
}

void SxfPointMarker::Visit(SxfFieldVisitor& v)
{
    v.Int(layer);
    v.Int(color);
    v.Real(start_x);
    v.Real(start_y);
    v.Int(marker_code);
    v.Real(rotate_angle, kSxfRecAngle);
    v.Real(scale, kSxfRecAngle);
}

void SxfLine::Visit(SxfFieldVisitor& v)
{
    SxfRecHead(v, layer, color, type, line_width);
    v.Real(start_x);
    v.Real(start_y);
    v.Real(end_x);
    v.Real(end_y);
}

void SxfPolyline::Visit(SxfFieldVisitor& v)
{
    SxfRecHead(v, layer, color, type, line_width);
    v.Int(number);
    v.Reals(x);
    v.Reals(y);
}

void SxfCircle::Visit(SxfFieldVisitor& v)
{
    SxfRecHead(v, layer, color, type, line_width);
    v.Real(center_x);
    v.Real(center_y);
    v.Real(radius);
}

void SxfArc::Visit(SxfFieldVisitor& v)
{
    SxfRecHead(v, layer, color, type, line_width);
    v.Real(center_x);
    v.Real(center_y);
    v.Real(radius);
    v.Int(direction);
    v.Real(start_angle, kSxfRecAngle);
    v.Real(end_angle, kSxfRecAngle);
}

void SxfEllipse::Visit(SxfFieldVisitor& v)
{
    SxfRecHead(v, layer, color, type, line_width);
    v.Real(center_x);
    v.Real(center_y);
    v.Real(radius_x);
    v.Real(radius_y);
    v.Real(rotation_angle, kSxfRecAngle);
}

void SxfEllipseArc::Visit(SxfFieldVisitor& v)
{
    SxfRecHead(v, layer, color, type, line_width);
    v.Real(center_x);
    v.Real(center_y);
    v.Real(radius_x);
    v.Real(radius_y);
    v.Int(direction);
    v.Real(rotation_angle, kSxfRecAngle);
    v.Real(start_angle, kSxfRecAngle);
    v.Real(end_angle, kSxfRecAngle);
}

void SxfText::Visit(SxfFieldVisitor& v)
{
    v.Int(layer);
    v.Int(color);
    v.Int(font);
    v.Name(str);
    v.Real(text_x);
    v.Real(text_y);
    v.Real(height);
    v.Real(width);
    v.Real(spc);
    v.Real(angle, kSxfRecAngle);
    v.Real(slant, kSxfRecAngle);
    v.Int(b_pnt);
    v.Int(direct);
}

void SxfSpline::Visit(SxfFieldVisitor& v)
{
    SxfRecHead(v, layer, color, type, line_width);
    v.Int(open_close);
    v.Int(number);
    v.Reals(x);
    v.Reals(y);
}

void SxfClothoid::Visit(SxfFieldVisitor& v)
{
    SxfRecHead(v, layer, color, type, line_width);
    v.Real(base_x);
    v.Real(base_y);
    v.Real(parameter);
    v.Int(direction);
    v.Real(angle, kSxfRecAngle);
    v.Real(start_length);
    v.Real(end_length);
}

void SxfFigurePlacement::Visit(SxfFieldVisitor& v)
{
    v.Int(layer);
    v.Name(name);
    v.Real(x);
    v.Real(y);
    v.Real(angle, kSxfRecAngle);
    v.Real(ratio_x, kSxfRecAngle);
    v.Real(ratio_y, kSxfRecAngle);
}

void SxfExternalSymbol::Visit(SxfFieldVisitor& v)
{
    v.Int(layer);
    v.Int(color_flag);
    v.Int(color);
    v.Name(name);
    v.Real(start_x);
    v.Real(start_y);
    v.Real(rotate_angle, kSxfRecAngle);
    v.Real(scale, kSxfRecAngle);
}

void SxfLinearDim::Visit(SxfFieldVisitor& v)
{
    SxfRecHead(v, layer, color, type, line_width);
    v.Real(sun_x1);
    v.Real(sun_y1);
    v.Real(sun_x2);
    v.Real(sun_y2);
    SxfRecProjection(v, ho1);
    SxfRecProjection(v, ho2);
    SxfRecArrow(v, arr1);
    SxfRecArrow(v, arr2);
    SxfRecTextBlock(v, text);
}

void SxfArcDim::Visit(SxfFieldVisitor& v)
{
    SxfRecHead(v, layer, color, type, line_width);
    v.Real(sun_x);
    v.Real(sun_y);
    v.Real(sun_radius);
    v.Real(sun_angle0, kSxfRecAngle);
    v.Real(sun_angle1, kSxfRecAngle);
    SxfRecProjection(v, ho1);
    SxfRecProjection(v, ho2);
    SxfRecArrow(v, arr1);
    SxfRecArrow(v, arr2);
    SxfRecTextBlock(v, text);
}

void SxfRadiusDim::Visit(SxfFieldVisitor& v)
{
    SxfRecHead(v, layer, color, type, line_width);
    v.Real(sun_x1);
    v.Real(sun_y1);
    v.Real(sun_x2);
    v.Real(sun_y2);
    SxfRecArrow(v, arr);
    SxfRecTextBlock(v, text);
}

void SxfDiameterDim::Visit(SxfFieldVisitor& v)
{
    SxfRecHead(v, layer, color, type, line_width);
    v.Real(sun_x1);
    v.Real(sun_y1);
    v.Real(sun_x2);
    v.Real(sun_y2);
    SxfRecArrow(v, arr1);
    SxfRecArrow(v, arr2);
    SxfRecTextBlock(v, text);
}

void SxfLeader::Visit(SxfFieldVisitor& v)
{
    SxfRecHead(v, layer, color, type, line_width);
    v.Int(vertex_number);
    v.Reals(vertex_x);
    v.Reals(vertex_y);
    if (balloon) {
        v.Real(center_x);
        v.Real(center_y);
        v.Real(radius);
    }
    v.Int(arr_code);
    v.Real(arr_r, kSxfRecAngle);
    SxfRecTextBlock(v, text);
}

void SxfExternalHatch::Visit(SxfFieldVisitor& v)
{
    v.Int(layer);
    v.Name(name);
    SxfRecBoundary(v, out_id, number, in_id);
}

void SxfFillColour::Visit(SxfFieldVisitor& v)
{
    v.Int(layer);
    v.Int(color);
    SxfRecBoundary(v, out_id, number, in_id);
}

void SxfFillHatching::Visit(SxfFieldVisitor& v)
{
    v.Int(layer);
    v.Int(hatch_number);
    for (int& c : hatch_color) v.Int(c);
    for (int& t : hatch_type) v.Int(t);
    for (int& w : hatch_line_width) v.Int(w);
    for (double& x : hatch_start_x) v.Real(x);
    for (double& y : hatch_start_y) v.Real(y);
    for (double& s : hatch_spacing) v.Real(s);
    for (double& a : hatch_angle) v.Real(a, kSxfRecAngle);
    SxfRecBoundary(v, out_id, number, in_id);
}

void SxfFillTiles::Visit(SxfFieldVisitor& v)
{
    v.Int(layer);
    v.Name(name);
    v.Int(hatch_color);
    v.Real(hatch_pattern_x);
    v.Real(hatch_pattern_y);
    v.Real(hatch_pattern_vector1);
    v.Real(hatch_pattern_vector1_angle, kSxfRecAngle);
    v.Real(hatch_pattern_vector2);
    v.Real(hatch_pattern_vector2_angle, kSxfRecAngle);
    v.Real(hatch_pattern_scale_x, kSxfRecAngle);
    v.Real(hatch_pattern_scale_y, kSxfRecAngle);
    v.Real(hatch_pattern_angle, kSxfRecAngle);
    SxfRecBoundary(v, out_id, number, in_id);
}

std::unique_ptr<SxfFeature> MakeSxfFeature(std::string_view kind)
{
    if (kind == "POINT_MARKER") return std::make_unique<SxfPointMarker>();
    if (kind == "LINE") return std::make_unique<SxfLine>();
    if (kind == "POLYLINE") return std::make_unique<SxfPolyline>();
    if (kind == "CIRCLE") return std::make_unique<SxfCircle>();
    if (kind == "ARC") return std::make_unique<SxfArc>();
    if (kind == "ELLIPSE") return std::make_unique<SxfEllipse>();
    if (kind == "ELLIPSE_ARC") return std::make_unique<SxfEllipseArc>();
    if (kind == "TEXT") return std::make_unique<SxfText>();
    if (kind == "SPLINE") return std::make_unique<SxfSpline>();
    if (kind == "CLOTHOID") return std::make_unique<SxfClothoid>();
    if (kind == "SFIG_LOCATE") return std::make_unique<SxfFigurePlacement>();
    if (kind == "EXTERNALLY_DEFINED_SYMBOL") return std::make_unique<SxfExternalSymbol>();
    if (kind == "LINEAR_DIMENSION") return std::make_unique<SxfLinearDim>();
    if (kind == "ANGULAR_DIMENSION" || kind == "CURVE_DIMENSION") {
        auto d = std::make_unique<SxfArcDim>();
        d->angular = kind == "ANGULAR_DIMENSION";
        return d;
    }
    if (kind == "RADIUS_DIMENSION") return std::make_unique<SxfRadiusDim>();
    if (kind == "DIAMETER_DIMENSION") return std::make_unique<SxfDiameterDim>();
    if (kind == "LABEL" || kind == "BALLOON") {
        auto l = std::make_unique<SxfLeader>();
        l->balloon = kind == "BALLOON";
        return l;
    }
    if (kind == "EXTERNALLY_DEFINED_HATCH") return std::make_unique<SxfExternalHatch>();
    if (kind == "FILL_AREA_STYLE_COLOUR") return std::make_unique<SxfFillColour>();
    if (kind == "FILL_AREA_STYLE_HATCHING") return std::make_unique<SxfFillHatching>();
    if (kind == "FILL_AREA_STYLE_TILES") return std::make_unique<SxfFillTiles>();
    return nullptr;
}

std::string_view SxfFeatureCommentName(std::string_view kind)
{
    for (const SxfRecKindName& k : kSxfRecKinds)
        if (kind == k.kind) return k.comment;
    return {};
}

std::string_view SxfKindOfCommentName(std::string_view commentName)
{
    const std::string lower = platform::to_ascii_lower(std::string(commentName));
    for (const SxfRecKindName& k : kSxfRecKinds)
        if (k.comment == lower) return k.kind;
    return {};
}
