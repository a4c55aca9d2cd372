// The SXF conversion object: settings, the library operations and the
// helpers both directions share.
#include "engine/formats/sxf/step_doc.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/records/engine_neighbours.h"
#include "engine/support/engine_settings.h"
#include "engine/text/text_fonts.h"
#include "engine/document/tovwin_doc.h"
#include "platform/files/canonical_path.h"
#include "platform/files/win_paths.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"

namespace {

int StepDocFindFont(const char* face, platform::LogFont* out) { return FindSystemFont(face, out); }

// Copies at most room - 1 bytes and ends the text with a zero; a null target is skipped. The room
// must be at least 1, since room - 1 is unsigned.
void StepDocCopyOut(char* out, const std::string& s, std::size_t room)
{
    if (!out) return;
    const std::size_t n = s.size() < room - 1 ? s.size() : room - 1;
    std::memcpy(out, s.data(), n);
    out[n] = 0;
}

}  // namespace

// The pointer is static, so a replacement holds for every CStepDoc until it is set back.
int (*CStepDoc::s_findSystemFont)(const char* face, platform::LogFont* out) = StepDocFindFont;

const char* const CStepDoc::kHatchSymbolNames[2] = {"sxf_hatch_style_7_symbol", "sxf_hatch_style_8_symbol"};
// The index is the style number less 1: index 6 holds style 7. The two symbol names above belong
// to styles 7 and 8, at indexes 0 and 1.
const char* const CStepDoc::kHatchStyleNames[8] = {
    "sxf_hatch_style_1", "sxf_hatch_style_2", "sxf_hatch_style_3", "sxf_hatch_style_4",
    "sxf_hatch_style_5", "sxf_hatch_style_6", "sxf_hatch_style_7", "sxf_hatch_style_8",
};

CStepDoc::CStepDoc() = default;
CStepDoc::~CStepDoc() = default;

int CStepDoc::LibraryFlagForPath(const char* path)
{
    if (!path) return 1;
    std::string_view p(path);
    const std::size_t sep = p.find_last_of("\\/");
    const std::size_t dot = p.find_last_of('.');
    // A dot before the last separator belongs to a folder name: C:\a.p21\plan has no extension and
    // gives 1.
    if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) return 1;
    return platform::to_ascii_upper(std::string(p.substr(dot + 1))).find("P21") != std::string::npos ? 0 : 1;
}

// Both document pointers start at the same document. The settings keep their member defaults until
// LoadSettings is called.
std::unique_ptr<CStepDoc> CStepDoc::ForDocument(CTovwinDoc* doc, const char* path)
{
    std::unique_ptr<CStepDoc> s(new (std::nothrow) CStepDoc);
    if (!s) return nullptr;
    s->m_pMainDoc = s->m_pTargetDoc = doc;
    s->m_nLibraryFlag = LibraryFlagForPath(path);
    return s;
}

void CStepDoc::LoadSettings()
{
    m_nReadLevel = EngineProfileInt("SXFRead", "nReadLevel", m_nReadLevel);
    m_nReadMode = EngineProfileInt("SXFRead", "nReadMode", m_nReadMode);
    m_nFigureConv = EngineProfileInt("SXFRead", "nFigureConv", m_nFigureConv);
    m_bExplodeOneFigure = EngineProfileInt("SXFRead", "bExplodeOneFigure", m_bExplodeOneFigure);
    m_nFontReplace = EngineProfileInt("SXFRead", "nFontReplace", m_nFontReplace);
    m_bANKHalfWidth = EngineProfileInt("SXFRead", "bANKHalfWidth", m_bANKHalfWidth);
    m_nWriteLevel = EngineProfileInt("SXFWrite", "nWriteLevel", m_nWriteLevel);
    m_nWriteMode = EngineProfileInt("SXFWrite", "nWriteMode", m_nWriteMode);
    m_nSymbolConv = EngineProfileInt("SXFWrite", "nSymbolConv", m_nSymbolConv);
    m_bOverlayConv = EngineProfileInt("SXFWrite", "bOverlayConv", m_bOverlayConv);
}

// ---- The library operations ----

int CStepDoc::SxfOpen(const char* path, int readWrite, double lengthTolerance, double angleTolerance, double /*divide*/,
                      int level, int /*mode*/, const char* author, const char* organisation, const char* translator)
{
    // The form follows the library the extension chose, whatever the
    // caller's mode; the path is made absolute once, here.
    const int mode = m_nLibraryFlag == 0 ? kSxfAp202Mode : kSxfFeatureMode;
    // A null path becomes an empty one. The stored form is resolved first, because absolute_path
    // works on its result.
    const std::string posix = platform::absolute_path(platform::resolve_stored_path(path ? path : ""));
    int r = 0;
    if (readWrite == 0) {
        r = m_file.OpenRead(posix, mode, lengthTolerance, angleTolerance, level);
    } else if (readWrite == 1) {
        r = m_file.OpenWrite(posix, mode, lengthTolerance, angleTolerance, level, author ? author : "",
                             organisation ? organisation : "", translator ? translator : "");
    } else {
        r = kSxfErrReadWrite;
    }
    // Any result from zero up counts as open, so a positive code is no failure here.
    m_bOpen = r >= 0;
    return r;
}

