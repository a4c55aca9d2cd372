/*
 * Checks the transforms on records built cell by cell in memory, reading results back by byte
 * offset. One group builds random records of many types and demands that a transform followed by
 * its inverse restores them; another compares small cases with values worked out by hand. Scaled
 * curves are tested against their own equation at mapped points, so no expected radii or angles
 * are needed. The rest covers refusals: overlays while editing is off, failed allocation, end
 * markers, and records or members too short for their type, which must keep their bytes.
 */
#include "engine/geometry/records/record_transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/record_test_support.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/records_test_support.h"
#include "engine/records/layouts/record_layouts.h"

using namespace records_test;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRecordTransformsDegree = kPi / 180.0;

// The head must be the first cell of the vector. The degrees and the matching cosine and sine come
// from one value here, so the two cannot disagree.
void Rotate(std::vector<Cgyz>& r, double cx, double cy, double a)
{
    PrimRotate(r.data(), cx, cy, 0, a, std::cos(a * kRecordTransformsDegree), std::sin(a * kRecordTransformsDegree));
}

// A record of the type with the members or cells its type carries, every
// value slot random in [1, 359] (so that angles need no wrapping) and the
// floats of the later forms set as floats.
std::vector<Cgyz> RandomRecord(uint8_t type, std::mt19937& rng)
{
    std::vector<Cgyz> r;
    // Only the first cell of a member gets the child flag; continuation cells keep the flag byte
    // they were built with.
    auto member = [&](std::vector<Cgyz> m) {
        SetCellU8(&m[0], kCellFlag, kFlagChild);
        r.insert(r.end(), m.begin(), m.end());
    };
    switch (type) {
    case kPrimCircle:
    case kPrimArc:
    case kPrimEllipse:
    case kPrimEArc:
    case kPrimEllipseForm:
    // Two cells, because these types have fields beyond byte 63, such as the arc angles at 88 and
    // 96.
    case kPrimArcForm: r = {Head(type, 2), Kind(kKindContinue)}; break;
    case kPrimText:
    case kPrimNumText:
    case kPrimSymbol:
    case kPrimOverlay:
    case kPrimImage:
    case kPrimCamera:
    // Four cells for the types with longer field lists; a text's angle at byte 144, for one, lies
    // in the third.
    case kPrimLight: r = {Head(type, 4), Kind(254), Kind(254), Kind(254)}; break;
    case kPrimBlock: r = {Head(type, 3), Kind(254), Kind(254)}; break;
    case kPrimPolyline:
    case kPrimPolylineForm:
        // Line, arc, line: with the arc's two cells and the head this makes five cells, and a walk
        // that steps wrongly over the arc would miss the last line.
        r = {Head(type)};
        member(Line(0, 0, 0, 0));
        member(Conic(kPrimArc, 0, 0, 1, 1, 0, 0, 0));
        member(Line(0, 0, 0, 0));
        break;
    case kPrimPolyline3D:
        r = {Head(type)};
        member({Head(kPrimLine3D)});
        member({Head(kPrimLine3D)});
        break;
    case kPrimExtPoly:
    case kPrimExtPolyForm:
    case kPrimHole3D:
    case kPrimPackage:
    case kPrimMemberHolder: {
        // Holds two complete paths, so the transforms must recurse two levels deep to reach the
        // lines. With five-cell polylines the record has 11 cells, and a package or member holder
        // has 15 with its text.
        r = {Head(type)};
        const uint8_t inner = type == kPrimExtPolyForm ? kPrimPolylineForm
                            : type == kPrimHole3D    ? kPrimPolyline3D
                                                     : kPrimPolyline;
        for (int k = 0; k < 2; ++k) {
            std::vector<Cgyz> p = RandomRecord(inner, rng);
            r.insert(r.end(), p.begin(), p.end());
        }
        if (type == kPrimPackage || type == kPrimMemberHolder) {
            std::vector<Cgyz> t = RandomRecord(kPrimText, rng);
            r.insert(r.end(), t.begin(), t.end());
        }
        break;
    }
    case kPrimHatch: r = {Head(type), Kind(75), Kind(76), Kind(77), Kind(78), Kind(79), Kind(84)}; break;
    case kPrimDimension:
        // One cell of each of four kinds comes first and the text last, the order in which a text
        // could be placed on the line or arc before it.
        r = {Head(type), Kind(kKindDimLine), Kind(kKindDimArc), Kind(kKindDimExt), Kind(kKindDimArrow)};
        {
            std::vector<Cgyz> t = RandomRecord(kPrimText, rng);
            r.insert(r.end(), t.begin(), t.end());
        }
        break;
    case kPrimLeader:
        r = {Head(type), Kind(kKindLeaderLine), Kind(kKindLeaderRect), Kind(kKindLeaderEllipse)};
        {
            std::vector<Cgyz> t = RandomRecord(kPrimText, rng);
            r.insert(r.end(), t.begin(), t.end());
        }
        break;
    case kPrimViewport: {
        // One outline cell has the flag for its third point and the other has not, so both sides
        // of that rule are in the same record.
        Cgyz s = Kind(kKindViewportOutline);
        s.bytes[kCellFlag] = 1;
        r = {Head(type), Kind(kKindViewportRect), s, Kind(kKindViewportOutline)};
        break;
    }
    default: r = {Head(type)}; break;
    }
    // The count must cover all nested cells, since the walks take the record's extent from it. It
    // can only be set once everything has been added.
    PrimSetCellCount(&r[0], static_cast<int>(r.size()));
    // Fill the value slots of the head (members were filled by their own
    // call or are filled here when plain cells).
    std::uniform_real_distribution<double> d(1, 359);
    // Runs over all cells, those of nested records included, and starts at byte 16 so that types,
    // flags and counts stay intact.
    for (auto& c : r)
        for (int off = 16; off < 64; off += 8) SetCellF64(&c, off, d(rng));
    // Set after the filling, which has just written random bytes over the flags at 17. A text
    // placed by the dimension's rules would not return to its random start, so a round trip could
    // not restore it.
    if (type == kPrimDimension) SetCellU8(&r[0], 17, 0x20);  // texts turn as texts
    // This slot is read as a float by the transforms, and half of a random double would be an
    // arbitrary number there.
    if (type == kPrimPointForm) SetCellF32(&r[0], 32, static_cast<float>(d(rng)));
    if (type >= kPrimLineForm && type <= kPrimExtPolyForm) {
        SetCellF32(&r[0], 56, static_cast<float>(d(rng)));
        SetCellF32(&r[0], 60, static_cast<float>(d(rng)));
    }
    return r;
}

