// The name rules of the export: names of layers, blocks, line types and
// text styles made acceptable to the version written (CleanName), blanks
// removed on request, names made unique without regard to ASCII case, and
// the names of blocks that the overlay explode added.
#include <cctype>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/support/long_name_table.h"
#include "platform/text/cp932.h"
#include "platform/text/sjis_chars.h"
#include "platform/text/ascii_case.h"

namespace {

constexpr size_t kDwgNameMaxBytes = 256;

bool dwgnames_is_half_kana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

// Cut to n bytes, never inside a double-byte character.
void dwgnames_cut(std::string& s, size_t n)
{
    if (s.size() <= n) return;
    size_t i = 0;
    while (i < s.size()) {
        const size_t w = platform::cp932_is_lead(static_cast<unsigned char>(s[i])) ? 2 : 1;
        if (i + w > n) break;
        i += w;
    }
    s.resize(i);
}

void dwgnames_put_full(std::string& out, unsigned char c)
{
    const unsigned code = platform::sjis_fullwidth_of(c);
    if (code) {
        out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
    } else {
        out += static_cast<char>(c);
    }
}

// Names compare without regard to ASCII case, double-byte characters whole
// (部品ア and 部品ヂ, 83 41 and 83 61, are two names).
bool dwgnames_equal_nocase(const std::string& a, const std::string& b) { return platform::equal_cp932_nocase(a, b); }

// The key under which dwgnames_equal_nocase finds two names equal.
std::string dwgnames_upper(const std::string& name) { return platform::to_cp932_lower(name); }

// Each name that equals an earlier one (ASCII case ignored) becomes the
// name it had followed by the next counter value, until it is unique; a
// name equal to forced (when given) is numbered before the comparison.
// The earlier names are kept by their keys, so each name is looked up in
// constant time.
template <class Entry>
int dwgnames_unique(std::vector<Entry>& table, std::string Entry::*field, const char* forced,
                    std::vector<std::pair<std::string, std::string>>& renamed, const Entry* keepsForced = nullptr)
{
    int changed = 0;
    std::unordered_set<std::string> earlier;
    earlier.reserve(table.size());
    for (Entry& entry : table) {
        std::string& name = entry.*field;
        if (name.empty()) continue;
        const std::string base = name;
        int counter = 1;
        if (forced && &entry != keepsForced && dwgnames_equal_nocase(name, forced)) {
            name = base + std::to_string(counter++);
            changed = 1;
        }
        std::string key = dwgnames_upper(name);
        while (earlier.count(key)) {
            name = base + std::to_string(counter++);
            changed = 1;
            key = dwgnames_upper(name);
        }
        if (name != base) renamed.emplace_back(base, name);
        earlier.insert(std::move(key));
    }
    return changed;
}

}  // namespace

int CDwgWrite::CleanName(std::string& name) const
{
    const int v = Version();
    // R10 and R12 files of Japanese drawings are of code page ANSI_932, which
    // holds double-byte names.
    // An R10 DWG file has no code page other programs read: its names are
    // of one byte.
    const bool japanese = nLanguageCode != 1 && !(v == 0 && pDwgDoc && pDwgDoc->bDwg);
    std::string out;
    out.reserve(name.size() * 2 + 10);
    int flags = 0;
    for (size_t i = 0; i < name.size() && name[i];) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (platform::cp932_is_lead(c) && (i + 1 >= name.size() || name[i + 1] == '\0')) break;  // half a character
        if (platform::cp932_is_lead(c)) {
            if (v >= 2 || japanese) {
                out.append(name, i, 2);
            } else {
                out += "XX";
                flags |= 1;
            }
            i += 2;
            continue;
        }
        ++i;
        if (dwgnames_is_half_kana(c)) {
            if (v >= 4) out += static_cast<char>(c);
            else if (v >= 2 || japanese) dwgnames_put_full(out, c);
            else {
                out += '$';
                flags |= 2;
            }
        } else if (c == ' ') {
            out += v >= 4 ? ' ' : '_';
        } else if (c == '@') {
            out += v >= 4 ? '@' : '$';
        } else if (std::isalnum(c)) {
            out += static_cast<char>(v >= 4 ? c : platform::ascii_upper(c));
        } else if (c == '-' || c == '$' || c == '_') {
            out += static_cast<char>(c);
        } else if (v >= 4 && !std::strchr("<>/\\\":;?*|,=`", c)) {
            out += static_cast<char>(c);
        } else {
            out += '_';
            flags |= 4;
        }
    }
    dwgnames_cut(out, kDwgNameMaxBytes);
    name = out;
    return flags;
}

void CDwgWrite::NoteNameReplaced(const std::string& from, const std::string& to)
{
    if (from.empty() || from == to) return;
    if (!namesNote.empty()) namesNote += '\n';
    namesNote += from + " \x81\xa8 " + to;  // "→"
}

