// The builder exports: the dimension builder and the easy roof kept by the
// application object (set one value at a time, then built into a document).
// The dimension setters need no document and cannot fail; the roof's
// answer 0 without a roof object.
#include <memory>

#include "engine/api/builders/dimension_builder_state.h"
#include "engine/api/exports/export_guard.h"
#include "engine/api/roof/easy_roof.h"

namespace {

// There is one builder for all documents: a value set for one dimension is still there for the
// next until it is set again or GyzInitDim resets it.
DimBuilder& GyzDimBuilder() { return theApp.m_DimBuilder; }

// A borrowed pointer, null until GyzInitEasyRoof succeeds and again after GyzExitEasyRoof. Fetch
// it anew in each call and do not keep it.
CEasyRoof* GyzRoof() { return theApp.m_pEasyRoof.get(); }

// A roof setter: 0 without a roof object, else the body's answer.
template <class Body>
int32_t GyzRoofSet(Body&& body) noexcept
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        CEasyRoof* roof = GyzRoof();
        return roof ? body(*roof) : 0;
    });
}

// Two exports share this body, so the radius and the irimoya value are one field and the later
// call wins.
int32_t GyzRoofSetRadiusBody(double radius)
{
    return GyzRoofSet([&](CEasyRoof& r) { return r.Radius = radius, 1; });
}

}  // namespace

extern "C" {

int32_t GyzInitDim(void)
{
    // The comma expression drops the result of the call and answers 0; most setters below do the
    // same.
    return GyzGuarded<int32_t>(0, 0, [] { return GyzDimBuilder().Reset(), 0; });
}

int32_t GyzSetDimType(int32_t type)
{
    // Here the builder's own answer is passed on, unlike the setters that answer a fixed 0.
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
        // The array keeps the order of the parameters: b0 goes to place 0 and b7 to place 7.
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
        // Stored as two points in a row, x before y. These are separate from the points of
        // GyzSetDimOrg, and neither call changes the other's.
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
        // The first two places hold the gaps and the last two the extensions, so the values are
        // grouped by kind and not by side.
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
    // Only stores the number; nothing is computed until GyzSetDim builds the dimension.
    return GyzGuarded<int32_t>(0, 0, [&] { return GyzDimBuilder().measured = value, 0; });
}

int32_t GyzSetDim(GyzDocument* doc)
{
    // The last step, after the setters. The builder is not reset in this export, so call
    // GyzInitDim first when a dimension must not inherit earlier values.
    return GyzGuarded<int32_t>(-1, 0, [&] { return GyzDimBuilder().Build(GyzDocOf(doc)); });
}

int32_t GyzInitEasyRoof(GyzDocument* doc)
{
    return GyzGuarded<int32_t>(0, 0, [&]() -> int32_t {
        // The old roof is dropped before the document is looked at, so a call with null ends the
        // current roof and answers 0.
        theApp.m_pEasyRoof.reset();
        if (doc == nullptr) return 0;
        try {
            // The roof is attached while still held locally and reaches the application only when
            // that worked, so the setters cannot meet a half-made one. An exception on the way
            // gives 0 and leaves no roof.
            auto roof = std::make_shared<CEasyRoof>();
            roof->Attach(GyzDocOf(doc));
            theApp.m_pEasyRoof = std::move(roof);
        } catch (...) {
            theApp.m_pEasyRoof.reset();
            return 0;
        }
        return 1;
    });
}

int32_t GyzEasyRoofSetRoofPoint(int32_t count, const double* xs, const double* ys, const double* zs)
{
    // The count and the three arrays are passed on unchecked here, and the roof's own answer is
    // returned.
    return GyzRoofSet([&](CEasyRoof& r) { return r.SetRoofPoint(count, xs, ys, zs); });
}

int32_t GyzEasyRoofSetRoofMode(int32_t mode)
{
    return GyzRoofSet([&](CEasyRoof& r) { return r.RoofMode = mode, 1; });
}

int32_t GyzEasyRoofSetKoubai(double slope)
{
    return GyzRoofSet([&](CEasyRoof& r) { return r.Koubai = slope, 1; });
}

int32_t GyzEasyRoofSetHeight(double height)
{
    return GyzRoofSet([&](CEasyRoof& r) { return r.Height = height, 1; });
}

int32_t GyzEasyRoofSetThec(double thickness)
{
    // The value and its switch are set together: 12 stores 12 and switches it on, while 0 or -3 is
    // stored but switched off. The eaves and verge setters follow the same rule.
    return GyzRoofSet([&](CEasyRoof& r) { return r.Thec = thickness, r.bThec = thickness > 0 ? 1 : 0, 1; });
}

int32_t GyzEasyRoofSetNoki(double eaves)
{
    return GyzRoofSet([&](CEasyRoof& r) { return r.Noki = eaves, r.bNoki = eaves > 0 ? 1 : 0, 1; });
}

int32_t GyzEasyRoofSetKeraba(double verge)
{
    return GyzRoofSet([&](CEasyRoof& r) { return r.Keraba = verge, r.bKeraba = verge > 0 ? 1 : 0, 1; });
}

int32_t GyzEasyRoofSetRadius(double radius) { return GyzRoofSetRadiusBody(radius); }

int32_t GyzEasyRoofSetIrimoya(double radius) { return GyzRoofSetRadiusBody(radius); }

int32_t GyzEasyRoofSetTumamen(int32_t edge)
{
    return GyzRoofSet([&](CEasyRoof& r) { return r.Tumamen = edge, 1; });
}

int32_t GyzEasyRoofSetTumamenPos(double x1, double y1, double x2, double y2)
{
    // Passes on the roof's own answer, where the plain field setters answer 1.
    return GyzRoofSet([&](CEasyRoof& r) { return r.SetTumamenPos(x1, y1, x2, y2); });
}

int32_t GyzEasyRoofSetTopPos(double x, double y, double z)
{
    return GyzRoofSet([&](CEasyRoof& r) { return r.TopPos[0] = x, r.TopPos[1] = y, r.TopPos[2] = z, 1; });
}

int32_t GyzEasyRoofSetVector(int32_t vector)
{
    return GyzRoofSet([&](CEasyRoof& r) { return r.Vector = vector, 1; });
}

int32_t GyzEasyRoofSetSideNum(int32_t sides)
{
    // Fewer than 2 sides are raised to 2 without an error: 1 or -5 becomes 2, 6 stays 6.
    return GyzRoofSet([&](CEasyRoof& r) { return r.SideNum = sides < 2 ? 2 : sides, 1; });
}

int32_t GyzMakeEasyRoof(int32_t make_walls)
{
    // Without a roof the answer is -1, not the 0 of the setters. The roof stays in place
    // afterwards, so it can be altered and made again.
    return GyzGuarded<int32_t>(-1, 0, [&]() -> int32_t {
        CEasyRoof* roof = GyzRoof();
        return roof ? roof->MakeEasyRoof(make_walls) : -1;
    });
}

int32_t GyzExitEasyRoof(void)
{
    return GyzGuarded<int32_t>(0, 0, []() -> int32_t {
        // Tells whether there was a roof to drop: the first call after a successful
        // GyzInitEasyRoof gives 1, a second one 0.
        if (!theApp.m_pEasyRoof) return 0;
        theApp.m_pEasyRoof.reset();
        return 1;
    });
}

}  // extern "C"
