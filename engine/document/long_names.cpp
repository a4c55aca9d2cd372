// Long names of packages, block references and definitions, and text fonts:
// a name of 32 bytes or more is stored in its record as a unique short name
// ("first 25 bytes~00000", past 99999 names of one prefix "first 20
// bytes~0000100000"), the pair kept in the document's tables.  In an
// archive the pairs travel as object properties named
// "TOVCAD_SYSTEM_LONG_NAME".
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/records/record_walk.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/long_name_table.h"
#include "engine/records/property_set.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr const char* kLongNameSet = "TOVCAD_SYSTEM_LONG_NAME";
constexpr int kNameField = 32;
constexpr uint8_t kPackageNamed = 0x04;  // byte 17 of a package

// The longest prefix of text within limit bytes that does not split a
// double-byte character.
std::string_view CutMbcs(std::string_view text, std::size_t limit)
{
    std::size_t n = 0;
    while (n < text.size()) {
        std::size_t step = platform::cp932_is_lead(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
        if (n + step > limit) break;
        n += step;
    }
    return text.substr(0, n);
}

void CopyOut(char* buffer, std::string_view text)
{
    text = CutMbcs(text, kLongNameMaxBytes);
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
}

// The name field of a target by kind, or null for an unknown kind.
uint8_t* NameField(int kind, void* target)
{
    auto* bytes = static_cast<uint8_t*>(target);
    switch (kind) {
    case kLongNamePackage:
    case kLongNameBlockRef:
        return bytes + 32;
    case kLongNameFont:
        return bytes + text_record::kFontName;
    case kLongNameBlock:
        return bytes + block_def::kName;
    default:
        return nullptr;
    }
}

}  // namespace

char* CTovwinDoc::GetLongName(int kind, const void* source, char* buffer)
{
    if (!source || !buffer) return nullptr;
    const LongNameTable* table = nullptr;
    std::string_view stored;
    const auto* rec = static_cast<const Cgyz*>(source);
    switch (kind) {
    case kLongNamePackage:
        if (!(CellU8(rec, 17) & kPackageNamed)) {
            buffer[0] = '\0';
            return nullptr;
        }
        stored = FixedText(CellBytes(rec) + 32, kNameField);
        table = &m_PackageNamesByShort;
        break;
    case kLongNameBlockRef:
        stored = FixedText(CellBytes(rec) + 32, kNameField);
        table = &m_BlockNamesByShort;
        break;
    case kLongNameFont:
        stored = FixedText(CellBytes(rec) + text_record::kFontName, kNameField);
        table = &m_FontNamesByShort;
        break;
    case kLongNameBlock:
        stored = static_cast<const char*>(source);
        table = &m_BlockNamesByShort;
        break;
    default:
        return nullptr;
    }
    std::string name(CutMbcs(stored, kLongNameMaxBytes));
    CopyOut(buffer, name);
    FindLongName(*table, name.c_str(), buffer);
    return buffer;
}

char* CTovwinDoc::GetRecordLongName(const Cgyz* rec, char* buffer)
{
    if (!rec || !buffer) return nullptr;
    switch (PrimType(rec)) {
    case kPrimText:
    case kPrimNumText:
        return GetLongName(kLongNameFont, rec, buffer);
    case kPrimBlock:
        return GetLongName(kLongNameBlockRef, rec, buffer);
    case kPrimPackage:
        return GetLongName(kLongNamePackage, rec, buffer);
    default:
        return nullptr;
    }
}

namespace {

// Cells a record's name field needs from its head: the font name of a text
// lies in its third cell.
int NameCells(const Cgyz* rec)
{
    const uint8_t type = PrimType(rec);
    return type == kPrimText || type == kPrimNumText ? 3 : 1;
}

}  // namespace

char* CTovwinDoc::GetRecordLongNameAt(int index, char* buffer)
{
    if (index < 0 || index >= m_nUsedCells || index + NameCells(Records() + index) > m_nUsedCells) return nullptr;
    return GetRecordLongName(Records() + index, buffer);
}