// Every header byte equal, every value slot within 1e-9 (relative), or
// within single precision when the slot holds floats.
::testing::AssertionResult SameRecord(const std::vector<Cgyz>& a, const std::vector<Cgyz>& b)
{
    // The length of the first record bounds the loop, so the second must have at least as many
    // cells.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::memcmp(a[i].bytes, b[i].bytes, 16) != 0)
            return ::testing::AssertionFailure() << "header of cell " << i << " changed";
        for (int off = 16; off < 64; off += 8) {
            const double x = CellF64(&a[i], off), y = CellF64(&b[i], off);
            // The equality test comes first, so slots with the same value pass at once. The finite
            // test matters because two floats read as one double can give a meaningless or
            // infinite value. For a coordinate of 300 the tolerance is 3e-7.
            if (x == y || (std::isfinite(x) && std::fabs(x - y) <= 1e-9 * std::fmax(1.0, std::fabs(x)))) continue;
            // A slot that fails as a double is read again as two floats, each allowed a relative
            // error of 1e-3, which leaves room for the rounding of several single-precision steps.
            const float f0 = CellF32(&a[i], off), f1 = CellF32(&b[i], off);
            const float g0 = CellF32(&a[i], off + 4), g1 = CellF32(&b[i], off + 4);
            if (std::fabs(f0 - f1) <= 1e-3f * std::fmax(1.f, std::fabs(f0)) &&
                std::fabs(g0 - g1) <= 1e-3f * std::fmax(1.f, std::fabs(g0)))
                continue;
            return ::testing::AssertionFailure() << "cell " << i << " offset " << off << ": " << x << " -> " << y;
        }
    }
    return ::testing::AssertionSuccess();
}

// The types the round-trip test runs through. A type not listed here gets no round-trip check, and
// one that needs more than a head also needs a case in RandomRecord.
const std::vector<uint8_t> kEveryType = {1,  2,  3,  4,  5,  6,  7,  8,  10, 12, 13, 18, 19, 20, 22, 23, 24, 25,
                                         26, 27, 29, 32, 48, 49, 50, 52, 53, 54, 55, 56, 57, 58, 59};

}  // namespace