int CStepDoc::SxfClose()
{
    m_bOpen = false;
    return m_file.Close();
}

// A null entry still makes the read; what it yields goes to the scratch entry and is dropped. The
// end flag starts at 1, so a call that leaves it alone reports the end.
int CStepDoc::SxfReadTable(int type, SxfTableEntry* entry, int* end)
{
    int e = 1;
    SxfTableEntry scratch;
    const int r = m_file.ReadTable(type, entry ? *entry : scratch, e);
    if (end) *end = e;
    return r;
}

int CStepDoc::SxfReadAssemblyName(int type, std::unique_ptr<SxfAssembly>* record, int* end)
{
    int e = 1;
    std::unique_ptr<SxfAssembly> scratch;
    const int r = m_file.ReadAssemblyName(type, record ? *record : scratch, e);
    if (end) *end = e;
    return r;
}

// The kind name's buffer must hold 64 bytes; a longer name is cut to 63. As in the other reads, a
// null record drops the feature that was read.
int CStepDoc::SxfReadNextFeature(char* kindName, std::unique_ptr<SxfFeature>* record, int* end)
{
    int e = 1;
    std::string kind;
    std::unique_ptr<SxfFeature> scratch;
    const int r = m_file.ReadNextFeature(kind, record ? *record : scratch, e);
    StepDocCopyOut(kindName, kind, 64);
    if (end) *end = e;
    return r;
}

// The write wrappers turn a null argument into an error code before the library is reached, since
// the library calls take references.
int CStepDoc::SxfWriteTable(int type, const SxfTableEntry* entry)
{
    if (!entry) return kSxfErrTableType;
    return m_file.WriteTable(type, *entry);
}

int CStepDoc::SxfWriteAssemblyName(int type, const SxfAssembly* record)
{
    if (!record) return kSxfErrAssemblyType;
    return m_file.WriteAssemblyName(type, *record);
}

int CStepDoc::SxfWriteNextFeature(const char* kindName, SxfFeature* record)
{
    if (!kindName || !record) return kSxfErrUnknownKind;
    return m_file.WriteNextFeature(kindName, *record);
}

// Both text buffers must hold 257 bytes, the terminator included. They are written whatever the
// result is, so the caller has to go by the return value.
int CStepDoc::SxfPopMsg(char* featureName, int* number, char* text)
{
    std::string feature, message;
    int n = 1;
    const int r = m_file.PopMessage(feature, n, message);
    StepDocCopyOut(featureName, feature, 257);
    StepDocCopyOut(text, message, 257);
    if (number) *number = n;
    return r;
}

int CStepDoc::SxfDeleteAssembly(int, std::unique_ptr<SxfAssembly>* record)
{
    if (record) record->reset();
    return 0;
}

// Frees the record through its unique_ptr and leaves that null, so a second call is harmless. The
// kind name plays no part.
int CStepDoc::SxfDeleteFeature(const char*, std::unique_ptr<SxfFeature>* record)
{
    if (record) record->reset();
    return 0;
}

// ---- Helpers ----

int CStepDoc::CopyNameLimited(const char* source, char* target, int n)
{
    // Returns the bytes copied without the terminator. A negative n means no limit, and the target
    // must then have room for the whole source.
    if (!source || !target) return 0;
    const int length = static_cast<int>(std::strlen(source));
    if (n < 0 || length < n) {
        std::memcpy(target, source, static_cast<std::size_t>(length) + 1);
        return length;
    }
    std::memset(target, 0, static_cast<std::size_t>(n));
    int pos = 0;
    while (source[pos]) {
        const bool lead = platform::cp932_is_lead(static_cast<unsigned char>(source[pos])) && source[pos + 1];
        if (lead) {
            // A double-byte character goes in whole or not at all, with one byte kept for the
            // terminator. With n = 4, two single bytes followed by a double-byte character stop at
            // pos 2, as 2 + 2 >= 4, and 2 is returned.
            if (pos + 2 >= n) break;
            target[pos] = source[pos];
            target[pos + 1] = source[pos + 1];
            pos += 2;
        } else {
            if (pos + 1 >= n) break;
            target[pos] = source[pos];
            ++pos;
        }
    }
    if (n > 0) target[pos < n ? pos : n - 1] = 0;
    return pos;
}

// Compares each axis by itself, not the distance. With the default tolerance of 1e-5 the limit is
// 1.05e-5, so points 1e-5 apart on both axes are the same.
int CStepDoc::IsSamePoint(double x1, double y1, double x2, double y2) const
{
    const double tol = 1.05 * m_dWriteTolerance[0];
    return std::fabs(x1 - x2) < tol && std::fabs(y1 - y2) < tol ? 1 : 0;
}

// The difference is taken plainly, with no wrap at a full turn, so both angles must already lie in
// the same range.
int CStepDoc::IsSameAngle(double a, double b) const { return std::fabs(a - b) < 1.05 * m_dWriteTolerance[1] ? 1 : 0; }