int CTovwinDoc::SetLongName(int kind, void* target, const char* name)
{
    uint8_t* field = target ? NameField(kind, target) : nullptr;
    if (!field || !name) return 0;
    if (kind == kLongNameBlock) m_BlockNameIndex.NoteDefinitionNamed(*this, target);
    auto markNamed = [&] {
        if (kind == kLongNamePackage) static_cast<uint8_t*>(target)[17] |= kPackageNamed;
    };
    const std::size_t length = std::strlen(name);
    if (length < static_cast<std::size_t>(kNameField)) {
        SetFixedText(field, kNameField, name);
        markNamed();
        return 1;
    }
    const std::string longName(CutMbcs(name, kLongNameMaxBytes));
    LongNameTable* byShort = nullptr;
    LongNameTable* byLong = nullptr;
    if (kind == kLongNamePackage) {
        byShort = &m_PackageNamesByShort;
        byLong = &m_PackageNamesByLong;
    } else if (kind == kLongNameFont) {
        byShort = &m_FontNamesByShort;
        byLong = &m_FontNamesByLong;
    } else {
        byShort = &m_BlockNamesByShort;
        byLong = &m_BlockNamesByLong;
    }
    char shortName[kLongNameBufferBytes];
    if (FindShortName(*byLong, longName.c_str(), shortName)) {
        SetFixedText(field, kNameField, shortName);
        markNamed();
        return 1;
    }
    // A long name never goes without its pair: with none free (which no
    // table the memory holds can bring about) the field keeps what it held
    // and the caller hears of it.
    if (!MakeShortName(*byShort, longName.c_str(), kNameField, shortName)) return 0;
    InsertNamePair(*byShort, *byLong, {platform::CString(shortName), platform::CString(longName.c_str())});
    if (byShort == &m_BlockNamesByShort) m_BlockNameIndex.NoteLongNameAdded(*this, shortName);
    SetFixedText(field, kNameField, shortName);
    markNamed();
    return 1;
}

int CTovwinDoc::SetRecordLongName(Cgyz* rec, const char* name)
{
    if (!rec) return 0;
    switch (PrimType(rec)) {
    case kPrimText:
    case kPrimNumText:
        return SetLongName(kLongNameFont, rec, name);
    case kPrimBlock:
        return SetLongName(kLongNameBlockRef, rec, name);
    case kPrimPackage:
        return CellU8(rec, package_record::kKind) == kPackagePlain ? SetLongName(kLongNamePackage, rec, name) : 0;
    default:
        return 0;
    }
}

int CTovwinDoc::SetRecordLongNameAt(int index, const char* name)
{
    if (index < 0 || index >= m_nUsedCells || index + NameCells(Records() + index) > m_nUsedCells) return 0;
    return SetRecordLongName(m_Records.data() + index, name);
}

int CTovwinDoc::AddLongNamePair(int kind, const char* shortName, const char* longName)
{
    if (!shortName || !longName) return 0;
    LongNamePair pair{platform::CString(shortName), platform::CString(longName)};
    switch (kind) {
    case kLongNamePackage:
        InsertNamePair(m_PackageNamesByShort, m_PackageNamesByLong, pair);
        return 1;
    case kLongNameBlockRef:
    case kLongNameBlock:
        InsertNamePair(m_BlockNamesByShort, m_BlockNamesByLong, pair);
        return 1;
    case kLongNameFont:
        InsertNamePair(m_FontNamesByShort, m_FontNamesByLong, pair);
        return 1;
    default:
        return 0;
    }
}

int CTovwinDoc::FindLongName(const LongNameTable& byShort, const char* shortName, char* buffer)
{
    int i = SearchNamePairs(byShort, shortName, false, m_nLongNameHint);
    if (i < 0) return 0;
    m_nLongNameHint = i;
    CopyOut(buffer, byShort[static_cast<std::size_t>(i)].longName.view());
    return 1;
}

int CTovwinDoc::FindShortName(const LongNameTable& byLong, const char* longName, char* buffer) const
{
    int i = SearchNamePairs(byLong, longName, true, -1);
    if (i < 0) return 0;
    CopyOut(buffer, byLong[static_cast<std::size_t>(i)].shortName.view());
    return 1;
}

