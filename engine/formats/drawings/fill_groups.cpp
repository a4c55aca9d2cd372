// Filled records written as outlines in fill groups (fill_groups.h).
#include "engine/formats/drawings/fill_groups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/drawing_records.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"
#include "engine/records/style_tables.h"
#include "engine/records/text_record_strings.h"
#include "platform/text/ascii_case.h"

namespace {

// Carries solid fills through a drawing as plain outlines: the outline goes into a group of its
// own colour together with a text of this keyword and red, green and blue. A FillGroups object
// first surveys the document; for a record with a FilledRecordColour, GroupFor then gives the
// group and tells whether WriteFillGroupText is due. GroupFor changes its state, so it is asked
// once for each filled record. After a read RestoreFillGroups does the reverse, joining the lines
// of a group with one such text into a filled polyline. Colours have red in the low byte, and
// group 0 means no group.
constexpr char kFillGroupKeyword[] = "&VOQ.RGB&";
// With this many lines the chaining looks at up to about 8 million pairs in the worst case.
constexpr std::size_t kFillGroupsMostLines = 4096;

bool FillGroupsIsFillText(const Cgyz* rec, int available)
{
    // A record with fewer than four cells left is turned down before its string is read.
    if (available < 4) return false;
    std::string text;
    if (GetTextRecordDisplayString(rec, text, nullptr) <= 0) return false;
    const std::size_t n = std::strlen(kFillGroupKeyword);
    // The comparison ignores case and looks only at the start, so whatever follows the keyword is
    // accepted here.
    return text.size() >= n && platform::to_ascii_upper(text.substr(0, n)) == kFillGroupKeyword;
}

// The polylines directly inside an extended polygon.
int FillGroupsLoops(const Cgyz* rec, int available)
{
    // A count of zero is taken as one, and a count running past the cells that are there is cut to
    // them.
    const int count = std::min(std::max(1, PrimCellCount(rec)), available);
    int loops = 0;
    for (auto& m : WalkMembers(rec, count).AtPastEnd(PastEnd::MeetLast))
        if (m.type() == kPrimPolyline) ++loops;
    return loops;
}

}  // namespace

std::string FillGroupText(int rgb)
{
    char text[48];
    std::snprintf(text, sizeof text, "%s %d,%d,%d", kFillGroupKeyword, rgb & 0xFF, (rgb >> 8) & 0xFF,
                  (rgb >> 16) & 0xFF);
    return text;
}

// Gives the fill colour of a record that can be written as one closed outline, or -1 for one that
// is unfilled or has to be written in another way. An extended polygon qualifies only with a zero
// key and exactly one loop, since a second loop would give the group two outlines.
int FilledRecordColour(const CTovwinDoc& doc, const Cgyz* rec, int available)
{
    switch (PrimType(rec)) {
    case kPrimCircle:
        break;
    case kPrimPolyline: {
        const uint8_t kind = CellU8(rec, polyline_record::kKind);
        if (kind != kPolyPlain && kind != kPolyGenerated) return -1;
        break;
    }
    case kPrimExtPoly:
        if (CellU16(rec, kCellKey) != 0 || FillGroupsLoops(rec, available) != 1) return -1;
        break;
    default:
        return -1;
    }
    int rgb = 0;
    const int code = PrimGetFill(rec, &rgb);
    // The mask leaves 24 bits, so a colour is never negative and cannot be mistaken for -1.
    if (code >= 1 && code <= 256) return LoadI32LE(doc.ColorEntry(code) + color_entry::kOwn) & 0xFFFFFF;
    if (code == 257) return rgb & 0xFFFFFF;
    return -1;  // none, or the background fill
}