int CDwgWrite::RemoveBlanks(std::string& name)
{
    std::string out;
    int removed = 0;
    for (size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (platform::cp932_is_lead(c) && i + 1 < name.size()) {
            out.append(name, i, 2);
            i += 2;
        } else {
            if (c == ' ') removed = 1;
            else out += static_cast<char>(c);
            ++i;
        }
    }
    name = out;
    return removed;
}

int CDwgWrite::RemoveNameBlanks()
{
    int flags = 0;
    for (auto& e : pLayers) flags |= RemoveBlanks(e.dwgName) ? 1 : 0;
    for (auto& e : pBlockNames) flags |= RemoveBlanks(e.dwgName) ? 2 : 0;
    for (auto& e : pLineTypes) flags |= RemoveBlanks(e.workName) ? 4 : 0;
    for (auto& e : pTextStyles) flags |= RemoveBlanks(e.dwgName) ? 8 : 0;
    return flags;
}

int CDwgWrite::MakeNamesUnique()
{
    int flags = 0;
    int zeros = 0;
    std::vector<std::pair<std::string, std::string>> renamed;
    for (size_t i = 1; i < pLayers.size(); ++i) {
        if (pLayers[i].dwgName == "0") {
            pLayers[i].dwgName = "000-" + std::to_string(++zeros);
            renamed.emplace_back("0", pLayers[i].dwgName);
            flags |= 1;
        }
    }
    if (dwgnames_unique(pLayers, &DwgLayerEntry::dwgName, nullptr, renamed)) flags |= 1;
    if (dwgnames_unique(pBlockNames, &DwgBlockNameEntry::dwgName, nullptr, renamed)) flags |= 2;
    // Line types and text styles the export names itself (a line type of
    // the drawing named as a standard one, the styles of the fonts) are
    // numbered without a note.
    std::vector<std::pair<std::string, std::string>> own;
    if (dwgnames_unique(pLineTypes, &DwgLineTypeEntry::workName, nullptr, own)) flags |= 4;
    // A line type of figures drawn at a scale of their own goes out under
    // the name of the first line type of its name (WriteLineType writes
    // that one record).
    for (size_t k = 1; k < pLineTypes.size(); ++k) {
        DwgLineTypeEntry& e = pLineTypes[k];
        if (e.figureScale == 1 || e.engineName.empty()) continue;
        for (size_t j = 1; j < k; ++j)
            if (dwgnames_equal_nocase(pLineTypes[j].engineName, e.engineName)) {
                e.workName = pLineTypes[j].workName;
                break;
            }
    }
    // The document's style of the standard style's name (a drawing's
    // "Standard" the import kept) is written as the database's own.
    const DwgTextStyleEntry* standard = nullptr;
    for (const DwgTextStyleEntry& e : pTextStyles)
        if (e.fromEngineStyle && dwgnames_equal_nocase(e.dwgName, "STANDARD")) {
            standard = &e;
            break;
        }
    if (dwgnames_unique(pTextStyles, &DwgTextStyleEntry::dwgName, "STANDARD", own, standard)) flags |= 8;
    for (const auto& [from, to] : renamed) NoteNameReplaced(from, to);
    return flags;
}

int CDwgWrite::NameNewBlocks(int oldCount)
{
    CTovwinDoc& doc = *pDocument;
    const int n = doc.m_nBlocks;
    if (n <= oldCount) return 1;
    pBlockNames.resize(static_cast<size_t>(n));
    char buffer[1024];
    for (int i = oldCount; i < n; ++i) {
        DwgBlockNameEntry& e = pBlockNames[static_cast<size_t>(i)];
        const char* longName = doc.GetLongName(kLongNameBlock, doc.m_Blocks[i].header, buffer);
        e.longName = longName ? longName : std::string(doc.m_Blocks[i].Name());
        e.dwgName = std::to_string(i + 1);
        std::string candidate = nBlockName == 1 ? e.longName : e.dwgName;
        if (CleanName(candidate) == 0 && !candidate.empty()) e.dwgName = candidate;
        else if (nBlockName == 1) NoteNameReplaced(e.longName, e.dwgName);
    }
    return 1;
}

int CDwgWrite::ToFullWidthKana(const std::string& text, std::string* out)
{
    int count = 0;
    std::string result;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (platform::cp932_is_lead(c) && i + 1 < text.size()) {
            result.append(text, i, 2);
            i += 2;
            continue;
        }
        ++i;
        if (dwgnames_is_half_kana(c)) {
            ++count;
            dwgnames_put_full(result, c);
        } else {
            result += static_cast<char>(c);
        }
    }
    if (out) *out = result;
    return count;
}