namespace {

// The two forms of a short name: up to limit - 7 bytes of the long name,
// "~" and five digits for the numbers 0 to 99999 (the form of every short
// name before), then up to limit - 12 bytes, "~" and ten digits for the
// numbers from 100000 on.  The "~" stands 6 bytes from the end in one form
// and 11 in the other, so the forms never give the same name; no table the
// memory can hold has ten thousand million names of one prefix.
struct ShortNameForm {
    int digits;
    uint64_t first, last;
};
constexpr ShortNameForm kShortNameForms[] = {{5, 0, 99999}, {10, 100000, 9999999999ull}};

// The pairs of the table sorted by short name whose short name lies
// between two texts (both included).
std::pair<LongNameTable::const_iterator, LongNameTable::const_iterator> ShortNamesBetween(const LongNameTable& byShort,
                                                                                         const char* from, const char* to)
{
    const std::size_t first = byShort.PartitionPoint(
        [from](const LongNamePair& pair) { return CompareMbcs(pair.shortName.GetString(), from) < 0; });
    const std::size_t last = byShort.PartitionPoint(
        [to](const LongNamePair& pair) { return CompareMbcs(pair.shortName.GetString(), to) <= 0; });
    return {byShort.begin() + static_cast<std::ptrdiff_t>(first),
            byShort.begin() + static_cast<std::ptrdiff_t>(last < first ? first : last)};
}

uint64_t ShortNamesCount(const LongNameTable& byShort, const char* from, const char* to)
{
    const auto [first, last] = ShortNamesBetween(byShort, from, to);
    return static_cast<uint64_t>(last - first);
}

}  // namespace

int CTovwinDoc::MakeShortName(const LongNameTable& byShort, const char* longName, int limit, char* buffer) const
{
    if (!longName) return 0;
    char low[64], high[64];
    for (const ShortNameForm& form : kShortNameForms) {
        if (limit < form.digits + 3 || limit > 48) continue;
        const std::string prefix(CutMbcs(longName, static_cast<std::size_t>(limit - 2 - form.digits)));
        auto make = [&](char* text, uint64_t i) {
            std::snprintf(text, sizeof low, "%s~%0*llu", prefix.c_str(), form.digits, static_cast<unsigned long long>(i));
        };
        uint64_t lo = form.first, hi = form.last;
        make(low, lo);
        make(high, hi);
        const auto [from, to] = ShortNamesBetween(byShort, low, high);
        const auto taken = static_cast<uint64_t>(to - from);
        if (taken > hi - lo) continue;  // every number may be taken
        // Names of one form sort as their numbers: where the last of them
        // has the number of their count, every number after it is free, and
        // in a table of this rule's names they run from the first number
        // without a gap, so the next one is the first free number.
        if (taken > 0) make(high, lo + taken - 1);
        if (taken == 0 || CompareMbcs(to[-1].shortName.GetString(), high) == 0) {
            make(buffer, lo + taken);
            return 1;
        }
        // Else the first free number, by halving: a run of numbers that
        // holds fewer names than numbers has a free one, and of two halves
        // the first with fewer names is kept.  In a table of this rule's
        // names that is the first free number; whatever else a table holds
        // (names read from a file, twice the same) only makes a run look
        // fuller, and the number found is free all the same.
        while (lo < hi) {
            const uint64_t mid = lo + (hi - lo) / 2;
            make(high, mid);
            if (ShortNamesCount(byShort, low, high) <= mid - lo) {
                hi = mid;
            } else {
                lo = mid + 1;
                make(low, lo);
            }
        }
        make(buffer, lo);
        return 1;
    }
    return 0;
}

namespace {

// Names found by a walk over a record run that steps into packages (a name
// field beyond the run is not read).
template <class NameOf>
void CollectNames(const Cgyz* cells, int used, std::set<std::string>& names, NameOf name_of)
{
    if (!cells) return;
    PrimWalk(cells, 0, used, PrimStep::IntoAll, [&](int i) {
        std::string_view name;
        if (i + NameCells(cells + i) <= used && name_of(cells + i, name)) names.emplace(name);
        return true;
    });
}

void KeepOnly(LongNameTable& table, const std::set<std::string>& used)
{
    table.erase_if([&used](const LongNamePair& pair) { return !used.count(std::string(pair.shortName.view())); });
}

}  // namespace

