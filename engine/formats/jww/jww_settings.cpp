// The keys of the "JWWRead" and "JWWWrite" sections and their reading from
// the engine profile.  The profile file is read once per load; each key is
// looked up with the current value as its default.
#include <cstdio>
#include <string>

#include "engine/records/engine_neighbours.h"
#include "engine/support/engine_profile_reader.h"
#include "engine/formats/jww/jww_doc.h"

namespace {

// Ties a profile key to a settings field through a pointer to member. Each row fills the pointer
// of its own section and leaves the other null. The loading loops use that pointer without a test,
// so a row must stay in the table of its section.
struct JwwIntKey {
    const char* key;
    std::int32_t JwwReadSettings::*read;
    std::int32_t JwwWriteSettings::*write;
};

// The switches of both sections ("nJwwVersion" and the doubles apart).
const JwwIntKey kJwwReadSwitches[] = {
    {"nTextWidth", &JwwReadSettings::nTextWidth, nullptr},
    {"bZeroWidthZenHanMix", &JwwReadSettings::bZeroWidthZenHanMix, nullptr},
    {"bHalfWidthAllHan", &JwwReadSettings::bHalfWidthAllHan, nullptr},
    {"bReadKariten", &JwwReadSettings::bReadKariten, nullptr},
    {"bPointCircle", &JwwReadSettings::bPointCircle, nullptr},
    {"bFillPoint", &JwwReadSettings::bFillPoint, nullptr},
    {"bPlotSizePtoC", &JwwReadSettings::bPlotSizePtoC, nullptr},
    {"bTextHaba0", &JwwReadSettings::bTextHaba0, nullptr},
    {"bCngPallete", &JwwReadSettings::bCngPallete, nullptr},
    {"bCngPalleteExt", &JwwReadSettings::bCngPalleteExt, nullptr},
    {"nRRegBlock", &JwwReadSettings::nRRegBlock, nullptr},
};

// Keys are looked up within their section, so "bTextHaba0" here and in the read table are two
// independent settings. "HojoLayer" and "bHojoLayer" are also separate keys, one letter apart.
const JwwIntKey kJwwWriteSwitches[] = {
    {"bCngPalleteJww", nullptr, &JwwWriteSettings::bCngPalleteJww},
    {"nThresholdTextType", nullptr, &JwwWriteSettings::nThresholdTextType},
    {"nHankakuText", nullptr, &JwwWriteSettings::nHankakuText},
    {"bHankakuHaba2", nullptr, &JwwWriteSettings::bHankakuHaba2},
    {"bPenDiff", nullptr, &JwwWriteSettings::bPenDiff},
    {"b10matome", nullptr, &JwwWriteSettings::b10matome},
    {"nWriteTen", nullptr, &JwwWriteSettings::nWriteTen},
    {"bCirclePoint", nullptr, &JwwWriteSettings::bCirclePoint},
    {"bPlotSizeCtoP", nullptr, &JwwWriteSettings::bPlotSizeCtoP},
    {"nFillColor", nullptr, &JwwWriteSettings::nFillColor},
    {"bCopyImage", nullptr, &JwwWriteSettings::bCopyImage},
    {"bConvertBMP", nullptr, &JwwWriteSettings::bConvertBMP},
    {"bClipImage", nullptr, &JwwWriteSettings::bClipImage},
    {"bCopyBMPMakeFolder", nullptr, &JwwWriteSettings::bCopyBMPMakeFolder},
    {"bDeleteUnusedImage", nullptr, &JwwWriteSettings::bDeleteUnusedImage},
    {"nCopyBMPMode", nullptr, &JwwWriteSettings::nCopyBMPMode},
    {"nImagePathRelative", nullptr, &JwwWriteSettings::nImagePathRelative},
    {"bTextHaba0", nullptr, &JwwWriteSettings::bTextHaba0},
    {"bOverlay", nullptr, &JwwWriteSettings::bOverlay},
    {"HojoLayer", nullptr, &JwwWriteSettings::HojoLayer},
    {"HojoGroup", nullptr, &JwwWriteSettings::HojoGroup},
    {"bHojoLayer", nullptr, &JwwWriteSettings::bHojoLayer},
    {"bHojoGroup", nullptr, &JwwWriteSettings::bHojoGroup},
    {"nWRegBlock", nullptr, &JwwWriteSettings::nWRegBlock},
    {"bChangeTextSize", nullptr, &JwwWriteSettings::bChangeTextSize},
};

// A numbered key map: keys "<prefix><first>".."<prefix><first + count - 1>"
// into the entries 0..count - 1.
void JwwSettingsMap(const EngineProfileReader& profile, const char* section, const char* prefix, int first,
                    std::int32_t* entries, int count)
{
    // The longest key built by the calls below is "ExtColor256", 11 characters and the terminator.
    // A much longer prefix would be cut by snprintf and a different key looked up.
    char key[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(key, sizeof key, "%s%d", prefix, first + i);
        // With prefix "Color" and first 1, "Color1" goes to entry 0 and "Color9" to entry 8. A key
        // that is absent leaves its entry as it was, so the caller's array must already hold
        // usable values and have at least count entries.
        entries[i] = profile.Int(section, key, entries[i]);
    }
}

}  // namespace

