// The jww header: sizes and layout by version, the values kept as read,
// and the defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "engine/formats/jww/jww_test_support.h"
#include "platform/text/cp932.h"

namespace jww_test {

namespace {

// Checks the header by writing it to bytes with HeadBytes and reading those bytes back through
// JwwHeadRead, at versions on both sides of the limits 300 and 420. JwwHeadAt gives a default
// header of a chosen version, and JwwHeadFill replaces its values so that a misplaced field shows.
// Some tests compare total sizes or distances between marker values, since reading and writing
// share one routine and a round trip alone would not notice a wrong layout. The rest check the
// defaults and what remains after a read that fails part way.
CJwwHead JwwHeadAt(std::uint32_t version)
{
    CJwwHead head;
    head.version = version;
    return head;
}

CJwwHead JwwHeadRead(const std::string& bytes)
{
    CJwwHead head;
    std::unique_ptr<JwwArchive> ar = Load(bytes, 0);
    head.Serialize(*ar);
    // Shows that Serialize handed the version it read on to the archive.
    EXPECT_EQ(ar->FileVersion(), head.version);
    // Bytes left over mean that the read took less than the write put out; taking more would end
    // in an end of file error instead.
    EXPECT_EQ(ar->Remaining(), 0u);
    return head;
}

// Every value of the header set apart from its default and from the others.
void JwwHeadFill(CJwwHead& h)
{
    double d = 0.5;
    std::uint32_t w = 100;
    // The reference has to be stripped from decltype(v), since is_floating_point is false for a
    // double&. Doubles run 1.75, 3.0, 4.25 and so on, all exact in binary; integers run 103, 106,
    // 109.
    auto next = [&](auto& v) {
        if constexpr (std::is_floating_point_v<std::remove_reference_t<decltype(v)>>) v = d += 1.25;
        else v = static_cast<std::remove_reference_t<decltype(v)>>(w += 3);
    };
    h.memo = "memo\r\n";
    next(h.paperSize), next(h.writeLayerGroup);
    for (auto& g : h.layerGroups) {
        next(g.state), next(g.writeLayer), next(g.scale), next(g.protect);
        for (int l = 0; l < 16; ++l) next(g.layerState[l]), next(g.layerProtect[l]);
    }
    for (auto& v : h.reservedWords) next(v);
    for (auto& v : h.settingWords) next(v);
    next(h.settingWordAfter), next(h.penWidthMode);
    for (auto& v : h.valuesA) next(v);
    for (auto& v : h.wordsB) next(v);
    for (auto& v : h.valuesB) next(v);
    for (int g = 0; g < 16; ++g) {
        for (int l = 0; l < 16; ++l) h.layerNames[g][l] = std::to_string(g) + "-" + std::to_string(l);
        h.layerGroupNames[g] = "group " + std::to_string(g);
    }
    for (auto& v : h.valuesC) next(v);
    next(h.valuesCWord);
    for (auto& v : h.valuesD) next(v);
    next(h.wordC);
    for (auto& v : h.valuesE) next(v);
    // All ten are filled at every version, although the file takes only 4 below 300 and 8 from
    // 420.
    for (auto& m : h.viewMemories) next(m.scale), next(m.originX), next(m.originY), next(m.word);
    for (auto& v : h.viewExtras.first) next(v);
    // The order of filling need not follow the file: here both triples come before the two words,
    // while Serialize puts word1 between them.
    for (auto& v : h.viewExtras.second) next(v);
    next(h.viewExtras.word1), next(h.viewExtras.word2);
    for (auto& v : h.valuesG) next(v);
    next(h.valueH);
    for (auto& p : h.pens) next(p.color), next(p.width);
    for (auto& p : h.printPens) next(p.color), next(p.width), next(p.pointRadius);
    for (auto& t : h.lineTypes) next(t.pattern), next(t.patternBits), next(t.screenPitch), next(t.printPitch);
    for (auto& r : h.randomLines) next(r.randomA), next(r.randomB);
    for (auto& v : h.wordsI) next(v);
    for (auto& v : h.valuesJ) next(v);
    next(h.wordK), next(h.wordL);
    for (auto& c : h.extColors) {
        next(c.screenColor), next(c.screenWidth), next(c.printColor), next(c.printWidth), next(c.pointRadius);
        // Appending keeps the default name visible, so entry 256 becomes "Color_256x" and can be
        // told from an entry that was not read.
        c.name += "x";
    }
    // Stops at 32 because the names from 33 on are not in the file at any version.
    for (int n = 0; n <= 32; ++n) {
        h.extLineTypeNames[n] += "y";
        next(h.extLineTypeDefs[n].segmentCount);
        for (auto& v : h.extLineTypeDefs[n].segments) next(v);
    }
    for (auto& k : h.textKinds) next(k.sizeX), next(k.sizeY), next(k.spacing), next(k.color);
    auto& t = h.textSettings;
    next(t.sizeX), next(t.sizeY), next(t.spacing), next(t.color), next(t.kind), next(t.shiftFlag);
    for (auto& v : t.arrangement) next(v);
    for (auto& v : t.shiftX) next(v);
    for (auto& v : t.shiftY) next(v);
}

}  // namespace

TEST(JwwHead, DefaultSizesByVersion)
{
    struct Case {
        std::uint32_t version;
        // From 299 to 300 the header grows by 200 bytes: 16 for valuesD and 280 - 96 = 184 for the
        // view memories. At 420 the view block is again 280 bytes, so the further 12206 come from
        // the extended colours and line types alone.
        std::size_t size;
    } cases[] = {{230, 4137}, {299, 4137}, {300, 4337}, {351, 4337}, {419, 4337}, {420, 16543}, {600, 16543}};
    for (const Case& c : cases) {
        CJwwHead head = JwwHeadAt(c.version);
        const std::string bytes = HeadBytes(head);
        EXPECT_EQ(bytes.size(), c.size) << c.version;
        EXPECT_EQ(bytes.substr(0, 8), "JwwData.");
        // The version follows the 8 signature bytes, which puts the start of the memo at offset
        // 12.
        EXPECT_EQ(Dword(bytes, 8), c.version);
        EXPECT_EQ(static_cast<unsigned char>(bytes[12]), 0);  // the empty memo
    }
}

TEST(JwwHead, LayoutAroundTheViewMemories)
{
    // The view memories: 4 x 24 bytes below 300, 10 x 28 from 300, 8 x 28
    // and 56 bytes of extras from 420; between the last value before them
    // and the last before the pens also stand 80 bytes of valuesG.
    auto between = [](std::uint32_t version) {
        CJwwHead head = JwwHeadAt(version);
        // The two values serve as markers: their raw bytes are searched for in the output, so they
        // must not occur earlier in it, and the file must hold doubles in the byte order of the
        // machine.
        head.valuesE[5] = 1234.5;
        head.valueH = 4321.5;
        const std::string b = HeadBytes(head);
        const std::size_t e = b.find(std::string(reinterpret_cast<const char*>(&head.valuesE[5]), 8));
        const std::size_t h = b.find(std::string(reinterpret_cast<const char*>(&head.valueH), 8));
        // The distance includes the 8 bytes of valuesE[5] itself, hence the leading 8 in the sums
        // below.
        return h - e;
    };
    EXPECT_EQ(between(299), 8 + 4 * 24 + 80u);
    EXPECT_EQ(between(300), 8 + 10 * 28 + 80u);
    // This comes to 368, the same as at 300, so the distance does not tell the two layouts apart;
    // the viewExtras check further down does.
    EXPECT_EQ(between(420), 8 + 8 * 28 + 56 + 80u);
    // Item 17 (two doubles) stands before item 18 from 300 on.
    auto wordCAt = [](std::uint32_t version) {
        CJwwHead head = JwwHeadAt(version);
        head.valuesC[2] = 99.25;
        head.valuesE[0] = 11.5;
        const std::string b = HeadBytes(head);
        return b.find(std::string(reinterpret_cast<const char*>(&head.valuesE[0]), 8)) -
               b.find(std::string(reinterpret_cast<const char*>(&head.valuesC[2]), 8));
    };
    // The 8 is valuesC[2] itself and the 4 is wordC; from 300 the 16 bytes of valuesD come between
    // them.
    EXPECT_EQ(wordCAt(299), 8 + 4u);
    EXPECT_EQ(wordCAt(300), 8 + 16 + 4u);
    // At 420 the view extras are read into their own fields.
    CJwwHead head = JwwHeadAt(420);
    head.viewExtras.word2 = 77;
    head.viewMemories[9].word = 55;  // not in a version 420 file
    CJwwHead back = JwwHeadRead(HeadBytes(head));
    EXPECT_EQ(back.viewExtras.word2, 77u);
    // The 55 was never written, so the new header that was read into still has its default 0.
    EXPECT_EQ(back.viewMemories[9].word, 0u);
}

TEST(JwwHead, EveryValueReadsBackAtEveryVersion)
{
    for (std::uint32_t version : {230u, 299u, 300u, 351u, 420u, 600u, 700u}) {
        CJwwHead head = JwwHeadAt(version);
        JwwHeadFill(head);
        const std::string bytes = HeadBytes(head);
        CJwwHead back = JwwHeadRead(bytes);
        // Equal bytes cover the fields the version writes, but a field missing from Serialize
        // would also leave them equal, so a few fields are compared by value below.
        EXPECT_EQ(HeadBytes(back), bytes) << version;
        EXPECT_EQ(back.memo, "memo\r\n");
        EXPECT_EQ(back.layerNames[15][3], "15-3");
        EXPECT_EQ(back.settingWordAfter, head.settingWordAfter);
        EXPECT_EQ(back.settingWords[0], head.settingWords[0]);
        // Below 420 the name is not in the file, so the reading header keeps its own default
        // without the added "x".
        EXPECT_EQ(back.extColors[256].name, version >= 420 ? "Color_256x" : "Color_256") << version;
        // The default is 1 because line type 32 has no row in the defaults table and its
        // patternBits stays 1.
        EXPECT_EQ(back.extLineTypeDefs[32].segmentCount,
                  version >= 420 ? head.extLineTypeDefs[32].segmentCount : 1u)
            << version;
        EXPECT_EQ(back.valuesD[1], version >= 300 ? head.valuesD[1] : 0) << version;
    }
}

TEST(JwwHead, AnglesTimes100AreKeptAsTheFileHoldsThem)
{
    // The last three of wordsI are angles times 100 in the file (-4500 is
    // -45 degrees): a header read and written again keeps them.
    CJwwHead head = JwwHeadAt(600);
    // Index 13 is the first of the three angles and 15 the last of the 16 words.
    EXPECT_EQ(head.wordsI[13], -4500);
    const std::string bytes = HeadBytes(head);
    CJwwHead back = JwwHeadRead(bytes);
    EXPECT_EQ(back.wordsI[13], -4500);
    EXPECT_EQ(back.wordsI[15], -4500);
    EXPECT_EQ(HeadBytes(back), bytes);
}

TEST(JwwHead, TheWordAfterTheSettingWordsIsAValueOfItsOwn)
{
    CJwwHead head = JwwHeadAt(600);
    // The first of the five setting words and the word right after the fifth get different values,
    // so a block one word too long or too short would show.
    head.settingWords[0] = 2002111;
    head.settingWordAfter = 8316;
    CJwwHead back = JwwHeadRead(HeadBytes(head));
    EXPECT_EQ(back.settingWords[0], 2002111u);
    EXPECT_EQ(back.settingWordAfter, 8316u);
}

TEST(JwwHead, StandardAndExtendedLineTypesAreSeparate)
{
    CJwwHead head = JwwHeadAt(600);
    // Slot 30 + n belongs to extended line type n, so slot 30 gets 0xA000001E and slot 62 gets
    // 0xA000003E.
    for (int n = 30; n <= 62; ++n) head.lineTypes[n] = {0xA0000000u + n, 16, 2, 3};
    // Definition n gets 40 + n, which makes entry 5 come back as 45.
    for (int n = 0; n <= 32; ++n) head.extLineTypeDefs[n].segmentCount = 40 + n;
    const std::string bytes = HeadBytes(head);
    CJwwHead back = JwwHeadRead(bytes);
    // Number 10 and the patternBits of 11 to 15 are not in the file; they match because both
    // headers start from the same defaults.
    for (int n = 2; n <= 19; ++n) {
        EXPECT_EQ(back.lineTypes[n].pattern, head.lineTypes[n].pattern) << n;
        EXPECT_EQ(back.lineTypes[n].patternBits, head.lineTypes[n].patternBits) << n;
    }
    EXPECT_EQ(back.lineTypes[30].pattern, 0xA000001Eu);
    EXPECT_EQ(back.lineTypes[62].pattern, 0xA000003Eu);
    EXPECT_EQ(back.extLineTypeDefs[5].segmentCount, 45u);
    EXPECT_EQ(HeadBytes(back), bytes);
}

TEST(JwwHead, Defaults)
{
    const CJwwHead head;
    EXPECT_EQ(head.version, 230u);
    EXPECT_EQ(head.paperSize, 3u);
    EXPECT_EQ(head.layerGroups[0].state, 3u);
    EXPECT_EQ(head.layerGroups[1].state, 2u);
    EXPECT_EQ(head.layerGroups[0].layerState[0], 3u);
    EXPECT_EQ(head.layerGroups[0].layerState[1], 2u);
    EXPECT_EQ(head.layerGroups[5].scale, 100.0);
    EXPECT_EQ(head.penWidthMode, -101);
    // 17 is the first generated name; 16 is the last one taken from the table.
    EXPECT_EQ(head.extColors[17].name, "Color_17");
    EXPECT_EQ(head.extColors[2].name, "red");
    EXPECT_EQ(head.extColors[2].screenColor, 0x0000FFu);
    EXPECT_EQ(head.extColors[16].screenColor, 0x808080u);
    EXPECT_EQ(head.extLineTypeNames[32], "LType_32");
    EXPECT_EQ(head.extLineTypeNames[256], "LType_256");
    EXPECT_EQ(head.extLineTypeNames[1], platform::utf8_to_cp932("実線"));
    EXPECT_EQ(head.extLineTypeNames[16], "undefined");
    EXPECT_EQ(head.lineTypes[13].screenPitch, 5u);
    EXPECT_EQ(head.lineTypes[19].printPitch, 40u);
    // Line type 1 has no row in the defaults table, so the in-class value remains.
    EXPECT_EQ(head.lineTypes[1].pattern, 1u);
    EXPECT_EQ(head.extLineTypeDefs[6].segmentCount, 32u);  // the pattern length of line type 6
    // Index 4 stands for line type 15.
    EXPECT_EQ(head.randomLines[4].randomB, 2u);
    EXPECT_EQ(head.printPens[3].width, 3u);
    EXPECT_EQ(head.printPens[9].pointRadius, 1.0);
    EXPECT_EQ(head.textKinds[6].spacing, 1.0);
    EXPECT_EQ(head.textKinds[9].color, 5u);
    EXPECT_EQ(head.textSettings.shiftX[0], -1.0);
    EXPECT_EQ(head.wordL, 0x808080u);
}

TEST(JwwHead, AHeaderCutShortKeepsWhatWasRead)
{
    CJwwHead head = JwwHeadAt(420);
    head.memo = "kept";
    head.paperSize = 2;
    head.layerGroups[0].scale = 50;
    const std::string bytes = HeadBytes(head);
    // The cuts fall before the signature, one byte short of the end of the version, one byte short
    // of the end of the first group's scale, half way, and inside the last double.
    for (std::size_t cut : {std::size_t{0}, std::size_t{11}, std::size_t{40}, bytes.size() / 2, bytes.size() - 1}) {
        CJwwHead back;
        const std::string part = bytes.substr(0, cut);
        std::unique_ptr<JwwArchive> ar = Load(part, 0);
        try {
            back.Serialize(*ar);
            // Reached only if Serialize returns although bytes are missing.
            ADD_FAILURE() << cut;
        } catch (const JwwArchiveError& e) {
            EXPECT_EQ(e.Cause(), JwwFailure::EndOfFile) << cut;
        }
        // With the memo "kept", paperSize ends at byte 8 + 4 + 5 + 4 = 21, so both values are
        // complete from the cut at 40 on, while the scale, ending at 41, is not.
        if (cut >= 40) {
            EXPECT_EQ(back.memo, "kept");
            EXPECT_EQ(back.paperSize, 2u);
        }
    }
    // Another signature is read all the same.
    std::string other = bytes;
    // The replacement is also 8 bytes long, so everything after it stays in place and the read
    // still has to use up all the input.
    other.replace(0, 8, "JwsData.");
    EXPECT_EQ(JwwHeadRead(other).signature, "JwsData.");
}

}  // namespace jww_test
