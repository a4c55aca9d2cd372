#include "setup/common/update_lists.h"

#include "platform/text/cp932.h"
#include "setup/common/protocol_texts.h"

namespace setupkit {

std::vector<std::string_view> UpdateLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        // The line as a 1000-byte buffer holds it, line feed included.
        if (end - at + (last ? 0 : 1) <= kUpdateLineLimit) lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::string Sha256Field(std::string_view text)
{
    if (text.size() != 64) return {};
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return {};
    }
    return out;
}

VersionFile ReadVersionFile(std::string_view text)
{
    VersionFile v;
    const std::vector<std::string_view> lines = UpdateLines(text);
    if (lines.empty()) return v;
    v.any_line = true;
    v.newest = LeadingInt(Trimmed(lines[0]));
    if (lines.size() > 1) v.second = LeadingInt(Trimmed(lines[1]));
    if (lines.size() > 2) v.sha256 = Sha256Field(Trimmed(lines[2]));
    return v;
}

std::vector<std::string> ReadSetList(std::string_view text)
{
    std::vector<std::string> names;
    for (std::string_view line : UpdateLines(text)) {
        if (names.size() >= kUpdateSetLimit) break;
        names.push_back(Trimmed(line));
    }
    return names;
}

UpdateFileEntry ReadFileListLine(std::string_view line)
{
    UpdateFileEntry e;
    std::string rest(line), field;
    SplitField(rest, e.name, {","});
    SplitField(rest, e.server_path, {","});
    SplitField(rest, field, {","});
    e.number = LeadingInt(field);
    SplitField(rest, field, {","});
    e.size = LeadingInt(field);
    SplitField(rest, field, {","});
    e.date = LeadingInt(field);
    SplitField(rest, field, {","});
    e.time = LeadingInt(field);
    SplitField(rest, field, {","});
    e.sha256 = Sha256Field(field);
    return e;
}

FileList ReadFileList(std::string_view text)
{
    FileList list;
    for (std::string_view line : UpdateLines(text)) {
        if (Trimmed(line).empty()) continue;  // a blank line names no file
        UpdateFileEntry e = ReadFileListLine(line);
        if (e.sha256.empty()) {
            ++list.refused;
            continue;
        }
        if (list.entries.size() < kUpdateFileLimit) list.entries.push_back(std::move(e));
    }
    return list;
}

std::string ReadComment(std::string_view text)
{
    const size_t end = text.find('\n');
    std::string first = Trimmed(text.substr(0, end));
    if (first.size() <= kUpdateCommentBytes) return first;
    // At most 255 bytes, never half a double-byte character.
    size_t keep = 0;
    while (keep < kUpdateCommentBytes) {
        const size_t step = platform::cp932_is_lead(static_cast<unsigned char>(first[keep])) ? 2 : 1;
        if (keep + step > kUpdateCommentBytes) break;
        keep += step;
    }
    first.resize(keep);
    return first;
}

}  // namespace setupkit
