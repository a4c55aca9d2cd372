// What a listing tells of a drawing file without opening it: the comment
// of its header and whether it carries embedded settings (a single-byte
// text beginning with "&" or "<": the first text among the 256 slots
// before its last slot decides; a drawing whose last slot index is below
// 400 is never marked).  Gyw and Gyp files are read at fixed offsets, a
// few hundred bytes; the caller supplies the reading, so that the program
// reads by seeking and a plug-in from the bytes it was given.
#pragma once

#include <cstddef>
#include <cstdint>

enum class DrawingNoteKind { Other, Gyw, Gyp };
// By the last four characters of the path (".GYW", ".GYP", any case).
DrawingNoteKind drawing_note_kind(const char* path);

// Reads n bytes at offset into out; false when fewer came.
using DrawingNoteReader = bool (*)(void* context, uint64_t offset, void* out, size_t n);

enum class DrawingNoteRead {
    kRead,           // comment and mark read
    kNoComment,      // the file is too short for its comment (mark 0)
    kMarkUnknown,    // the comment was read, the slots the mark needs were not
};

struct DrawingFileNote {
    char comment[80] = {};  // zero-terminated, at most 79 bytes
    bool marked = false;
};

// `last_slot` is the slot count less one, as the listing computed it from
// the file's size.  Other files give an empty comment and no mark.
DrawingNoteRead read_drawing_file_note(DrawingNoteKind kind, long last_slot, DrawingNoteReader read,
                                       void* context, DrawingFileNote& note);

// The bytes from the start of a file that hold everything the note reads
// (a reader over a buffer of this many leading bytes is enough).
size_t drawing_note_extent(DrawingNoteKind kind, long last_slot);