// Updates m_Read and m_Write in place and returns 0. As the current values are the defaults, a
// second load keeps what the first one set for any key since removed from the profile.
int CJwwDoc::LoadJwwSettings()
{
    const EngineProfileReader profile(EngineProfilePath());
    const char* r = "JWWRead";
    // The member access k.read binds tighter than the .* operator, so this reads and sets the
    // field of m_Read that the row points to.
    for (const JwwIntKey& k : kJwwReadSwitches) m_Read.*k.read = profile.Int(r, k.key, m_Read.*k.read);
    m_Read.PointCircleR = profile.Double(r, "PointCircleR", m_Read.PointCircleR);
    JwwSettingsMap(profile, r, "Color", 1, m_Read.readPenColors, 9);
    JwwSettingsMap(profile, r, "ExtColor", 1, m_Read.readExtColors, 256);
    // Layers are numbered from 0, so the keys run from "Layer0" to "Layer257" and match their
    // indexes. The other maps start at 1, which puts each key one above its index.
    JwwSettingsMap(profile, r, "Layer", 0, m_Read.readLayers, 258);
    JwwSettingsMap(profile, r, "LType", 1, m_Read.readLineTypes, 9);
    JwwSettingsMap(profile, r, "ExtLType", 1, m_Read.readExtLineTypes, 32);
    JwwSettingsMap(profile, r, "Group", 1, m_Read.readGroups, 17);

    // Some prefixes return in this section with other lengths: "Color" covers 256 entries here but
    // 9 in the read section, and "LType" 32 instead of 9. Each count must fit the array it is
    // passed with.
    const char* w = "JWWWrite";
    for (const JwwIntKey& k : kJwwWriteSwitches) m_Write.*k.write = profile.Int(w, k.key, m_Write.*k.write);
    // Kept out of the switch table because the field is narrower than the 32-bit fields its
    // pointers can refer to, so the value is cast here.
    m_Write.nJwwVersion = static_cast<std::int16_t>(profile.Int(w, "nJwwVersion", m_Write.nJwwVersion));
    m_Write.CirclePointR = profile.Double(w, "CirclePointR", m_Write.CirclePointR);
    JwwSettingsMap(profile, w, "WRGB", 1, m_Write.writePenRgb, 9);
    JwwSettingsMap(profile, w, "Color", 1, m_Write.writeColors, 256);
    JwwSettingsMap(profile, w, "Layer", 0, m_Write.writeLayers, 258);
    JwwSettingsMap(profile, w, "LType", 1, m_Write.writeLineTypes, 32);
    return 0;
}
