// Long names of packages, block references and definitions, and text fonts:
// a name of 32 bytes or more is stored in its record as a unique short name
// ("first 25 bytes~00000"), the pair kept in the document's tables.  In an
// archive the pairs travel as object properties named
// "TOVCAD_SYSTEM_LONG_NAME".
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/long_name_table.h"
#include "engine/records/property_set.h"
#include "platform/text/cp932.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr const char* kLongNameSet = "TOVCAD_SYSTEM_LONG_NAME";
// The field takes names of up to 31 bytes directly; from 32 bytes on a name goes through the
// tables.
constexpr int kNameField = 32;
constexpr uint8_t kPackageNamed = 0x04;  // byte 17 of a package

// The longest prefix of text within limit bytes that does not split a
// double-byte character.
std::string_view CutMbcs(std::string_view text, std::size_t limit)
{
    std::size_t n = 0;
    while (n < text.size()) {
        std::size_t step = platform::cp932_is_lead(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
        // The cut falls before a character that would cross the limit. With a limit of 25 and a
        // double-byte character at byte 24, 24 bytes are kept.
        if (n + step > limit) break;
        n += step;
    }
    return text.substr(0, n);
}

// The buffer needs room for kLongNameMaxBytes and the terminator.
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

// For kLongNameBlock the source is the stored name itself as zero-terminated text, while
// SetLongName takes the definition for that kind. The other kinds take the record's head cell
// here.
char* CTovwinDoc::GetLongName(int kind, const void* source, char* buffer)
{
    if (!source || !buffer) return nullptr;
    const LongNameTable* table = nullptr;
    std::string_view stored;
    const auto* rec = static_cast<const Cgyz*>(source);
    switch (kind) {
    case kLongNamePackage:
        // Without the named bit the package's field is not read as a name; the caller gets null
        // and an empty buffer.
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
    // The result is not tested on purpose of the fallback: when no pair is found, the buffer still
    // holds the stored name copied just before, which is right for names that fit the field.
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
    // The index must be tested before NameCells, which reads the record's type. A text whose third
    // cell lies past the used cells is refused, as its font name would be read from there.
    if (index < 0 || index >= m_nUsedCells || index + NameCells(Records() + index) > m_nUsedCells) return nullptr;
    return GetRecordLongName(Records() + index, buffer);
}

int CTovwinDoc::SetLongName(int kind, void* target, const char* name)
{
    uint8_t* field = target ? NameField(kind, target) : nullptr;
    if (!field || !name) return 0;
    // The index is told of the definition before its name field changes, and for short names as
    // well as long ones.
    if (kind == kLongNameBlock) m_BlockNameIndex.NoteDefinitionNamed(*this, target);
    // GetLongName and the purge ignore a package without this bit, so each path that writes the
    // field must also set it.
    auto markNamed = [&] {
        if (kind == kLongNamePackage) static_cast<uint8_t*>(target)[17] |= kPackageNamed;
    };
    const std::size_t length = std::strlen(name);
    if (length < static_cast<std::size_t>(kNameField)) {
        SetFixedText(field, kNameField, name);
        markNamed();
        return 1;
    }
    // The name is cut before the lookup, so that the search and the stored pair use the same form.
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
        // References and definitions both come here, which lets a reference find the short name
        // its definition already has.
        byShort = &m_BlockNamesByShort;
        byLong = &m_BlockNamesByLong;
    }
    char shortName[kLongNameBufferBytes];
    // A long name already in the table keeps its short name, so one long name does not gather
    // several pairs.
    if (FindShortName(*byLong, longName.c_str(), shortName)) {
        SetFixedText(field, kNameField, shortName);
        markNamed();
        return 1;
    }
    if (MakeShortName(*byShort, longName.c_str(), kNameField, shortName)) {
        // The pair goes into both tables at once; the purge later relies on finding the same short
        // names in each.
        InsertNamePair(*byShort, *byLong, {platform::CString(shortName), platform::CString(longName.c_str())});
        if (byShort == &m_BlockNamesByShort) m_BlockNameIndex.NoteLongNameAdded(*this, shortName);
        SetFixedText(field, kNameField, shortName);
        markNamed();
    }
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
        // Only plain packages can be named; another kind of package returns 0 and is left
        // unchanged.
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
    // Both block kinds feed the same two tables, as in SetLongName.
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
    // The place of the last hit is passed to the next search as a hint. A miss leaves the hint as
    // it was.
    int i = SearchNamePairs(byShort, shortName, false, m_nLongNameHint);
    if (i < 0) return 0;
    m_nLongNameHint = i;
    CopyOut(buffer, byShort[static_cast<std::size_t>(i)].longName.view());
    return 1;
}

int CTovwinDoc::FindShortName(const LongNameTable& byLong, const char* longName, char* buffer) const
{
    // The search by long name passes -1 in place of a hint and stores none, so this method can be
    // const.
    int i = SearchNamePairs(byLong, longName, true, -1);
    if (i < 0) return 0;
    CopyOut(buffer, byLong[static_cast<std::size_t>(i)].shortName.view());
    return 1;
}

// Builds a name that fits a field of limit bytes and is not yet in byShort, and returns 0 if there
// is none. It does not add the pair; SetLongName does that.
int CTovwinDoc::MakeShortName(const LongNameTable& byShort, const char* longName, int limit, char* buffer) const
{
    if (!longName || limit < 8) return 0;
    // The 7 bytes held back are the tilde, five digits and the terminator. A limit of 32 leaves 25
    // for the prefix, and a limit below 8 would leave none.
    const std::string prefix(CutMbcs(longName, static_cast<std::size_t>(limit - 7)));
    // The highest number has five digits, so the numbers keep one width and sort in numeric order.
    constexpr int kLast = 32766;
    char candidate[64];
    auto make = [&](int i) { std::snprintf(candidate, sizeof candidate, "%s~%05d", prefix.c_str(), i); };
    // The first free number.  The numbers taken of one prefix stand side by
    // side in the sorted table ("~00000", "~00001" ... sort as numbers), so
    // where they run without a gap from 0 the first free one is found by
    // halving; a table where other names stand between them is searched
    // one number after the other.
    make(0);
    // Finds where number 0 of this prefix stands, or would stand, in the table.
    const auto from = std::lower_bound(byShort.begin(), byShort.end(), candidate,
                                       [](const LongNamePair& pair, const char* key) {
                                           return CompareMbcs(pair.shortName.GetString(), key) < 0;
                                       });
    const int after = static_cast<int>(byShort.end() - from);
    // Limiting hi to the entries from here to the end keeps from[mid] inside the table.
    int lo = 0, hi = after < kLast + 1 ? after : kLast + 1;  // numbers 0 .. lo-1 are taken in a run
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        make(mid);
        // A match at offset mid means numbers 0 to mid are all taken. With ~00000, ~00001 and
        // ~00003 in the table, mid 1 matches and lo becomes 2; mid 2 finds ~00003, so hi becomes 2
        // and ~00002 is the free number.
        if (CompareMbcs(from[mid].shortName.GetString(), candidate) == 0) lo = mid + 1;
        else hi = mid;
    }
    if (lo <= kLast) {
        make(lo);
        // Halving is exact only for an unbroken run, so its result is looked up in the table
        // before it is used.
        if (SearchNamePairs(byShort, candidate, false, -1) < 0) {
            std::strcpy(buffer, candidate);
            return 1;
        }
    }
    // Reached when the number found by halving is taken after all, or when the run fills the whole
    // range.
    for (int i = 0; i <= kLast; ++i) {
        make(i);
        if (SearchNamePairs(byShort, candidate, false, -1) < 0) {
            std::strcpy(buffer, candidate);
            return 1;
        }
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
        // The length test comes first because name_of reads the name field. The set keeps a name
        // used by many records once.
        if (i + NameCells(cells + i) <= used && name_of(cells + i, name)) names.emplace(name);
        return true;
    });
}