TEST(RecordTransforms, MoveAndRotateBackRestoreEveryTypeOfRecord)
{
    ScopedEngineSettings settings;
    // The list includes overlays, which would otherwise refuse to move and fail the check that the
    // bytes changed.
    engineSettings.m_bOverlayEdit = 1;
    // A fixed seed makes each run use the same records, so a failure can be repeated.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> d(-500, 500), angle(1, 359);
    for (int round = 0; round < 20; ++round) {
        for (uint8_t type : kEveryType) {
            SCOPED_TRACE(static_cast<int>(type));
            std::vector<Cgyz> r = RandomRecord(type, rng);
            const std::vector<Cgyz> before = r;
            const double dx = d(rng), dy = d(rng), dz = d(rng);
            PrimMove(r.data(), dx, dy, dz);
            // Without this a move that does nothing would pass the round trip below.
            EXPECT_NE(std::memcmp(r.data(), before.data(), r.size() * 64), 0);
            PrimMove(r.data(), -dx, -dy, -dz);
            EXPECT_TRUE(SameRecord(before, r));

            const double cx = d(rng), cy = d(rng), a = angle(rng);
            Rotate(r, cx, cy, a);
            // Going back also tests the wrapping of angles: 350 turned by 20 is stored as 10, and
            // turning by -20 gives -10, which must come back as 350.
            Rotate(r, cx, cy, -a);
            EXPECT_TRUE(SameRecord(before, r));

            for (auto rot : {PrimRotate3DX, PrimRotate3DY, PrimRotate3DZ}) {
                const double c = std::cos(a * kRecordTransformsDegree), s = std::sin(a * kRecordTransformsDegree);
                rot(r.data(), cx, cy, dz, a, c, s);
                // The cosine is the same for the opposite angle, so only the sine and the degrees
                // change sign. A type that does not act in space passes by staying as it was.
                rot(r.data(), cx, cy, dz, -a, c, -s);
                EXPECT_TRUE(SameRecord(before, r));
            }
        }
    }
}

TEST(RecordTransforms, MoveReachesEveryFieldItsTypeCarries)
{
    // A hatch's pattern cells and a viewport's outline move; a third
    // outline point only with its flag.
    std::vector<Cgyz> vp = {Head(kPrimViewport, 3), Kind(kKindViewportOutline), Kind(kKindViewportOutline)};
    SetCellU8(&vp[1], kCellFlag, 1);
    PrimMove(vp.data(), 1, 2, 3);
    // The head's own centre at 48 and 56 moves along with the cells behind it.
    EXPECT_EQ(CellF64(&vp[0], 48), 1);
    EXPECT_EQ(CellF64(&vp[0], 56), 2);
    // Byte 48 is the third point's x. It moves in the flagged cell, while the unflagged one moves
    // its second point at 32 and keeps 0 at 48.
    EXPECT_EQ(CellF64(&vp[1], 48), 1);
    EXPECT_EQ(CellF64(&vp[2], 32), 1);
    EXPECT_EQ(CellF64(&vp[2], 48), 0);

    std::vector<Cgyz> line = Line(0, 0, 1, 1);
    PrimMove(line.data(), 5, 6, 7);
    // The end point (1, 1) goes to (6, 7). Byte 48 is the height of the whole line and takes dz
    // alone.
    EXPECT_EQ(CellF64(&line[0], 32), 6);
    EXPECT_EQ(CellF64(&line[0], 40), 7);
    EXPECT_EQ(CellF64(&line[0], 48), 7);
}

TEST(RecordTransforms, ScaleCases)
{
    ScopedEngineSettings settings;
    // A circle scaled exactly by (2, 1) becomes an ellipse.
    auto c = Conic(kPrimCircle, 1, 1, 3, 0, 0, 0, 360);
    PrimScale(c.data(), 0, 0, 0, 2, 1, 1, 0, 1);
    EXPECT_EQ(PrimType(c.data()), kPrimEllipse);
    // The radius 3 gives the radii 6 and 3. Byte 80 changes its meaning with the type: it held the
    // circle's radius and now holds the ellipse's rotation, so it must be rewritten to 0.
    EXPECT_EQ(CellF64(c.data(), 32), 6);
    EXPECT_EQ(CellF64(c.data(), 40), 3);
    EXPECT_EQ(CellF64(c.data(), 80), 0);
    EXPECT_EQ(CellF64(c.data(), 96), 360);
    EXPECT_EQ(CellF64(c.data(), 16), 2);

    // By (-2, 2) it stays a circle of twice the radius.
    c = Conic(kPrimCircle, 1, 1, 3, 0, 0, 0, 360);
    // The factors differ in sign but not in size, so no ellipse is needed even with exact curves
    // asked for. The radius uses the size, 3 * 2 = 6, and the centre the signed factor, 1 * -2 =
    // -2.
    PrimScale(c.data(), 0, 0, 0, -2, 2, 1, 0, 1);
    EXPECT_EQ(PrimType(c.data()), kPrimCircle);
    EXPECT_EQ(CellF64(c.data(), 80), 6);
    EXPECT_EQ(CellF64(c.data(), 16), -2);

    // An arc mirrored by (-1, 1) without exact curves: 90 to 180.
    auto a = Arc(0, 0, 1, 0, 90);
    // Mirroring in x takes an angle a to 180 - a, so 0 becomes 180 and 90 stays. The ends then
    // change places to keep the arc running counter-clockwise from 90 to 180.
    PrimScale(a.data(), 0, 0, 0, -1, 1, 1, 0, 0);
    EXPECT_NEAR(CellF64(a.data(), 88), 90, 1e-12);
    EXPECT_NEAR(CellF64(a.data(), 96), 180, 1e-12);

    // A viewport rectangle cell maps (1, 1) to (2, 3).
    std::vector<Cgyz> vp = {Head(kPrimViewport, 2), Kind(kKindViewportRect)};
    SetCellF64(&vp[1], 16, 1), SetCellF64(&vp[1], 24, 1);
    PrimScale(vp.data(), 0, 0, 0, 2, 3, 1, 0, 0);
    EXPECT_EQ(CellF64(&vp[1], 16), 2);
    EXPECT_EQ(CellF64(&vp[1], 24), 3);

    // A polyline's width (from a DXF or DWG polyline) follows its size.
    std::vector<Cgyz> pl = {Head(kPrimPolyline, 2), Head(kPrimLine, 1)};
    SetCellF64(&pl[0], polyline_record::kConstantWidth, 0.5);
    SetCellF64(&pl[1], line_record::kEndX, 10);
    // The width takes the size of the factor, 0.5 * 2 = 1, while the end point takes its sign as
    // well, 10 * -2 = -20.
    PrimScale(pl.data(), 0, 0, 0, -2, 2, 1, 0, 0);
    EXPECT_EQ(CellF64(&pl[0], polyline_record::kConstantWidth), 1.0);
    EXPECT_EQ(CellF64(&pl[1], line_record::kEndX), -20);
}

