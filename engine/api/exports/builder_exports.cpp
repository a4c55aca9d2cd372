// The builder exports: the dimension builder kept by the application object
// (set one value at a time, then built into a document).  The setters need
// no document and cannot fail.
#include "engine/api/builders/dimension_builder_state.h"
#include "engine/api/exports/export_guard.h"

namespace {

DimBuilder& GyzDimBuilder() { return theApp.m_DimBuilder; }

}  // namespace

extern "C" {

int32_t GyzInitDim(void)
{
    return GyzGuarded<int32_t>(0, 0, [] { return GyzDimBuilder().Reset(), 0; });
}

int32_t GyzSetDimType(int32_t type)
{
    return GyzGuarded<int32_t>(0, 0, [&] { return GyzDimBuilder().SetType(type); });
}

int32_t GyzSetDimFlag(int32_t flag1, int32_t flag2)
{
    return GyzGuarded<int32_t>(0, 0, [&] { return GyzDimBuilder().SetFlags(flag1, flag2), 0; });
}

int32_t GyzSetDimFlag2(int32_t b0, int32_t b1, int32_t b2, int32_t b3, int32_t b4, int32_t b5, int32_t b6,
                       int32_t b7)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        const int32_t switches[8] = {b0, b1, b2, b3, b4, b5, b6, b7};
        return GyzDimBuilder().SetFlagSwitches(switches), 0;
    });
}

int32_t GyzSetDimArrow(int32_t kind1, int32_t option1, int32_t kind2, int32_t option2, double size)
{
    return GyzGuarded<int32_t>(0, 0, [&] { return GyzDimBuilder().SetArrows(kind1, option1, kind2, option2, size), 0; });
}

int32_t GyzSetDimOrg(double x1, double y1, double x2, double y2)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        DimBuilder& b = GyzDimBuilder();
        b.x1 = x1, b.y1 = y1, b.x2 = x2, b.y2 = y2;
        return 0;
    });
}

int32_t GyzSetDimExtOrg(double x1, double y1, double x2, double y2)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        DimBuilder& b = GyzDimBuilder();
        b.extOrigin[0] = x1, b.extOrigin[1] = y1, b.extOrigin[2] = x2, b.extOrigin[3] = y2;
        return 0;
    });
}

int32_t GyzSetDimCenter(double x, double y)
{
    return GyzGuarded<int32_t>(0, 0, [&] { return GyzDimBuilder().cx = x, GyzDimBuilder().cy = y, 0; });
}

int32_t GyzSetDimOffset(double x, double y)
{
    return GyzGuarded<int32_t>(0, 0, [&] { return GyzDimBuilder().offsetX = x, GyzDimBuilder().offsetY = y, 0; });
}

int32_t GyzSetDimExtOffset(double gap1, double gap2, double ext1, double ext2)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        DimBuilder& b = GyzDimBuilder();
        b.extOffset[0] = gap1, b.extOffset[1] = gap2, b.extOffset[2] = ext1, b.extOffset[3] = ext2;
        return 0;
    });
}

int32_t GyzSetDimTextFlag(int32_t strip_zeros, int32_t halves, int32_t grouping, int32_t decimals)
{
    return GyzGuarded<int32_t>(0, 0, [&] { return GyzDimBuilder().SetTextFlags(strip_zeros, halves, grouping, decimals), 0; });
}

int32_t GyzSetDimTextSize(double height, double width, double spacing, double slant, double value_c,
                          int32_t position, int32_t absolute_sizes, const char* face)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        GyzDimBuilder().SetTextSize(height, width, spacing, slant, value_c, position, absolute_sizes, face);
        return 0;
    });
}

int32_t GyzSetDimText(const char* text, double value_b, double value_b2, double value_a, int32_t mode)
{
    return GyzGuarded<int32_t>(0, 0, [&] { return GyzDimBuilder().SetText(text, value_b, value_b2, value_a, mode), 0; });
}

int32_t GyzSetDimValue(double value)
{
    return GyzGuarded<int32_t>(0, 0, [&] { return GyzDimBuilder().measured = value, 0; });
}

int32_t GyzSetDim(GyzDocument* doc)
{
    return GyzGuarded<int32_t>(-1, 0, [&] { return GyzDimBuilder().Build(GyzDocOf(doc)); });
}

}  // extern "C"
