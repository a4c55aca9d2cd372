#include "main/files/format/codec/drawing_file_note.h"

#include <cctype>
#include <cstring>

namespace {

struct DrawingNoteLayout {
    uint64_t header = 0;
    int word_bytes = 0;
    uint64_t comment = 0;
};

DrawingNoteLayout drawing_note_layout(DrawingNoteKind kind)
{
    if (kind == DrawingNoteKind::Gyw) return {4096, 4, 776};
    if (kind == DrawingNoteKind::Gyp) return {1024, 2, 388};
    return {};
}

uint32_t drawing_note_word(const unsigned char* p, int word_bytes)
{
    return word_bytes == 2 ? static_cast<uint32_t>(p[0] | p[1] << 8)
                           : static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

constexpr long kDrawingNoteMinimum = 400;  // last slot index below which nothing is marked
constexpr long kDrawingNoteWindow = 256;   // slots looked at before the last one

}  // namespace

DrawingNoteKind drawing_note_kind(const char* path)
{
    const size_t n = path != nullptr ? std::strlen(path) : 0;
    if (n < 4) return DrawingNoteKind::Other;
    char tail[5] = {};
    for (int i = 0; i < 4; ++i) tail[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(path[n - 4 + i])));
    if (std::strcmp(tail, ".GYW") == 0) return DrawingNoteKind::Gyw;
    if (std::strcmp(tail, ".GYP") == 0) return DrawingNoteKind::Gyp;
    return DrawingNoteKind::Other;
}

DrawingNoteRead read_drawing_file_note(DrawingNoteKind kind, long last_slot, DrawingNoteReader read,
                                       void* context, DrawingFileNote& note)
{
    note = DrawingFileNote{};
    const DrawingNoteLayout l = drawing_note_layout(kind);
    if (kind == DrawingNoteKind::Other || read == nullptr) return DrawingNoteRead::kRead;
    char bytes[80];
    if (!read(context, l.comment, bytes, sizeof bytes)) return DrawingNoteRead::kNoComment;
    std::memcpy(note.comment, bytes, 79);
    note.comment[79] = '\0';
    if (last_slot < kDrawingNoteMinimum) return DrawingNoteRead::kRead;
    const long first = last_slot - kDrawingNoteWindow;
    unsigned char types[kDrawingNoteWindow * 4];
    if (!read(context, l.header + static_cast<uint64_t>(l.word_bytes) * first, types,
              kDrawingNoteWindow * static_cast<size_t>(l.word_bytes)))
        return DrawingNoteRead::kMarkUnknown;
    for (long i = 0; i < kDrawingNoteWindow; ++i) {
        if (((drawing_note_word(types + i * l.word_bytes, l.word_bytes) >> 8) & 0xFF) != 5) continue;
        // The text's characters start in the second word array, two slots
        // after its head (the arrays hold last_slot + 1 words each).
        const uint64_t at = l.header + static_cast<uint64_t>(l.word_bytes) * (last_slot + 1 + first + i + 2);
        unsigned char chars[16 * 4];
        if (!read(context, at, chars, 16u * l.word_bytes)) return DrawingNoteRead::kMarkUnknown;
        note.marked = chars[0] == '&' || chars[0] == '<';
        break;  // only the first text decides
    }
    return DrawingNoteRead::kRead;
}

size_t drawing_note_extent(DrawingNoteKind kind, long last_slot)
{
    const DrawingNoteLayout l = drawing_note_layout(kind);
    if (kind == DrawingNoteKind::Other) return 0;
    size_t end = static_cast<size_t>(l.comment) + 80;
    if (last_slot >= kDrawingNoteMinimum) {
        const size_t words = static_cast<size_t>(last_slot + 1) + static_cast<size_t>(last_slot) + 2 + 16;
        const size_t slots_end = static_cast<size_t>(l.header) + words * static_cast<size_t>(l.word_bytes);
        if (slots_end > end) end = slots_end;
    }
    return end;
}
