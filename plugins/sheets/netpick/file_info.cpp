/*
 * Reads the comment and the settings mark of a drawing from bytes in memory and words them as a
 * CP932 message. file_info_bytes tells the caller how much to load; read_drawing_file_info then
 * lets the note reader fetch from that buffer through info_read_at. Both use the same kind and
 * slot limit, so the amount loaded suits what is read.
 */
#include "plugins/sheets/netpick/file_info.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "main/files/format/codec/drawing_file_note.h"

namespace netpick {

namespace {

struct InfoBuffer {
    const uint8_t* data;
    size_t size;
};

bool info_read_at(void* context, uint64_t offset, void* out, size_t n)
{
    const auto* b = static_cast<const InfoBuffer*>(context);
    // Subtracting after the offset test keeps the sum offset + n, which could wrap around, out of
    // the check.
    if (offset > b->size || n > b->size - offset) return false;
    std::memcpy(out, b->data + offset, n);
    return true;
}

// Where long has 32 bits, a larger count is held at LONG_MAX instead of being narrowed to some
// other value.
long info_last_slot(int64_t last_slot) { return last_slot > LONG_MAX ? LONG_MAX : static_cast<long>(last_slot); }

}  // namespace

size_t file_info_bytes(const std::string& path, int64_t last_slot)
{
    return drawing_note_extent(drawing_note_kind(path.c_str()), info_last_slot(last_slot));
}

DrawingFileInfo read_drawing_file_info(const std::string& path, const uint8_t* data, size_t size, int64_t last_slot)
{
    DrawingFileInfo info;
    const DrawingNoteKind kind = drawing_note_kind(path.c_str());
    if (kind == DrawingNoteKind::Other) {
        info.controls = ControlTexts::Absent;
        return info;
    }
    if (size == 0 || data == nullptr) {
        // The literal is broken before "C" because a hexadecimal escape would take that letter as
        // a further digit.
        info.comment = "!!! \x83t\x83@\x83""C\x83\x8B\x82\xF0\x8AJ\x82\xAD\x82\xCC\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD !!!" /* !!! ファイルを開くのに失敗しました !!! */;
        return info;
    }
    InfoBuffer buffer{data, size};
    DrawingFileNote note;
    // In the first two cases controls keeps its initial Unknown, as the mark was not determined.
    switch (read_drawing_file_note(kind, info_last_slot(last_slot), &info_read_at, &buffer, note)) {
    case DrawingNoteRead::kNoComment:
        info.comment = "!!! \xBA\xD2\xDD\xC4\x8C\xC4\x82\xD1\x8Fo\x82\xB5\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD !!!" /* !!! ｺﾒﾝﾄ呼び出しに失敗しました !!! */;
        break;
    case DrawingNoteRead::kMarkUnknown:
        info.comment = note.comment;
        break;
    case DrawingNoteRead::kRead:
        info.comment = note.comment;
        info.controls = note.marked ? ControlTexts::Present : ControlTexts::Absent;
        break;
    }
    return info;
}

std::string file_info_message(int32_t date, const std::string& count, const std::string& comment,
                              ControlTexts controls)
{
    const char* state = controls == ControlTexts::Absent    ? "\x96\x84\x8D\x9E\x96\xB3" /* 埋込無 */
                        : controls == ControlTexts::Present ? "\x96\x84\x8D\x9E\x97L" /* 埋込有 */
                                                            : "\x96\x84\x8D\x9E\x97L\x96\xB3\x95s\x96\xBE" /* 埋込有無不明 */;
    char text[400];
    // The date is a number such as 20261205: 2026, 12 and 5 print as "2026.12/ 5". A long comment
    // is cut so that the whole message fits 399 bytes and the terminating zero.
    std::snprintf(text, sizeof text, "%4d.%2d/%2d  %s \x96{(%s) \xBA\xD2\xDD\xC4[ %s ]" /* %s  %s 本(%s) ｺﾒﾝﾄ[ %s ] */,
                  date / 10000, date / 100 % 100, date % 100, count.c_str(), state, comment.c_str());
    return text;
}

}  // namespace netpick