TEST(RecordTransforms, MirroredTextsKeepTheirReadingDirection)
{
    ScopedEngineSettings settings;
    struct Case {
        // The even codes trade places in pairs that differ by 2, and the odd ones map to
        // themselves. The angle stays 0 in each case, so the mirroring shows in the code alone.
        int code, expected;
    } cases[] = {{0, 2}, {2, 0}, {4, 6}, {8, 10}, {10, 8}, {1, 1}, {5, 5}, {9, 9}};
    for (const Case& k : cases) {
        auto t = Text("AB", 10, 8, 2, 0, k.code, 0);
        PrimScale(t.data(), 0, 0, 0, -1, 1, 1, 0, 0);
        EXPECT_EQ(CellU16(t.data(), text_record::kGenten), k.expected) << k.code;
        EXPECT_NEAR(CellF64(t.data(), text_record::kAngle), 0, 1e-9) << k.code;
        EXPECT_EQ(CellF64(t.data(), text_record::kHeight), 10) << k.code;
    }
    // Scaled up with its frame: sizes grow by the factor along and across.
    auto t = Text("AB", 10, 8, 2, 5);
    // The width and spacing run along the text and take factor 2 (8 to 16, 2 to 4); the height and
    // line spacing run across it and take factor 3 (10 to 30, 5 to 15).
    PrimScale(t.data(), 0, 0, 0, 2, 3, 1, 0, 0);
    EXPECT_EQ(CellF64(t.data(), text_record::kWidth), 16);
    EXPECT_EQ(CellF64(t.data(), text_record::kSpacing), 4);
    EXPECT_EQ(CellF64(t.data(), text_record::kHeight), 30);
    EXPECT_EQ(CellF64(t.data(), text_record::kLineSpacing), 15);
    // A text reading upwards: its widths follow the y factor, its heights
    // the x factor.
    auto up = Text("AB", 10, 8, 2, 5, 0, 90);
    // At 90 degrees the text runs along y, so the width becomes 8 * 3 = 24 and the height 10 * 2 =
    // 20.
    PrimScale(up.data(), 0, 0, 0, 2, 3, 1, 0, 0);
    EXPECT_NEAR(CellF64(up.data(), text_record::kWidth), 24, 1e-12);
    EXPECT_NEAR(CellF64(up.data(), text_record::kHeight), 20, 1e-12);
    EXPECT_NEAR(CellF64(up.data(), text_record::kAngle), 90, 1e-12);
    // The simple rule of the profile scales every size by |sx|.
    {
        ScopedEngineSettings simple;
        // With this setting at 0 the direction of the text no longer matters: the same upright
        // text gets 8 * 2 = 16 for its width, not 24.
        engineSettings.m_bOCFTextScaleFitScale = 0;
        auto plain = Text("AB", 10, 8, 2, 5, 0, 90);
        PrimScale(plain.data(), 0, 0, 0, 2, 3, 1, 0, 0);
        EXPECT_EQ(CellF64(plain.data(), text_record::kWidth), 16);
        EXPECT_EQ(CellF64(plain.data(), text_record::kHeight), 20);
    }
    // Paper sizes are kept when asked.
    auto kept = Text("AB", 10, 8, 2);
    // The text must carry this flag and the call must pass keep as 1; here both are given, and the
    // height stays 10 under a factor of 2.
    SetCellU8(kept.data(), text_record::kScaleFlag, 1);
    PrimScale(kept.data(), 0, 0, 0, 2, 2, 1, 1, 0);
    EXPECT_EQ(CellF64(kept.data(), text_record::kHeight), 10);
}