// Makes two passes, first for the groups in use and then for what each one draws. In colour_, -1
// is nothing drawn yet, 0 or more the one fill colour found, and -2 a group that cannot serve as a
// fill group.
FillGroups::FillGroups(const CTovwinDoc& doc, int first)
    : colour_(kFillGroupCount, -1), used_(kFillGroupCount, 0), textWritten_(kFillGroupCount, 0)
{
    const Cgyz* a = doc.Records();
    const int used = doc.m_nUsedCells;
    // Goes cell by cell from the start of the document, not from first, so groups of members and
    // of records outside the save also count as taken.
    for (int i = 0; i < used; ++i) {
        const uint8_t t = PrimType(a + i);
        if (t == kPrimEnd) break;
        if (t == kPrimDeleted || t >= kCellFirstKind) continue;
        const int g = PrimGetGroup(a + i);
        if (g >= 0 && g < kFillGroupCount) used_[static_cast<std::size_t>(g)] = 1;
    }
    // What each group draws, walked as the writers walk.
    auto mixed = [&](int g) {
        if (g >= 0 && g < kFillGroupCount) colour_[static_cast<std::size_t>(g)] = -2;
    };
    WalkShownPrimitives(a, used, first, [&](const int i, const Cgyz* r, uint8_t t, int count) {
        const int g = PrimGetGroup(r);
        const int c = FilledRecordColour(doc, r, used - i);
        // Returning the full count steps over the outline's own segments. Walked singly, they
        // would reach the default case and spoil the group they belong to.
        if (c >= 0) {
            if (g >= 0 && g < kFillGroupCount) {
                int& have = colour_[static_cast<std::size_t>(g)];
                // Once -2, a group stays so, because no colour equals -2.
                if (have == -1) have = c;
                else if (have != c) have = -2;
            }
            return count;
        }
        switch (t) {
        case kPrimPoint:
            return count;
        // A group that already has a fill text is not reused: a second text would make two, and
        // RestoreFillGroups accepts exactly one.
        case kPrimText:
        case kPrimNumText:
            // Texts draw no outline; a fill text of the user's own keeps its group.
            if (FillGroupsIsFillText(r, std::min(count, used - i))) mixed(g);
            return count;
        case kPrimPolyline:
        case kPrimExtPoly:
        case kPrimPolyline3D:
        case kPrimHole3D:
        case kPrimPackage:
            return 1;  // the members carry what is drawn
        default:
            // Any other drawn record, such as a loose line, would get mixed up with the lines of
            // the outline on reading.
            mixed(g);
            return count;
        }
    });
    colour_[0] = -2;  // group 0 is no group
}

// Keeps the record's own group when the survey found a single fill colour there, and otherwise
// hands out an unused number, a new one at each call. For a group holding only red fills the first
// call sets textDue and later ones do not. With no number left it returns -1 and no text is due.
int FillGroups::GroupFor(int group, bool* textDue)
{
    *textDue = false;
    if (group > 0 && group < kFillGroupCount && colour_[static_cast<std::size_t>(group)] >= 0) {
        char& written = textWritten_[static_cast<std::size_t>(group)];
        *textDue = written == 0;
        written = 1;
        return group;
    }
    while (nextFree_ < kFillGroupCount && used_[static_cast<std::size_t>(nextFree_)]) ++nextFree_;
    if (nextFree_ >= kFillGroupCount) return -1;
    used_[static_cast<std::size_t>(nextFree_)] = 1;
    *textDue = true;
    return nextFree_++;
}

void WriteFillGroupText(SlotArrays& out, const SlotAttributes& at, const SlotPlacement& place, double x, double y,
                        int rgb)
{
    const double u = place.u(x), v = place.v(y);
    // Nothing is written and out.m stays where it is. The finite test is needed as well, because a
    // NaN passes both range comparisons.
    if (!std::isfinite(u) || !std::isfinite(v) || std::fabs(u) > place.L || std::fabs(v) > place.L) return;
    const std::string text = FillGroupText(rgb);
    const int count = static_cast<int>(text.size());
    // Six characters go into a slot and at least one zero always follows them: 15 characters take
    // 3 slots with 3 zeros, and 18 take 4 with the last all zero.
    const int charSlots = count / 6 + 1;
    // Comes before the first at(), which does not grow the arrays itself.
    out.Reserve(2 + charSlots);
    const int m = out.m;
    out.at(0, m) = (at.w0 & 0xFF) | (KIND_TEXT_SB << 8);
    out.at(1, m) = at.w1;
    out.at(2, m) = at.w2 & 0xFFFF;
    out.at(3, m) = SlotPlacement::Round(u);
    out.at(4, m) = SlotPlacement::Round(v);
    out.at(5, m) = count;
    out.at(6, m) = 0;
    // Width and height of one stored unit, no spacing, angle, slant or
    // origin code.
    out.at(0, m + 1) = SLOT_CONTINUATION;
    out.at(1, m + 1) = 1;
    out.at(2, m + 1) = 1;
    for (int k = 3; k <= 6; ++k) out.at(k, m + 1) = 0;
    for (int s = 0; s < charSlots; ++s) {
        const int slot = m + 2 + s;
        out.at(0, slot) = SLOT_CONTINUATION;
        for (int w = 1; w <= 6; ++w) {
            const int k = s * 6 + w - 1;
            // The cast keeps a byte above 127 from becoming a negative word.
            out.at(w, slot) = k < count ? static_cast<unsigned char>(text[static_cast<std::size_t>(k)]) : 0;
        }
    }
    out.m = m + 2 + charSlots;
}