void KeepOnly(LongNameTable& table, const std::set<std::string>& used)
{
    // Entries are matched by short name even in the tables ordered by long name, so both tables of
    // a family lose the same pairs.
    std::erase_if(table, [&used](const LongNamePair& pair) { return !used.count(std::string(pair.shortName.view())); });
}

}  // namespace

// Drops the pairs whose short name is not found in the records from first on or in the block
// definitions. A package or font name used only by records before first does not count as used.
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
    // When first lies past the used cells no records are walked, but the names inside the block
    // definitions still count.
    if (from < m_nUsedCells) {
        CollectNames(Records() + from, m_nUsedCells - from, packages, packageName);
        CollectNames(Records() + from, m_nUsedCells - from, fonts, fontName);
    }
    for (int b = 0; b < m_nBlocks; ++b) {
        const BlockDefinition& block = m_Blocks[b];
        // The smaller of the two counts bounds the walk, so it stays within the definition's
        // storage.
        int used = block.Used() < block.Capacity() ? block.Used() : block.Capacity();
        CollectNames(block.Records(), used, packages, packageName);
        CollectNames(block.Records(), used, fonts, fontName);
        // A block name is kept because a definition bears it; references to the block are not
        // looked at.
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
    // Each pair becomes one binary property: short name, zero, long name, two zeros. A short name
    // of 31 bytes and a long one of 40 give 74 bytes. One table of each family is enough, as the
    // other holds the same pairs.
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
            // A pair whose value cannot be set is passed over, and the rest are still written.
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
    // The pointer is taken after compaction. The loop only marks records as deleted, so found
    // positions stay valid until the compaction at the end.
    Cgyz* a = m_Records.data();
    if (!a) return 0;
    CPropertySet set;
    int i = 0;
    while (i < m_nUsedCells) {
        int found = FindObjPropertyByName(kLongNameSet, i);
        if (found < 0) break;
        Cgyz* rec = a + found;
        if (ReadObjProperty(found, set) && set.m_byKind == kPropertyBinary && set.ValueBuffer()) {
            const char* bytes = reinterpret_cast<const char*>(set.ValueBuffer());
            std::string_view value(bytes, static_cast<std::size_t>(set.m_nLength));
            // The first zero ends the short name. The long name runs to the next zero, which
            // leaves out the closing zeros.
            std::size_t zero = value.find('\0');
            std::string shortName(value.substr(0, zero));
            std::string longName;
            if (zero != std::string_view::npos) {
                std::string_view rest = value.substr(zero + 1);
                longName = std::string(rest.substr(0, rest.find('\0')));
            }
            // Stays 0 for an unknown type word, so no pair is added, yet the property record is
            // still deleted below.
            int kind = 0;
            if (set.m_strType == "PACKAGE")
                kind = kLongNamePackage;
            else if (set.m_strType == "BLOCK")
                kind = kLongNameBlockRef;
            else if (set.m_strType == "FONT")
                kind = kLongNameFont;
            if (kind) AddLongNamePair(kind, shortName.c_str(), longName.c_str());
            SetCellU8(rec, kCellType, kPrimDeleted);
        }
        // The search goes on behind the record just found, whether or not it could be read as a
        // pair.
        i = found + PrimCellCount(rec);
    }
    set.Clear();
    CompactRecords();
    return 0;
}
