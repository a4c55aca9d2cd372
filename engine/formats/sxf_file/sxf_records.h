// The records an SXF file exchanges: the seven table entries, the three
// assemblies and the feature kinds, each a plain struct with its fields in
// the order of the SXF structures.  Names and texts are CP932 bytes in
// 257-byte fields (256 bytes and a zero); vertex and number lists are
// vectors whose length is the count field beside them.
//
// Every record lists its fields to an SxfFieldVisitor in that order; the
// feature-comment form (.sfc) is written and read through that list alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

constexpr int kSxfNameBytes = 257;

// How a real field is written in the exchange structure: lengths with six
// decimals, angles, directions and scale factors with 15 digits.
enum class SxfReal { kLength, kAngle };

class SxfFieldVisitor {
public:
    virtual ~SxfFieldVisitor() = default;
    virtual void Int(int& v) = 0;
    virtual void Real(double& v, SxfReal kind = SxfReal::kLength) = 0;
    virtual void Name(char (&v)[kSxfNameBytes]) = 0;
    // A list written as one field "(a,b,...)".
    virtual void Reals(std::vector<double>& v) = 0;
    virtual void Ints(std::vector<int>& v) = 0;
};

// ---- Tables (types 1..7) ----

enum SxfTableType {
    kSxfLayer = 1,
    kSxfPredefinedColour = 2,
    kSxfUserColour = 3,
    kSxfPredefinedLineType = 4,
    kSxfUserLineType = 5,
    kSxfLineWidth = 6,
    kSxfTextFont = 7,
};

struct SxfLayerEntry { char name[kSxfNameBytes] = {}; int lflag = 1; };
struct SxfPredefinedColourEntry { char name[kSxfNameBytes] = {}; };
struct SxfUserColourEntry { int red = 0, green = 0, blue = 0; };
struct SxfPredefinedLineTypeEntry { char name[kSxfNameBytes] = {}; };
struct SxfUserLineTypeEntry { char name[kSxfNameBytes] = {}; int segment = 0; double pitch[8] = {}; };
struct SxfLineWidthEntry { double width = 0.0; };
struct SxfTextFontEntry { char name[kSxfNameBytes] = {}; };

// A table entry of any type, as read or written.
struct SxfTableEntry {
    int type = 0;
    SxfLayerEntry layer;
    SxfPredefinedColourEntry predefinedColour;
    SxfUserColourEntry userColour;
    SxfPredefinedLineTypeEntry predefinedLineType;
    SxfUserLineTypeEntry userLineType;
    SxfLineWidthEntry width;
    SxfTextFontEntry font;
};
// The fields of the entry of its type, in the sfc table spelling's order.
void VisitSxfTable(SxfTableEntry& e, SxfFieldVisitor& v);
// "layer_feature" ... "text_font_feature"; empty for a bad type.
std::string_view SxfTableFeatureName(int type);

// ---- Assemblies (types 1 sheet, 2 composite figure, 3 composite curve) ----

enum SxfAssemblyType { kSxfSheet = 1, kSxfCompositeFigure = 2, kSxfCompositeCurve = 3 };