namespace {

// The line indices and the last fill text of one group. The index in text is used only when texts
// is 1; ordinary texts are not counted at all.
struct FillGroupsMembers {
    std::vector<int> lines;
    int text = -1, texts = 0, others = 0;
};

bool FillGroupsSamePoint(double x1, double y1, double x2, double y2)
{
    // The tolerance grows with the coordinate: 1e-9 up to a size of 1, and 0.001 at 1000000.
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); };
    return near(x1, x2) && near(y1, y2);
}

// The colour of a fill text, or -1 when it is none.
int FillGroupsTextColour(const Cgyz* rec, int available)
{
    if (!FillGroupsIsFillText(rec, available)) return -1;
    std::string text;
    GetTextRecordDisplayString(rec, text, nullptr);
    int v[3] = {0, 0, 0};
    std::size_t at = std::strlen(kFillGroupKeyword);
    for (int& c : v) {
        while (at < text.size() && (text[at] == ' ' || text[at] == ',' || text[at] == '\t')) ++at;
        int n = 0;
        bool digits = false;
        bool negative = at < text.size() && text[at] == '-';
        if (negative) ++at;
        // The limit stops n long before an int could overflow; the clamp then brings it to 255.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && n < 100000) {
            n = n * 10 + (text[at++] - '0');
            digits = true;
        }
        if (!digits) return -1;
        // A text ending in 300,-5,7 gives 255, 0 and 7.
        c = std::clamp(negative ? -n : n, 0, 255);
    }
    return v[0] | (v[1] << 8) | (v[2] << 16);
}

// The lines in the order of one closed outline, or empty when they make
// no single one.
std::vector<std::pair<int, bool>> FillGroupsChain(const Cgyz* a, const std::vector<int>& lines)
{
    std::vector<std::pair<int, bool>> chain;  // index, reversed
    std::vector<char> taken(lines.size(), 0);
    auto end = [&](int i, bool start, double* x, double* y) {
        *x = CellF64(a + i, start ? line_record::kStartX : line_record::kEndX);
        *y = CellF64(a + i, start ? line_record::kStartY : line_record::kEndY);
    };
    // The first line is taken as it stands and sets the direction of the outline. The list must
    // not be empty, which the caller's minimum of three lines ensures.
    chain.emplace_back(lines[0], false);
    taken[0] = 1;
    double fx, fy, lx, ly;
    end(lines[0], true, &fx, &fy);
    end(lines[0], false, &lx, &ly);
    // Each step adds a line that touches the open end (lx, ly). With (0,0)-(1,0), (0,1)-(1,0) and
    // (0,1)-(0,0), the second is taken reversed and moves the open end to (0,1), and the third
    // leads back to (0,0). Where several lines meet, the first in the list is taken and not
    // reconsidered.
    for (std::size_t step = 1; step < lines.size(); ++step) {
        bool found = false;
        for (std::size_t k = 0; k < lines.size() && !found; ++k) {
            if (taken[k]) continue;
            for (bool reversed : {false, true}) {
                double x, y;
                end(lines[k], !reversed, &x, &y);
                if (!FillGroupsSamePoint(x, y, lx, ly)) continue;
                end(lines[k], reversed, &lx, &ly);
                chain.emplace_back(lines[k], reversed);
                taken[k] = 1;
                found = true;
                break;
            }
        }
        if (!found) return {};
    }
    // All lines are used, but the outline counts only if it ends where it began.
    if (!FillGroupsSamePoint(fx, fy, lx, ly)) return {};
    return chain;
}

}  // namespace

