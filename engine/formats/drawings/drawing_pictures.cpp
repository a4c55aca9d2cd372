// Pasted pictures of Gyw drawings as image records and back.
#include "engine/formats/drawings/drawing_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/document/references/reference_rules.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/reference_paths.h"
#include "platform/text/ascii_case.h"

namespace {

// Reading and writing both use these layout numbers, so a change to one alters the files that can
// be read back as well as those written.
constexpr int32_t kPictureMarker = 0xFFB0;
constexpr int32_t kPictureFrameFlag = 2;
constexpr int kPictureNameSlot = 3;
constexpr int kPictureNameBytesPerSlot = 12;
// Lengths of a written run are kept in thousandths of a drawing unit.
constexpr double kPictureRunScale = 1.0 / 1000;

// A run holds seven words a slot, so slot 2, word 4 is words[18]. There is no bounds check: the
// caller makes sure that the slot exists.
int32_t PictureWord(const WideRun& run, int slot, int k) { return run.words[static_cast<std::size_t>(slot) * 7 + k]; }

// A metafile by its extension (kind 1 of an image record), else a raster
// picture (kind 0).
int PictureKindOf(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return 0;
    const std::string ext = platform::to_ascii_upper(name.substr(dot + 1));
    return ext == "EMF" || ext == "WMF" ? 1 : 0;
}

}  // namespace

bool IsPastedPictureRun(const WideRun& run)
{
    // The count comes first because the next line reads slots 1 and 2, and a name needs slot 3.
    // The marker is compared in the low 16 bits alone, so whatever the upper half of the word
    // holds does not matter.
    if (run.slots() < kPictureNameSlot + 1) return false;
    return (PictureWord(run, 1, 4) & 0xFFFF) == kPictureMarker && (PictureWord(run, 2, 4) & kPictureFrameFlag) == 0;
}

std::string PictureRunName(const WideRun& run)
{
    std::string name;
    for (int s = kPictureNameSlot; s < run.slots(); ++s)
        for (int w = 1; w <= 6; ++w)
            for (int b = 0; b < 2; ++b) {
                // Each of words 1 to 6 carries two bytes of the name, the low one first. Word 0 is
                // passed over as the slot's type word. The first zero byte ends the name, and
                // without one the run's last slot does.
                const char c = static_cast<char>((PictureWord(run, s, w) >> (8 * b)) & 0xFF);
                if (c == '\0') return name;
                name += c;
            }
    return name;
}

int PictureRecordOfRun(CTovwinDoc& doc, const WideRun& run, double S, std::vector<Cgyz>& out)
{
    const std::string name = PictureRunName(run);
    if (name.empty()) return 0;
    const std::string path = ReferenceAbsoluteForm(nullptr, doc.m_strPathName.c_str(), name.c_str());
    // The stored corner is the first on the screen; stored y grows
    // downwards, so the picture spans down from it in drawing units.
    const double w = std::fabs(PictureWord(run, 1, 5) * S), h = std::fabs(PictureWord(run, 1, 6) * S);
    // The smaller of the two corners is taken, so a negative stored length works too. With y 100,
    // S 0.01 and a height word of 2000 the base is 80; with -2000 it stays 100.
    const double x0 = std::min(run.x, run.x + PictureWord(run, 1, 5) * S);
    const double y0 = std::min(run.y, run.y - PictureWord(run, 1, 6) * S);
    // MakeImage writes into a zeroed buffer of the largest record size, which is then cut to the
    // cells it made.
    out.assign(static_cast<std::size_t>(kReferenceRecordRoom), Cgyz{});
    const int made = doc.MakeImage(out.data(), nullptr, path.c_str(), PictureKindOf(name), 0, 0, 0xFFFFFF, x0, y0, 0,
                                   1, 1, 0, 0, 0, 0, 0);
    if (made <= 0) return 0;
    out.resize(static_cast<std::size_t>(made));
    // The run's own size replaces what MakeImage put there, and must be in the record before
    // UpdateImageSize works on it.
    SetCellF64(out.data(), image_record::kWidth, w);
    SetCellF64(out.data(), image_record::kHeight, h);
    doc.UpdateImageSize(out.data());
    return made;
}

bool PictureRunOfRecord(const CTovwinDoc& doc, const Cgyz* rec, WideRun& run)
{
    char absolute[kPathBufferBytes] = {}, relative[kPathBufferBytes] = {};
    if (PrimType(rec) != kPrimImage || GetReferencePaths(rec, absolute, relative) != 1 || !absolute[0]) return false;
    std::string name = absolute;
    for (std::size_t k = 0; k < doc.m_EmbeddedNewNames.size() && k < doc.m_EmbeddedStoredNames.size(); ++k)
        if (platform::equal_ascii_nocase(doc.m_EmbeddedNewNames[k], name) &&
            ReferenceFileExists(doc.m_EmbeddedStoredNames[k].c_str())) {
            name = doc.m_EmbeddedStoredNames[k];
            break;
        }
    const double w = CellF64(rec, image_record::kWidth), h = CellF64(rec, image_record::kHeight);
    // lround has no defined result for an infinity or a NaN, so such a record gives no run.
    if (!std::isfinite(w) || !std::isfinite(h)) return false;
    // The extra slot leaves at least one zero byte after the name, which is where PictureRunName
    // stops: 11 bytes take one slot, 12 bytes take two.
    const int nameSlots = static_cast<int>(name.size()) / kPictureNameBytesPerSlot + 1;
    const int n = kPictureNameSlot + nameSlots;
    run = WideRun{};
    run.words.assign(static_cast<std::size_t>(n) * 7, 0);
    auto word = [&](int slot, int k) -> int32_t& { return run.words[static_cast<std::size_t>(slot) * 7 + k]; };
    // The corner first on the screen: the top left of the picture.
    run.x = CellF64(rec, image_record::kBaseX);
    // The record's base point is the bottom left, so the height is added to reach the top, undoing
    // the subtraction in PictureRecordOfRun.
    run.y = CellF64(rec, image_record::kBaseY) + h;
    run.scale = kPictureRunScale;
    word(1, 2) = 1;
    word(1, 4) = kPictureMarker;
    word(1, 5) = static_cast<int32_t>(std::lround(w / kPictureRunScale));
    word(1, 6) = static_cast<int32_t>(std::lround(h / kPictureRunScale));
    for (std::size_t i = 0; i < name.size(); ++i) {
        const int slot = kPictureNameSlot + static_cast<int>(i / kPictureNameBytesPerSlot);
        const int within = static_cast<int>(i % kPictureNameBytesPerSlot);
        // The cast to uint8_t keeps a byte of 0x80 or more from spreading its sign over the rest
        // of the word. Byte 13 goes to the upper half of word 1 in slot 4.
        word(slot, 1 + within / 2) |= static_cast<int32_t>(static_cast<uint8_t>(name[i])) << (8 * (within % 2));
    }
    return true;
}
