// The planar booleans give exactly the results they gave when these digests
// were recorded: every coordinate bit, the order of members, rims and nodes,
// the direction words and the status word, over star pairs from a few
// crossings to thousands, stars with holes and groups of squares.  A change
// to how the booleans search or keep their rings must leave these as they
// are.  The digests are those of the rim method, which the overlay is held
// to in planar_overlay_test.cpp: they run with planar::RimBooleansOn.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "solid/planar_boolean/planar_overlay.h"
#include "solid/testing/planar_boolean_cases.h"

namespace {

TEST(PlanarBooleanRecorded, ResultsAreThoseRecorded) {
    const std::map<std::string, std::uint64_t> recorded = {
        {"stars 12 pair 0 union", 0xf1ec6889ffe80146ull},
        {"stars 12 pair 0 intersection", 0x8e64de979a494ee6ull},
        {"stars 12 pair 0 difference", 0x8aed612434aa80d0ull},
        {"stars 12 pair 1 union", 0x79f286cd5f179e14ull},
        {"stars 12 pair 1 intersection", 0x6ab0e4cd8f7bed3eull},
        {"stars 12 pair 1 difference", 0x96d72b5172eff95full},
        {"stars 12 pair 2 union", 0xef1209eb6cda4b03ull},
        {"stars 12 pair 2 intersection", 0x20b0545bd775fd8cull},
        {"stars 12 pair 2 difference", 0xeb6cbb692cf31ec5ull},
        {"stars 12 pair 3 union", 0xfbdd43fa202e0cf2ull},
        {"stars 12 pair 3 intersection", 0xe31a894aab51a27bull},
        {"stars 12 pair 3 difference", 0xe9a507b212a4c01dull},
        {"stars 12 pair 4 union", 0x3ef2fad442eee087ull},
        {"stars 12 pair 4 intersection", 0xe1cb097a8b84b75cull},
        {"stars 12 pair 4 difference", 0xd48771cc9e0f8ed9ull},
        {"stars 12 pair 5 union", 0xfca8bd9e3ed6553bull},
        {"stars 12 pair 5 intersection", 0xff635878216dfe96ull},
        {"stars 12 pair 5 difference", 0x1949591781df7c75ull},
        {"stars 12 pair 6 union", 0x9b09d6edd000e17cull},
        {"stars 12 pair 6 intersection", 0x2a69981c8ffda75dull},
        {"stars 12 pair 6 difference", 0xd5804a2e6037bc5aull},
        {"stars 12 pair 7 union", 0x874e1f2f4686c31aull},
        {"stars 12 pair 7 intersection", 0x3727393271d7b9c7ull},
        {"stars 12 pair 7 difference", 0xd4d9c560368a35a6ull},
        {"stars 12 pair 8 union", 0x87e188743b93e979ull},
        {"stars 12 pair 8 intersection", 0xa65118d6a573236eull},
        {"stars 12 pair 8 difference", 0x517326ab8aff64b6ull},
        {"stars 12 pair 9 union", 0xbe239ff57ea9b9fdull},
        {"stars 12 pair 9 intersection", 0x23355f359d0e6970ull},
        {"stars 12 pair 9 difference", 0x6407f9052b7bd651ull},
        {"stars 12 pair 10 union", 0xf95f0779b86aaa30ull},
        {"stars 12 pair 10 intersection", 0x079d974f3e70ed2dull},
        {"stars 12 pair 10 difference", 0xd8d3cbe307d7c875ull},
        {"stars 12 pair 11 union", 0x4950fbe33b06fab5ull},
        {"stars 12 pair 11 intersection", 0xbc08c74f297796a7ull},
        {"stars 12 pair 11 difference", 0x8e8f4b1d03c36d0aull},
        {"stars 60 pair 0 union", 0x7e75ba0d8948a7a9ull},
        {"stars 60 pair 0 intersection", 0x85aacbd822c8744cull},
        {"stars 60 pair 0 difference", 0xf85146d37580803cull},
        {"stars 60 pair 1 union", 0x06a328614d21e5d6ull},
        {"stars 60 pair 1 intersection", 0xb415dc4d4ac465f2ull},
        {"stars 60 pair 1 difference", 0xe00d5ba872250955ull},
        {"stars 60 pair 2 union", 0xc17db0ac285615fcull},
        {"stars 60 pair 2 intersection", 0x47ff94badf75d80bull},
        {"stars 60 pair 2 difference", 0x8a8f0712d5985270ull},
        {"stars 60 pair 3 union", 0x59ece896979fbb47ull},
        {"stars 60 pair 3 intersection", 0xf0dddb9cf1add60eull},
        {"stars 60 pair 3 difference", 0xb0e882a08c452be7ull},
        {"stars 60 pair 4 union", 0xd5066812d950d782ull},
        {"stars 60 pair 4 intersection", 0xed9b505bf81eb35full},
        {"stars 60 pair 4 difference", 0xdf474a4b9538ec2dull},
        {"stars 60 pair 5 union", 0x6921c8996bd2a8dbull},
        {"stars 60 pair 5 intersection", 0xba808e23ed7c4a74ull},
        {"stars 60 pair 5 difference", 0xcc5939276ffd9b5dull},
        {"stars 250 pair 0 union", 0x683b52d9a029686aull},
        {"stars 250 pair 0 intersection", 0xc02e826856a52024ull},
        {"stars 250 pair 0 difference", 0xb95f1d96dd2820a1ull},
        {"stars 250 pair 1 union", 0x4bbc69e92589ecb6ull},
        {"stars 250 pair 1 intersection", 0x85a7c31fa68f9da1ull},
        {"stars 250 pair 1 difference", 0x9ea3488defd7d36cull},
        {"stars 700 pair 0 union", 0x2bbee5ed03511aa1ull},
        {"stars 700 pair 0 intersection", 0xe407983420cb3a92ull},
        {"stars 700 pair 0 difference", 0xc4dd1e8e42e44380ull},
        {"holed stars pair 0 union", 0xd5bbc6f5e86e99f4ull},
        {"holed stars pair 0 intersection", 0xb4955d2ca03b2f16ull},
        {"holed stars pair 0 difference", 0x6a0f3836a132f967ull},
        {"holed stars pair 1 union", 0x8cee379cce12b279ull},
        {"holed stars pair 1 intersection", 0x06671ac40c6fd436ull},
        {"holed stars pair 1 difference", 0x09f4a863d7b55851ull},
        {"holed stars pair 2 union", 0x53b3573d77e79c33ull},
        {"holed stars pair 2 intersection", 0x96ea6814239273b0ull},
        {"holed stars pair 2 difference", 0xe20726fb54c739fdull},
        {"holed stars pair 3 union", 0xf526a636c30a6587ull},
        {"holed stars pair 3 intersection", 0x5a833b76b3e27210ull},
        {"holed stars pair 3 difference", 0x747a183f9209a7f1ull},
        {"squares 120 union", 0xd9f43a36d5ad43a4ull},
        {"squares 120 intersection", 0x0073335375619727ull},
        {"squares 120 difference", 0x02eaf4ebc3be72c4ull},
        {"squares 400 union", 0x1cd48462df4d3b08ull},
        {"squares 400 intersection", 0x98b4de18fde506b3ull},
        {"squares 400 difference", 0x774977c7b66ea720ull},
        {"squares 60 union", 0xbf87b82cd8c01c1full},
        {"squares 60 intersection", 0x3cdf4f17300e757dull},
        // Was 0x6bedf9b5007ef0a2 while the self-crossing pass lost crossings
        // between holes it had re-linked (area 556.25), then
        // 0x9e94edec58cfb2ba while members running along each other left a
        // covered cell in the result (576.25): the members less the union of
        // the others cover 576.
        {"squares 60 difference", 0xae01499ee535c6beull},
    };
    const planar::RimBooleansOn rim;
    std::size_t compared = 0;
    for (const planar_cases::Case& c : planar_cases::Cases()) {
        const auto it = recorded.find(c.name);
        ASSERT_NE(it, recorded.end()) << c.name;
        EXPECT_EQ(planar_cases::Run(c), it->second) << c.name;
        ++compared;
    }
    EXPECT_EQ(compared, recorded.size());
}

}  // namespace