int RestoreFillGroups(CTovwinDoc& doc, int first)
{
    // The groups are collected in full before anything changes, so the walk never meets the
    // polylines appended below.
    std::vector<FillGroupsMembers> groups(kFillGroupCount);
    {
        const Cgyz* a = doc.Records();
        const int used = doc.m_nUsedCells;
        for (auto& p : WalkRecords(a, first, used).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* r = p.rec;
            const int i = p.at;
            const uint8_t t = PrimType(r);
            const int count = p.cells;
            if (t == kPrimDeleted || t >= kCellFirstKind) {
                p.StepIn();
                continue;
            }
            const int g = PrimGetGroup(r);
            if (g > 0 && g < kFillGroupCount) {
                FillGroupsMembers& m = groups[static_cast<std::size_t>(g)];
                if (t == kPrimLine) {
                    m.lines.push_back(i);
                } else if (t == kPrimText && FillGroupsTextColour(r, std::min(count, used - i)) >= 0) {
                    m.text = i;
                    ++m.texts;
                } else if (t != kPrimText && t != kPrimNumText) {
                    ++m.others;
                }
            }
        }
    }
    int made = 0;
    for (const FillGroupsMembers& m : groups) {
        // Outlines of more lines than a filled record has in practice stay
        // lines: chaining them costs the square of their number.
        if (m.texts != 1 || m.others != 0 || m.lines.size() < 3 || m.lines.size() > kFillGroupsMostLines) continue;
        // Fetched again for each group, as an append in the round before may have moved the
        // records.
        Cgyz* a = doc.Records();
        const int rgb = FillGroupsTextColour(a + m.text, doc.m_nUsedCells - m.text);
        const std::vector<std::pair<int, bool>> chain = FillGroupsChain(a, m.lines);
        if (chain.empty() || rgb < 0) continue;
        const int n = static_cast<int>(chain.size());
        // One head cell, followed by a cell for each line.
        std::vector<Cgyz> cells(static_cast<std::size_t>(n) + 1);
        std::memset(cells.data(), 0, cells.size() * sizeof(Cgyz));
        SetCellU8(&cells[0], kCellType, kPrimPolyline);
        PrimSetCellCount(&cells[0], n + 1);
        PrimCopyAttributes(&cells[0], a + chain[0].first);
        SetCellU8(&cells[0], polyline_record::kFlags, kPolyClosed);
        // Code 257 marks a colour held in the record itself, which FilledRecordColour reads back.
        PrimSetFillColor(&cells[0], 257, rgb);
        for (int k = 0; k < n; ++k) {
            Cgyz& c = cells[static_cast<std::size_t>(k) + 1];
            c = a[chain[static_cast<std::size_t>(k)].first];
            // A reversed line has its ends swapped, so that each segment starts where the one
            // before it ended.
            if (chain[static_cast<std::size_t>(k)].second) {
                const double x = CellF64(&c, line_record::kStartX), y = CellF64(&c, line_record::kStartY);
                SetCellF64(&c, line_record::kStartX, CellF64(&c, line_record::kEndX));
                SetCellF64(&c, line_record::kStartY, CellF64(&c, line_record::kEndY));
                SetCellF64(&c, line_record::kEndX, x);
                SetCellF64(&c, line_record::kEndY, y);
            }
            SetCellU8(&c, kCellFlag, static_cast<uint8_t>(CellU8(&c, kCellFlag) | kFlagChild));
        }
        // Nothing of this group has been deleted yet, so when the append fails its lines and text
        // stay as they were.
        if (doc.AppendRecords(n + 1, cells.data()) < 0) break;
        a = doc.Records();  // the store may have moved
        auto drop = [&](int i) {
            SetCellU8(a + i, kCellType, kPrimDeleted);
            // Each deleted cell counts as one, so a later walk does not skip the cells behind it.
            PrimSetCellCount(a + i, 1);
        };
        // The indices still hold, since records were only added at the end and deletion leaves the
        // cells in place.
        for (const auto& link : chain) drop(link.first);
        // Read before the loop, because the first drop sets the text's cell count to 1 and its
        // other cells would be left behind.
        const int textCells = std::max(1, PrimCellCount(a + m.text));
        for (int k = 0; k < textCells; ++k) drop(m.text + k);
        ++made;
    }
    return made;
}