struct SxfAssembly {
    virtual ~SxfAssembly() = default;
    virtual int Type() const = 0;
    virtual void Visit(SxfFieldVisitor& v) = 0;
};
struct SxfSheet final : SxfAssembly {
    char name[kSxfNameBytes] = {};
    int type = 3;    // 0..4 A0..A4, 9 free size
    int orient = 1;  // 0 portrait, 1 landscape
    int x = 0, y = 0;
    int Type() const override { return kSxfSheet; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfFigureDefinition final : SxfAssembly {
    char name[kSxfNameBytes] = {};
    int flag = 4;  // 1..4
    int Type() const override { return kSxfCompositeFigure; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfCompositeCurve final : SxfAssembly {
    int color = 0, type = 0, line_width = 0;
    int flag = 1;  // 0 hidden, 1 shown
    int Type() const override { return kSxfCompositeCurve; }
    void Visit(SxfFieldVisitor& v) override;
};
std::unique_ptr<SxfAssembly> MakeSxfAssembly(int type);
// "drawing_sheet_feature", "sfig_org_feature", "composite_curve_org_feature".
std::string_view SxfAssemblyFeatureName(int type);

// ---- Features ----

struct SxfFeature {
    virtual ~SxfFeature() = default;
    // The library's kind name ("LINE" ...).
    virtual std::string_view Kind() const = 0;
    virtual void Visit(SxfFieldVisitor& v) = 0;
};

struct SxfPointMarker final : SxfFeature {
    int layer = 0, color = 0;
    double start_x = 0, start_y = 0;
    int marker_code = 1;
    double rotate_angle = 0, scale = 1;
    std::string_view Kind() const override { return "POINT_MARKER"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfLine final : SxfFeature {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double start_x = 0, start_y = 0, end_x = 0, end_y = 0;
    std::string_view Kind() const override { return "LINE"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfPolyline final : SxfFeature {
    int layer = 0, color = 0, type = 0, line_width = 0;
    int number = 0;
    std::vector<double> x, y;
    std::string_view Kind() const override { return "POLYLINE"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfCircle final : SxfFeature {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double center_x = 0, center_y = 0, radius = 1;
    std::string_view Kind() const override { return "CIRCLE"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfArc final : SxfFeature {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double center_x = 0, center_y = 0, radius = 1;
    int direction = 0;
    double start_angle = 0, end_angle = 90;
    std::string_view Kind() const override { return "ARC"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfEllipse final : SxfFeature {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double center_x = 0, center_y = 0, radius_x = 1, radius_y = 1, rotation_angle = 0;
    std::string_view Kind() const override { return "ELLIPSE"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfEllipseArc final : SxfFeature {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double center_x = 0, center_y = 0, radius_x = 1, radius_y = 1;
    int direction = 0;
    double rotation_angle = 0, start_angle = 0, end_angle = 90;
    std::string_view Kind() const override { return "ELLIPSE_ARC"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfText final : SxfFeature {
    int layer = 0, color = 0, font = 0;
    char str[kSxfNameBytes] = {};
    double text_x = 0, text_y = 0, height = 1, width = 1, spc = 0, angle = 0, slant = 0;
    int b_pnt = 1, direct = 1;
    std::string_view Kind() const override { return "TEXT"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfSpline final : SxfFeature {
    int layer = 0, color = 0, type = 0, line_width = 0;
    int open_close = 1, number = 0;
    std::vector<double> x, y;
    std::string_view Kind() const override { return "SPLINE"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfClothoid final : SxfFeature {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double base_x = 0, base_y = 0, parameter = 1;
    int direction = 0;
    double angle = 0, start_length = 0, end_length = 1;
    std::string_view Kind() const override { return "CLOTHOID"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfFigurePlacement final : SxfFeature {
    int layer = 0;
    char name[kSxfNameBytes] = {};
    double x = 0, y = 0, angle = 0, ratio_x = 1, ratio_y = 1;
    std::string_view Kind() const override { return "SFIG_LOCATE"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfExternalSymbol final : SxfFeature {
    int layer = 0, color_flag = 0, color = 0;
    char name[kSxfNameBytes] = {};
    double start_x = 0, start_y = 0, rotate_angle = 0, scale = 1;
    std::string_view Kind() const override { return "EXTERNALLY_DEFINED_SYMBOL"; }
    void Visit(SxfFieldVisitor& v) override;
};

// Blocks shared by the dimensions, labels and balloons.
struct SxfProjectionLine { int flg = 0; double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0; };
struct SxfArrow { int code1 = 0, code2 = 0; double x = 0, y = 0, r = 1; };
struct SxfTextBlock {
    int flg = 0, font = 0;
    char str[kSxfNameBytes] = {};
    double text_x = 0, text_y = 0, height = 1, width = 1, spc = 0, angle = 0, slant = 0;
    int b_pnt = 1, direct = 1;
};

struct SxfLinearDim final : SxfFeature {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double sun_x1 = 0, sun_y1 = 0, sun_x2 = 0, sun_y2 = 0;
    SxfProjectionLine ho1, ho2;
    SxfArrow arr1, arr2;
    SxfTextBlock text;
    std::string_view Kind() const override { return "LINEAR_DIMENSION"; }
    void Visit(SxfFieldVisitor& v) override;
};
// CURVE_DIMENSION and ANGULAR_DIMENSION share one structure.
struct SxfArcDim final : SxfFeature {
    bool angular = true;
    int layer = 0, color = 0, type = 0, line_width = 0;
    double sun_x = 0, sun_y = 0, sun_radius = 1, sun_angle0 = 0, sun_angle1 = 90;
    SxfProjectionLine ho1, ho2;
    SxfArrow arr1, arr2;
    SxfTextBlock text;
    std::string_view Kind() const override { return angular ? "ANGULAR_DIMENSION" : "CURVE_DIMENSION"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfRadiusDim final : SxfFeature {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double sun_x1 = 0, sun_y1 = 0, sun_x2 = 0, sun_y2 = 0;
    SxfArrow arr;
    SxfTextBlock text;
    std::string_view Kind() const override { return "RADIUS_DIMENSION"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfDiameterDim final : SxfFeature {
    int layer = 0, color = 0, type = 0, line_width = 0;
    double sun_x1 = 0, sun_y1 = 0, sun_x2 = 0, sun_y2 = 0;
    SxfArrow arr1, arr2;
    SxfTextBlock text;
    std::string_view Kind() const override { return "DIAMETER_DIMENSION"; }
    void Visit(SxfFieldVisitor& v) override;
};
// LABEL and BALLOON: a balloon adds its circle.
struct SxfLeader final : SxfFeature {
    bool balloon = false;
    int layer = 0, color = 0, type = 0, line_width = 0;
    int vertex_number = 0;
    std::vector<double> vertex_x, vertex_y;
    double center_x = 0, center_y = 0, radius = 1;  // balloon only
    int arr_code = 1;
    double arr_r = 1;
    SxfTextBlock text;
    std::string_view Kind() const override { return balloon ? "BALLOON" : "LABEL"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfExternalHatch final : SxfFeature {
    int layer = 0;
    char name[kSxfNameBytes] = {};
    int out_id = 0, number = 0;
    std::vector<int> in_id;
    std::string_view Kind() const override { return "EXTERNALLY_DEFINED_HATCH"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfFillColour final : SxfFeature {
    int layer = 0, color = 0;
    int out_id = 0, number = 0;
    std::vector<int> in_id;
    std::string_view Kind() const override { return "FILL_AREA_STYLE_COLOUR"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfFillHatching final : SxfFeature {
    int layer = 0, hatch_number = 1;
    int hatch_color[4] = {}, hatch_type[4] = {}, hatch_line_width[4] = {};
    double hatch_start_x[4] = {}, hatch_start_y[4] = {}, hatch_spacing[4] = {}, hatch_angle[4] = {};
    int out_id = 0, number = 0;
    std::vector<int> in_id;
    std::string_view Kind() const override { return "FILL_AREA_STYLE_HATCHING"; }
    void Visit(SxfFieldVisitor& v) override;
};
struct SxfFillTiles final : SxfFeature {
    int layer = 0;
    char name[kSxfNameBytes] = {};
    int hatch_color = 0;
    double hatch_pattern_x = 0, hatch_pattern_y = 0;
    double hatch_pattern_vector1 = 1, hatch_pattern_vector1_angle = 0;
    double hatch_pattern_vector2 = 1, hatch_pattern_vector2_angle = 90;
    double hatch_pattern_scale_x = 1, hatch_pattern_scale_y = 1, hatch_pattern_angle = 0;
    int out_id = 0, number = 0;
    std::vector<int> in_id;
    std::string_view Kind() const override { return "FILL_AREA_STYLE_TILES"; }
    void Visit(SxfFieldVisitor& v) override;
};

// A new record of the kind ("LINE" ...), or null for a kind SXF does not have.
std::unique_ptr<SxfFeature> MakeSxfFeature(std::string_view kind);
// The feature-comment name of a kind ("line_feature" ...) and back; empty or
// null when unknown.
std::string_view SxfFeatureCommentName(std::string_view kind);
std::string_view SxfKindOfCommentName(std::string_view commentName);

// Copies text into a 257-byte name field: at most 256 bytes, never half a
// double-byte character, zero-terminated.
void SetSxfName(char (&field)[kSxfNameBytes], std::string_view text);
inline std::string_view SxfNameView(const char (&field)[kSxfNameBytes])
{
    std::size_t n = 0;
    while (n < kSxfNameBytes - 1 && field[n]) ++n;
    return {field, n};
}