int CTovwinDoc::PurgeUnusedLongNames(int first)
{
    auto packageName = [](const Cgyz* r, std::string_view& name) {
        if (PrimType(r) != kPrimPackage || !(CellU8(r, 17) & kPackageNamed)) return false;
        name = FixedText(CellBytes(r) + 32, kNameField);
        return true;
    };
    auto fontName = [](const Cgyz* r, std::string_view& name) {
        if (PrimType(r) != kPrimText && PrimType(r) != kPrimNumText) return false;
        name = FixedText(CellBytes(r) + text_record::kFontName, kNameField);
        return true;
    };
    const int from = first < 0 ? 0 : first;
    std::set<std::string> packages, blocks, fonts;
    if (from < m_nUsedCells) {
        CollectNames(Records() + from, m_nUsedCells - from, packages, packageName);
        CollectNames(Records() + from, m_nUsedCells - from, fonts, fontName);
    }
    for (int b = 0; b < m_nBlocks; ++b) {
        const BlockDefinition& block = m_Blocks[b];
        int used = block.Used() < block.Capacity() ? block.Used() : block.Capacity();
        CollectNames(block.Records(), used, packages, packageName);
        CollectNames(block.Records(), used, fonts, fontName);
        blocks.emplace(block.Name());
    }
    KeepOnly(m_PackageNamesByShort, packages);
    KeepOnly(m_PackageNamesByLong, packages);
    KeepOnly(m_BlockNamesByShort, blocks);
    KeepOnly(m_BlockNamesByLong, blocks);
    KeepOnly(m_FontNamesByShort, fonts);
    KeepOnly(m_FontNamesByLong, fonts);
    return 1;
}

int CTovwinDoc::SaveLongNameTables()
{
    auto save = [this](const LongNameTable& table, const char* word) {
        for (const LongNamePair& pair : table) {
            std::string value(pair.shortName.view());
            value += '\0';
            value += pair.longName.view();
            value.append(2, '\0');
            CPropertySet set;
            set.m_strName = kLongNameSet;
            set.m_strType = word;
            set.m_byKind = kPropertyBinary;
            if (!set.SetValueBuffer(value.data(), static_cast<int>(value.size()))) continue;
            AddObjPropertySet(set);
        }
    };
    save(m_PackageNamesByShort, "PACKAGE");
    save(m_BlockNamesByShort, "BLOCK");
    save(m_FontNamesByShort, "FONT");
    return 0;
}

int CTovwinDoc::LoadLongNameTables()
{
    CompactRecords();
    LoadLongNamePairs();
    return 0;
}

bool CTovwinDoc::LoadLongNamePairs()
{
    Cgyz* a = m_Records.data();
    if (!a) return false;
    CPropertySet set;
    bool taken = false;  // a pair's record marked deleted
    char name[33];
    // Each record of the long names' set (as FindObjPropertyByName finds
    // them: packages passed over, a record running past the used cells met).
    for (auto& r : WalkRecords(a, m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        if (r.type() != kPrimObjProperty || GetObjPropertyName(r.rec, name) != 1 ||
            !platform::equal_ascii_nocase(name, kLongNameSet))
            continue;
        Cgyz* rec = r.rec;
        if (ReadObjProperty(r.at, set) && set.m_byKind == kPropertyBinary && set.ValueBuffer()) {
            const char* bytes = reinterpret_cast<const char*>(set.ValueBuffer());
            std::string_view value(bytes, static_cast<std::size_t>(set.m_nLength));
            std::size_t zero = value.find('\0');
            std::string shortName(value.substr(0, zero));
            std::string longName;
            if (zero != std::string_view::npos) {
                std::string_view rest = value.substr(zero + 1);
                longName = std::string(rest.substr(0, rest.find('\0')));
            }
            int kind = 0;
            if (set.m_strType == "PACKAGE")
                kind = kLongNamePackage;
            else if (set.m_strType == "BLOCK")
                kind = kLongNameBlockRef;
            else if (set.m_strType == "FONT")
                kind = kLongNameFont;
            if (kind) AddLongNamePair(kind, shortName.c_str(), longName.c_str());
            SetCellU8(rec, kCellType, kPrimDeleted);
            taken = true;
        }
    }
    set.Clear();
    // Packed again only when a pair's record went.
    if (taken) CompactRecords();
    return taken;
}