TEST(RecordTransforms, LightTurnsAboutXWithItsTarget)
{
    std::vector<Cgyz> light = {Head(kPrimLight, 2), Kind(254)};
    SetCellF64(&light[0], 88, 1);   // position (0, 1, 0)
    SetCellF64(&light[0], 120, 1);  // target (0, 0, 1)
    // Exact 0 and 1 are passed for the cosine and sine. About x, (y, z) becomes (-z, y), so the
    // position goes to (0, 0, 1) and the target to (0, -1, 0). The target must turn too, or the
    // light would point elsewhere.
    PrimRotate3DX(light.data(), 0, 0, 0, 90, 0, 1);
    EXPECT_NEAR(CellF64(&light[0], 88), 0, 1e-12);
    EXPECT_NEAR(CellF64(&light[0], 96), 1, 1e-12);
    EXPECT_NEAR(CellF64(&light[0], 112), -1, 1e-12);
    EXPECT_NEAR(CellF64(&light[0], 120), 0, 1e-12);
}

TEST(RecordTransforms, OverlaysChangeOnlyWhileOverlayEditingIsOn)
{
    ScopedEngineSettings settings;
    std::vector<Cgyz> ov = {Head(kPrimOverlay, 3), Kind(254), Kind(254)};
    SetCellF64(&ov[0], 80, 1), SetCellF64(&ov[0], 104, 1);
    const std::vector<Cgyz> before = ov;
    // All three operations run with editing off and must leave every byte alone, as PrimScale has
    // to respect the setting as well.
    PrimMove(ov.data(), 5, 5, 5);
    Rotate(ov, 0, 0, 30);
    PrimScale(ov.data(), 0, 0, 0, 2, 2, 2, 0, 1);
    EXPECT_EQ(std::memcmp(ov.data(), before.data(), ov.size() * 64), 0);
    engineSettings.m_bOverlayEdit = 1;
    PrimMove(ov.data(), 5, 5, 5);
    PrimScale(ov.data(), 0, 0, 0, 2, 2, 2, 0, 1);
    // The point moves first and is then scaled, (1 + 5) * 2 = 12. The value at 104 is only scaled,
    // to 2, which shows that the move passed it by.
    EXPECT_EQ(CellF64(&ov[0], 80), 12);
    EXPECT_EQ(CellF64(&ov[0], 104), 2);
}

TEST(RecordTransforms, RotatedDimensionPlacesItsTextOnItsLine)
{
    // A linear dimension from (0, 0) to (10, 0) with its text in the middle
    // (code 0x23); a quarter turn puts the text at (0, 5), reading upwards.
    auto text = Text("10", 2.5, 2.5, 0);
    std::vector<Cgyz> dim = {Head(kPrimDimension), Kind(kKindDimLine)};
    SetCellU8(&dim[0], 16, 1);
    // Byte 16 is the dimension's kind, 1 being a linear one, and byte 23 its text position code.
    // The flags at 17 stay 0, so the text is placed and not merely turned.
    SetCellU8(&dim[0], 23, 0x23);
    SetCellF64(&dim[1], 32, 10);
    // The text goes in behind the line cell, because only a line already met can carry it.
    dim.insert(dim.end(), text.begin(), text.end());
    PrimSetCellCount(&dim[0], static_cast<int>(dim.size()));
    Rotate(dim, 0, 0, 90);
    // The line now runs from (0, 0) to (0, 10). The text started at the origin, where turning
    // alone would have left it, so the 5 can only come from the placement.
    EXPECT_NEAR(CellF64(&dim[2], 16), 0, 1e-12);
    EXPECT_NEAR(CellF64(&dim[2], 24), 5, 1e-12);
    EXPECT_NEAR(CellF64(&dim[2], 144), 90, 1e-12);

    // Without a measured line before it the text turns as a text.
    std::vector<Cgyz> bare = {Head(kPrimDimension)};
    SetCellU8(&bare[0], 16, 1);
    auto t2 = Text("10", 2.5, 2.5, 0);
    SetCellF64(t2.data(), 16, 1);
    bare.insert(bare.end(), t2.begin(), t2.end());
    PrimSetCellCount(&bare[0], static_cast<int>(bare.size()));
    // The kind is linear but no line cell was met, so the base point (1, 0) simply turns to (0, 1)
    // and the angle grows by 90.
    Rotate(bare, 0, 0, 90);
    EXPECT_NEAR(CellF64(&bare[1], 16), 0, 1e-12);
    EXPECT_NEAR(CellF64(&bare[1], 24), 1, 1e-12);
    EXPECT_NEAR(CellF64(&bare[1], 144), 90, 1e-12);
}

