// Reading and writing the jww header in its wire order.
#include "engine/formats/jww/jww_head.h"

#include "engine/formats/jww/jww_archive.h"

namespace {

// One pass through Serialize defines both directions: each ar.Item call reads or writes its field
// by the archive's direction, so the order of the calls is the file layout. The version is settled
// first, then decides which blocks are present and how the view memories are laid out. The two
// helpers move one small record each for the loops in Serialize. A field that the version leaves
// out is not touched, so on reading it keeps what the object held before.
void JwwHeadLineType(JwwArchive& ar, JwwLineType& t)
{
    ar.Item(t.pattern);
    ar.Item(t.patternBits);
    ar.Item(t.screenPitch);
    ar.Item(t.printPitch);
}

// The record takes 24 bytes without the word and 28 with it; without it m.word stays as it was.
void JwwHeadViewMemory(JwwArchive& ar, JwwViewMemory& m, bool withWord)
{
    ar.Item(m.scale);
    ar.Item(m.originX);
    ar.Item(m.originY);
    if (withWord) ar.Item(m.word);
}

}  // namespace

void CJwwHead::Serialize(JwwArchive& ar)
{
    // The signature is not compared on reading: a file with other bytes
    // there is read all the same.
    if (ar.IsLoading()) {
        char sig[8];
        ar.ReadBytes(sig, sizeof sig);
        // The length is passed because sig has no terminating zero; zero bytes inside it are kept
        // too.
        signature.assign(sig, sizeof sig);
        version = ar.ReadDword();
    } else {
        ar.WriteBytes("JwwData.", 8);
        ar.WriteDword(version);
    }
    ar.SetFileVersion(version);
    const std::uint32_t v = version;

    ar.Item(memo);
    ar.Item(paperSize);
    ar.Item(writeLayerGroup);
    for (JwwLayerGroup& g : layerGroups) {
        ar.Item(g.state);
        ar.Item(g.writeLayer);
        ar.Item(g.scale);
        ar.Item(g.protect);
        // State and protection alternate layer by layer, so two separate loops over the arrays
        // would change the layout.
        for (int l = 0; l < 16; ++l) {
            ar.Item(g.layerState[l]);
            ar.Item(g.layerProtect[l]);
        }
    }
    for (std::uint32_t& w : reservedWords) ar.Item(w);
    for (std::uint32_t& w : settingWords) ar.Item(w);
    ar.Item(settingWordAfter);
    ar.Item(penWidthMode);
    for (double& d : valuesA) ar.Item(d);
    for (std::uint32_t& w : wordsB) ar.Item(w);
    for (double& d : valuesB) ar.Item(d);
    for (auto& group : layerNames)
        for (std::string& name : group) ar.Item(name);
    for (std::string& name : layerGroupNames) ar.Item(name);
    // Written out one by one because a word stands between the second and the third double.
    ar.Item(valuesC[0]);
    ar.Item(valuesC[1]);
    ar.Item(valuesCWord);
    ar.Item(valuesC[2]);
    if (v >= 300) {
        ar.Item(valuesD[0]);
        ar.Item(valuesD[1]);
    }
    ar.Item(wordC);
    for (double& d : valuesE) ar.Item(d);
    // The block takes 4 x 24 = 96 bytes below 300, 10 x 28 = 280 below 420, and 8 x 28 + 56 = 280
    // from 420.
    if (v < 300) {
        for (int m = 0; m < 4; ++m) JwwHeadViewMemory(ar, viewMemories[m], false);
    } else if (v < 420) {
        for (int m = 0; m < 10; ++m) JwwHeadViewMemory(ar, viewMemories[m], true);
    } else {
        for (int m = 0; m < 8; ++m) JwwHeadViewMemory(ar, viewMemories[m], true);
        for (double& d : viewExtras.first) ar.Item(d);
        ar.Item(viewExtras.word1);
        for (double& d : viewExtras.second) ar.Item(d);
        ar.Item(viewExtras.word2);
    }
    for (double& d : valuesG) ar.Item(d);
    ar.Item(valueH);
    for (JwwPen& p : pens) {
        ar.Item(p.color);
        ar.Item(p.width);
    }
    for (JwwPrintPen& p : printPens) {
        ar.Item(p.color);
        ar.Item(p.width);
        ar.Item(p.pointRadius);
    }
    for (int n = 2; n <= 9; ++n) JwwHeadLineType(ar, lineTypes[n]);
    // These records have five words, not four: randomA stands where patternBits would, so
    // patternBits of 11 to 15 never reaches the file. Line type 11 uses randomLines[0], 15 uses
    // randomLines[4].
    for (int n = 11; n <= 15; ++n) {
        ar.Item(lineTypes[n].pattern);
        ar.Item(randomLines[n - 11].randomA);
        ar.Item(lineTypes[n].screenPitch);
        ar.Item(randomLines[n - 11].randomB);
        ar.Item(lineTypes[n].printPitch);
    }
    for (int n = 16; n <= 19; ++n) JwwHeadLineType(ar, lineTypes[n]);
    // The last three words are angles times 100, held as the file holds them.
    for (std::int32_t& w : wordsI) ar.Item(w);
    for (double& d : valuesJ) ar.Item(d);
    ar.Item(wordK);
    ar.Item(wordL);
    if (v >= 420) {
        // The screen values of all 257 colours come before the first name and print value, so the
        // two loops cannot be joined.
        for (JwwExtColor& c : extColors) {
            ar.Item(c.screenColor);
            ar.Item(c.screenWidth);
        }
        for (JwwExtColor& c : extColors) {
            ar.Item(c.name);
            ar.Item(c.printColor);
            ar.Item(c.printWidth);
            ar.Item(c.pointRadius);
        }
        // Fills lineTypes[30] to lineTypes[62], clear of the standard numbers 2 to 19.
        for (int n = 0; n <= 32; ++n) JwwHeadLineType(ar, lineTypes[30 + n]);
        for (int n = 0; n <= 32; ++n) {
            ar.Item(extLineTypeNames[n]);
            ar.Item(extLineTypeDefs[n].segmentCount);
            // All ten segments are moved whatever segmentCount says, which keeps the part after
            // the name at 84 bytes.
            for (double& d : extLineTypeDefs[n].segments) ar.Item(d);
        }
    }
    for (JwwTextKind& k : textKinds) {
        ar.Item(k.sizeX);
        ar.Item(k.sizeY);
        ar.Item(k.spacing);
        ar.Item(k.color);
    }
    JwwTextSettings& t = textSettings;
    ar.Item(t.sizeX);
    ar.Item(t.sizeY);
    ar.Item(t.spacing);
    ar.Item(t.color);
    ar.Item(t.kind);
    ar.Item(t.arrangement[0]);
    ar.Item(t.arrangement[1]);
    ar.Item(t.shiftFlag);
    for (double& d : t.shiftX) ar.Item(d);
    for (double& d : t.shiftY) ar.Item(d);
}