int CStepDoc::IsSameAngleEngine(double a, double b) { return std::fabs(a - b) < engineSettings.m_dAngleTolerance ? 1 : 0; }

int CStepDoc::ReserveTargetCells(int n)
{
    CTovwinDoc* doc = m_pTargetDoc;
    if (!doc || n < 0) return 0;
    const long long used = doc->m_nUsedCells;
    const long long capacity = doc->Capacity();
    // Keeps 1000 cells spare beyond the request. With capacity 10000, 9500 used and n = 100, 10600
    // is too many; growth is the larger of 5000 and 5100, so 15100 cells are asked for.
    if (used + n + 1000 < capacity) return 1;
    const long long grow = capacity / 2 > n + 5000 ? capacity / 2 : n + 5000;
    const long long wanted = capacity + grow;
    // The sums are made in long long so that a size beyond the int range is refused here and does
    // not wrap in the cast.
    if (wanted > 0x7FFFFFFF) return 0;
    return doc->ReserveCells(static_cast<int>(wanted)) ? 1 : 0;
}

// Counts the characters of the first line and the gaps that follow them; the last character has no
// gap. Two single-byte characters and then a double-byte one give singles 2, doubles 1, single
// gaps 2 and double gaps 0. Null or empty text returns 0 with zero counts.
int CStepDoc::CountCharacterGaps(const char* text, int* singles, int* doubles, int* singleGaps, int* doubleGaps)
{
    int s = 0, d = 0;
    bool lastDouble = false;
    for (int i = 0; text && text[i] && text[i] != '\r' && text[i] != '\n';) {
        if (platform::cp932_is_lead(static_cast<unsigned char>(text[i])) && text[i + 1]) {
            ++d;
            lastDouble = true;
            i += 2;
        } else {
            ++s;
            lastDouble = false;
            ++i;
        }
    }
    if (singles) *singles = s;
    if (doubles) *doubles = d;
    if (singleGaps) *singleGaps = s - (s + d > 0 && !lastDouble ? 1 : 0);
    if (doubleGaps) *doubleGaps = d - (s + d > 0 && lastDouble ? 1 : 0);
    return s + d > 0 ? 1 : 0;
}

// An entry already holding this path counts as a clash, so call this before the new entry is
// listed. Letter case is ignored in the comparison. The path buffer must hold 260 bytes, and it
// stays unchanged when the new path does not fit.
void CStepDoc::MakeUniqueFigurePath(char* path, const SxfFigureEntry* list, int count)
{
    if (!path || !list) return;
    const std::string original(path);
    std::size_t sep = original.find_last_of("\\/");
    const std::size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
    std::size_t dot = original.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart) dot = original.size();
    const std::string folder = original.substr(0, nameStart);
    const std::string stem = original.substr(nameStart, dot - nameStart);
    const std::string ext = original.substr(dot);
    auto taken = [&](const std::string& p) {
        for (int i = 0; i < count; ++i)
            if (platform::equal_cp932_nocase(p, list[i].path)) return true;
        return false;
    };
    std::string candidate = original;
    // Each try starts from the original stem, so plan.sfc becomes plan(0).sfc and then
    // plan(1).sfc, with no suffixes piling up.
    for (int n = 0; taken(candidate) && n < 100000; ++n) candidate = folder + stem + "(" + std::to_string(n) + ")" + ext;
    if (candidate.size() < 260) std::memcpy(path, candidate.c_str(), candidate.size() + 1);
}

int CStepDoc::MakeUniqueFigureNames(SxfFigureEntry* list, int count)
{
    if (!list) return 0;
    int renamed = 0;
    for (int i = 0; i < count; ++i) {
        // Entries of other kinds keep their names but still count as clashes below. Of two kind 1
        // entries named A, the earlier becomes A(0) and the later keeps A.
        if (list[i].kind != 1) continue;
        bool changed = false;
        for (int n = 0;; ++n) {
            bool clash = false;
            for (int k = 0; k < count && !clash; ++k) clash = k != i && std::strcmp(list[k].name, list[i].name) == 0;
            if (!clash) break;
            char buffer[300];
            // The suffix goes onto the current name, so if A(0) is taken too the next try is
            // A(0)(1). The separate buffer is needed because snprintf must not read and write the
            // same array.
            std::snprintf(buffer, sizeof buffer, "%s(%d)", list[i].name, n);
            CopyNameLimited(buffer, list[i].name, 257);
            changed = true;
            if (n > 100000) break;
        }
        if (changed) ++renamed;
    }
    return renamed;
}

SxfFigureEntry* CStepDoc::AddFigure(int step)
{
    // Growing may move the entries, so a pointer returned earlier must not be kept across calls.
    // With a step of 100 the first call reserves 100, and the call that finds 96 entries reserves
    // 200.
    if (m_nFigureCapacity - static_cast<int>(m_Figures.size()) < 5) {
        try {
            m_Figures.reserve(static_cast<std::size_t>(m_nFigureCapacity + step));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        // Raised after the reserve has succeeded, so a failed call leaves the count and the
        // tracked capacity as they were.
        m_nFigureCapacity += step;
    }
    m_Figures.emplace_back();
    return &m_Figures.back();
}