namespace {

// How far the point lies from the ellipse or circle of the record, in units
// of its size: |implicit equation| for the unit ellipse frame.
double OffCurve(const Cgyz* r, double x, double y)
{
    const double cx = CellF64(r, 16), cy = CellF64(r, 24);
    if (PrimType(r) == kPrimCircle || PrimType(r) == kPrimArc) {
        const double R = CellF64(r, 80);
        return std::fabs(std::hypot(x - cx, y - cy) / R - 1);
    }
    const double rx = CellF64(r, 32), ry = CellF64(r, 40), rot = CellF64(r, 80) * kRecordTransformsDegree;
    // Turns the point back by the ellipse's rotation, so that the equation can be used along its
    // own axes.
    const double u = std::cos(rot) * (x - cx) + std::sin(rot) * (y - cy);
    const double v = -std::sin(rot) * (x - cx) + std::cos(rot) * (y - cy);
    return std::fabs(u * u / (rx * rx) + v * v / (ry * ry) - 1);
}

// The angle t is in degrees and is not held to an arc's range: for arcs it can give points on the
// full curve outside their ends.
void CurvePoint(const Cgyz* r, double t, double* x, double* y)
{
    if (PrimType(r) == kPrimCircle || PrimType(r) == kPrimArc)
        PolarPoint2D(CellF64(r, 16), CellF64(r, 24), CellF64(r, 80), t, x, y);
    else
        EllipsePoint2D(CellF64(r, 16), CellF64(r, 24), CellF64(r, 32), CellF64(r, 40), CellF64(r, 80), t, x, y);
}

}  // namespace

TEST(RecordTransforms, ScaledCurvesPassThroughTheMappedPoints)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> pos(-50, 50), size(0.5, 20), ang(0, 360), factor(0.2, 3);
    std::bernoulli_distribution negative(0.4);
    for (int round = 0; round < 200; ++round) {
        const uint8_t types[] = {kPrimCircle, kPrimArc, kPrimEllipse, kPrimEArc};
        // The rounds take the four types in turn, which gives each of them 50 of the 200.
        const uint8_t type = types[round % 4];
        const double rx = size(rng), ry = size(rng);
        auto r = Conic(type, pos(rng), pos(rng), rx, ry, ang(rng), ang(rng), ang(rng));
        const std::vector<Cgyz> before = r;
        // The sizes stay between 0.2 and 3 whatever the sign, so no radius collapses towards 0 and
        // the divisions in OffCurve stay well defined.
        const double sx = factor(rng) * (negative(rng) ? -1 : 1), sy = factor(rng) * (negative(rng) ? -1 : 1);
        const double cx = pos(rng), cy = pos(rng);
        PrimScale(r.data(), cx, cy, 0, sx, sy, 1, 0, 1);
        SCOPED_TRACE(testing::Message() << "type " << int(type) << " sx " << sx << " sy " << sy);
        // Sixteen steps of 22.5 degrees go once round the curve. For arcs this tests the curve
        // they lie on; their ends are checked separately below.
        for (int k = 0; k < 16; ++k) {
            double x, y;
            CurvePoint(before.data(), k * 22.5, &x, &y);
            x = cx + sx * (x - cx), y = cy + sy * (y - cy);
            EXPECT_LT(OffCurve(r.data(), x, y), 1e-9);
        }
        if (type == kPrimArc || type == kPrimEArc) {
            // The mapped start and end are the ends of the new arc (swapped
            // when the scale mirrors).
            double x0, y0, x1, y1, nx0, ny0, nx1, ny1;
            CurvePoint(before.data(), CellF64(before.data(), 88), &x0, &y0);
            CurvePoint(before.data(), CellF64(before.data(), 96), &x1, &y1);
            x0 = cx + sx * (x0 - cx), y0 = cy + sy * (y0 - cy);
            x1 = cx + sx * (x1 - cx), y1 = cy + sy * (y1 - cy);
            CurvePoint(r.data(), CellF64(r.data(), 88), &nx0, &ny0);
            CurvePoint(r.data(), CellF64(r.data(), 96), &nx1, &ny1);
            // One negative factor mirrors and reverses the order of the ends. Two negative factors
            // amount to a half turn with stretching and keep it, which is why the sign of the
            // product decides.
            if (sx * sy < 0) std::swap(nx0, nx1), std::swap(ny0, ny1);
            // The tolerance grows with the coordinates, since the ends pass through angles and
            // back and their error scales with the distances involved.
            const double tol = 1e-7 * (1 + std::fabs(x0) + std::fabs(y0));
            EXPECT_NEAR(nx0, x0, tol);
            EXPECT_NEAR(ny0, y0, tol);
            EXPECT_NEAR(nx1, x1, tol);
            EXPECT_NEAR(ny1, y1, tol);
        }
    }
}

