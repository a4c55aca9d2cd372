/*
 * Checks the registry that picks an encoder for each drawing entity, and the plane matrices built
 * from entity normals. A small DXF text becomes a drawing whose entities are looked up while the
 * encoders are registered and again after. Registration is reached through static functions of
 * CDDEncode, so each encoder test must leave it undone for the next one. The matrix tests compare
 * fixed normals with worked rows, then multiply matrices of random normals.
 */
#include "engine/dwg/import/conversion_protocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/ocs_matrix.h"
#include "engine/exchange/od_error.h"

namespace {

// The order matters to the test that indexes the entities: 0 is the ATTDEF, 1 the TEXT, 2 the RAY
// and 3 a made-up type name.
std::unique_ptr<OdDbDatabase> encoder_test_drawing()
{
    const std::string text =
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nATTDEF\n  1\nx\n  2\nTAG\n"
        "  0\nTEXT\n  1\nplain\n"
        "  0\nRAY\n 10\n0\n"
        "  0\nSOMETHING_NEW\n  8\n0\n"
        "  0\nENDSEC\n  0\nEOF\n";
    return kitReadDxf(text.data(), text.size());
}

// Gives the code of the OdError that f raises, or 0 when f returns normally; an exception of
// another type passes through. The plain function pointer accepts only lambdas without captures.
int encoder_test_error(void (*f)())
{
    try {
        f();
    } catch (const OdError& e) {
        return e.code();
    }
    return 0;
}

TEST(EncoderProtocol, EachEntityFindsTheEncoderOfItsNearestRegisteredClass)
{
    const auto db = encoder_test_drawing();
    const auto& ents =
        kitCast<OdDbBlockTableRecord>(db->getModelSpaceId().openObject())->entities();
    ASSERT_EQ(ents.size(), 4u);
    ExProtocolExtension x;
    x.Initialize();
    // An attribute definition takes its own encoder, not the text one.
    EXPECT_EQ(EncoderOf(ents[0]), &x.holder()->attDef);
    EXPECT_EQ(EncoderOf(ents[1]), &x.holder()->text);
    EXPECT_EQ(EncoderOf(ents[2]), &x.holder()->ray);
    // A class without an encoder of its own gets the default one, which
    // makes nothing.
    CDDEncode* fallback = EncoderOf(ents[3]);
    EXPECT_EQ(fallback, &x.holder()->defaultEncoder);
    // Starts nonzero so that the 0 expected below proves that Encode wrote the count.
    int count = 7;
    fallback->Encode(ents[3], &count, nullptr, nullptr);
    EXPECT_EQ(count, 0);
    x.Uninitialize();
    // Unregistered, no entity has an encoder.
    try {
        EncoderOf(ents[1]);
        ADD_FAILURE() << "an encoder after the unregistration";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eNotThatKindOfClass);
        EXPECT_STREQ(e.what(), "Not that kind of class");
    }
}

TEST(EncoderProtocol, RegisteringTwiceRaises312AndUnregisteringTwice254)
{
    ExProtocolExtension x;
    x.Initialize();
    EXPECT_EQ(encoder_test_error([] { CDDEncode::RegisterClass(); }), eAlreadyRegistered);
    x.Uninitialize();
    EXPECT_EQ(encoder_test_error([] { CDDEncode::UnregisterClass(); }), eNotRegistered);
    // Leaving by the destructor unregisters too.
    {
        // y can register only because x has given up its registration above.
        ExProtocolExtension y;
        y.Initialize();
    }
    EXPECT_EQ(CDDEncode::desc(), nullptr);
}

TEST(OcsMatrix, TheNormalsOfTheExamples)
{
    double m[3][3];
    const double z[3] = {0, 0, 1};
    EXPECT_EQ(BuildOcsMatrix(z, m), 0);
    EXPECT_EQ(m[0][0], 1);
    EXPECT_EQ(m[1][1], 1);
    EXPECT_EQ(m[2][2], 1);
    const double nz[3] = {0, 0, -1};
    EXPECT_EQ(ClassifyNormal(nz), 1);
    EXPECT_EQ(BuildOcsMatrix(nz, m), 1);
    const double want1[3][3] = {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(m[r][c], want1[r][c]) << r << c;
    const double x[3] = {1, 0, 0};
    // Row 0 is Z x N = (0, 0, 1) x (1, 0, 0) = (0, 1, 0), row 1 is N x row 0 = (0, 0, 1), and row
    // 2 is N itself.
    EXPECT_EQ(BuildOcsMatrix(x, m), 2);
    const double want2[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(m[r][c], want2[r][c]) << r << c;
    // Within 1/64 of the Z axis: row 0 from (0, 1, 0) x N.
    const double near_z[3] = {0.01, 0, 0.99995};
    EXPECT_EQ(BuildOcsMatrix(near_z, m), 2);
    double row0[3];
    const double wy[3] = {0, 1, 0};
    // The x part 0.01 lies below 1/64 = 0.015625. The product is (0.99995, 0, -0.01), whose length
    // is not exactly 1, hence the division before comparing.
    CrossProduct3D(wy, near_z, row0);
    const double len = std::sqrt(row0[0] * row0[0] + row0[1] * row0[1] + row0[2] * row0[2]);
    for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(m[0][c], row0[c] / len);
    EXPECT_EQ(Hypot2D(3, 4), 5);
}

TEST(OcsMatrix, WorldToPlaneTimesPlaneToWorldIsTheIdentity)
{
    // The fixed seed repeats the same normals on each run, so a failing k can be reproduced.
    std::mt19937 rng(89);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int k = 0; k < 200; ++k) {
        double n[3] = {u(rng), u(rng), u(rng)};
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (len < 1e-3) continue;
        for (double& v : n) v /= len;
        double p2w[3][3], w2p[3][3];
        BuildOcsMatrix(n, p2w);
        kitWorldToPlaneMatrix(n, w2p);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                double s = 0;
                for (int i = 0; i < 3; ++i) s += w2p[r][i] * p2w[i][c];
                EXPECT_NEAR(s, r == c ? 1 : 0, 1e-15) << k;
            }
    }
}

}  // namespace