TEST(RecordTransforms, ReverseTwiceRestoresThePathByteForByte)
{
    // The pieces join up: a line to x = 1, a half circle from 1 to 2, and a line from 2 to 3. The
    // reversed path must therefore start at 3 and end at 0.
    auto l1 = Line(0, 0, 1, 0), l2 = Line(2, 0, 3, 0);
    auto arc = Arc(1.5, 0, 0.5, 180, 0);
    for (auto* m : {&l1, &l2, &arc}) SetCellU8(m->data(), kCellFlag, kFlagChild);
    std::vector<Cgyz> path = Path(kPrimPolyline, {l1, arc, l2});
    const std::vector<Cgyz> before = path;
    ASSERT_EQ(PrimReverse(path.data()), 1);
    // line (ends swapped), arc (direction toggled), line, in reverse order.
    EXPECT_EQ(PrimType(&path[1]), kPrimLine);
    EXPECT_EQ(CellF64(&path[1], 16), 3);
    EXPECT_EQ(CellF64(&path[1], 32), 2);
    EXPECT_EQ(PrimType(&path[2]), kPrimArc);
    EXPECT_TRUE(CellU8(&path[2], kCellFlag) & kFlagReversed);
    // The first line now comes last and starts at its former end, x = 1. It sits at index 4
    // because the arc before it takes cells 2 and 3.
    EXPECT_EQ(CellF64(&path[4], 16), 1);
    EXPECT_EQ(PrimCellCount(path.data()), 5);
    ASSERT_EQ(PrimReverse(path.data()), 1);
    // An exact comparison is possible because reversing only moves bytes and toggles a bit; no
    // coordinate is recalculated and nothing is rounded.
    EXPECT_EQ(std::memcmp(path.data(), before.data(), path.size() * 64), 0);

    // Members of other kinds are dropped and their cells freed.
    std::vector<Cgyz> mixed = Path(kPrimPolyline, {l1, {Head(kPrimPoint)}, l2});
    ASSERT_EQ(PrimReverse(mixed.data()), 1);
    EXPECT_EQ(PrimCellCount(mixed.data()), 3);
    EXPECT_EQ(PrimType(&mixed[3]), kPrimDeleted);

    // Without memory the path stays as it was.
    std::vector<Cgyz> kept = before;
    {
        engine_test::FailingAllocation failing(1);
        EXPECT_EQ(PrimReverse(kept.data()), 0);
    }
    EXPECT_EQ(std::memcmp(kept.data(), before.data(), kept.size() * 64), 0);
    // A single line is not a path, so the answer is 0 although nothing went wrong with memory.
    EXPECT_EQ(PrimReverse(Line(0, 0, 1, 1).data()), 0);
}

TEST(RecordTransforms, ArrayWalksStopAtTheEndMarkerAndSkipContinuationCells)
{
    std::vector<Cgyz> cells;
    for (auto& r : {Line(0, 0, 1, 1), Arc(0, 0, 1, 0, 90), Line(0, 0, 1, 1)}) cells.insert(cells.end(), r.begin(), r.end());
    // Overwriting the type byte turns the fourth cell into the marker while its coordinates stay,
    // so an x still at 0 shows that the walk stopped before it.
    cells[3].bytes[0] = kPrimEnd;  // the last line lies after the end marker
    PrimArrayMove(cells.data(), static_cast<int>(cells.size()), 1, 0, 0);
    EXPECT_EQ(CellF64(&cells[0], 16), 1);
    EXPECT_EQ(CellF64(&cells[1], 16), 1);
    EXPECT_EQ(CellF64(&cells[3], 16), 0);
    // There is nothing to compare here: the call passes by surviving a null array with a count of
    // 5.
    PrimArrayRotateDeg(nullptr, 5, 0, 0, 0, 90);
    // The count of 3 ends with the arc's second cell. Only the heads at 0 and 1 may get the flag,
    // as byte 1 of a continuation cell is not a head's flag byte.
    PrimArraySetFlags(cells.data(), 3, kFlagSelected, 1);
    EXPECT_EQ(PrimHasFlag(&cells[0], kFlagSelected), 1);
    EXPECT_EQ(PrimHasFlag(&cells[2], kFlagSelected), 0);  // a continuation cell

    std::vector<Cgyz> pkg = {engine_test::Package(0, 3), Head(kPrimLine), Head(kPrimLine), Head(kPrimLine)};
    // The package covers cells 0 to 2, so index 2 is the last one inside and index 3 the first one
    // outside.
    EXPECT_EQ(FindEnclosingPackage(pkg.data(), 2), 0);
    EXPECT_EQ(FindEnclosingPackage(pkg.data(), 3), -1);
    EXPECT_EQ(FindEnclosingPackage(pkg.data(), -1), -1);
}

// Records from outside may claim any type and count: a record whose cells
// do not hold its type's fields, or a member that would run out of its
// record, is left as it is (each case lies in a buffer of exactly its cells,
// so the sanitizer build sees any read past them).
TEST(RecordTransforms, ShortRecordsAndMembersPastTheirRecordAreLeftAlone)
{
    struct Case {
        const char* what;
        std::vector<Cgyz> cells;
        // The head at index 0 is always expected unchanged, so 2 means that only the cell at index
        // 1 moves and 0 that nothing does.
        int moved;  // cells, from the first, whose x at byte 16 is moved
    };
    auto line = [](double x) {
        Cgyz c = Head(kPrimLine);
        SetCellF64(&c, 16, x);
        SetCellU8(&c, kCellFlag, kFlagChild);
        return c;
    };
    const Case cases[] = {
        {"an ellipse of one cell (its angle is in the second)", {Head(kPrimEllipse)}, 0},
        {"a text of three cells", {Head(kPrimText, 3), Kind(kKindContinue), Kind(kKindContinue)}, 0},
        {"a polyline whose second line claims five cells", {Head(kPrimPolyline, 3), line(1), Head(kPrimLine, 5)}, 2},
        {"a polyline ending in an ellipse of one cell", {Head(kPrimPolyline, 3), line(1), Head(kPrimEllipse)}, 2},
        {"a package holding a polyline longer than itself",
         {Head(kPrimPackage, 3), Head(kPrimPolyline, 9), line(1)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Cgyz> r = c.cells;
        const std::vector<Cgyz> before = r;
        PrimMove(r.data(), 5, 0, 0);
        for (std::size_t k = 0; k < r.size(); ++k)
            if (static_cast<int>(k) >= c.moved || k == 0) {
                EXPECT_EQ(std::memcmp(&r[k], &before[k], sizeof(Cgyz)), 0) << k;
            } else {
                EXPECT_EQ(CellF64(&r[k], 16), CellF64(&before[k], 16) + 5) << k;
            }
        r = c.cells;
        Rotate(r, 0, 0, 30);
        PrimRotate3DX(r.data(), 0, 0, 0, 30, std::cos(0.5), std::sin(0.5));
        // Scaling runs with and without exact curves, because the unequal factors 2 and 3 send
        // curves down different ways. Where some cells may change, these calls only have to stay
        // inside the buffer.
        PrimScale(r.data(), 0, 0, 0, 2, 3, 1, 0, 0);
        PrimScale(r.data(), 0, 0, 0, 2, 3, 1, 0, 1);
        if (c.moved == 0) {
            EXPECT_EQ(std::memcmp(r.data(), before.data(), r.size() * sizeof(Cgyz)), 0);
        }
    }
}

TEST(RecordTransforms, EllipseAxesAfterShearingScales)
{
    // A circle of radius 1 turned by 45 and squeezed by (2, 1) is the
    // ellipse through the mapped points; its radii are the singular values.
    double rx = 1, ry = 1, rot = 45;
    ScaleEllipseAxes(&rx, &ry, &rot, 2, 1);
    // A circle has no direction of its own, so the 45 degrees must not matter and the radii are
    // simply 2 and 1. The larger and smaller are picked out because either may come first.
    EXPECT_NEAR(std::fmax(rx, ry), 2, 1e-9);
    EXPECT_NEAR(std::fmin(rx, ry), 1, 1e-9);

    double r1, r2, a;
    // The edges (4, 0) and (0, 2) form an upright rectangle, whose inscribed ellipse has half of
    // each side as its radii.
    EXPECT_EQ(EllipseFromParallelogram(4, 2, 0, &r1, &r2, &a), 1);
    EXPECT_EQ(r1, 2);
    EXPECT_EQ(r2, 1);
    EXPECT_EQ(EllipseFromParallelogram(0, 0, 1e-8, &r1, &r2, &a), 1);
    EXPECT_EQ(EllipseFromParallelogram(1e-5, 0, 1e-5, &r1, &r2, &a), 0);
}
