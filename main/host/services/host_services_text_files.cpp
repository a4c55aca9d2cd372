// Text files on the 32 numbered handles of the host state (FILE_LIST), the
// input-line services that share their reading rules, and whole-file reads
// and writes.  Paths are stored paths (CP932, "\" separators).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "main/drawlib/store/zumen_record.h"
#include "main/base/basic_utils.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

// Callers of the functions that fill a buffer with a line must provide this many bytes, terminator
// included.
constexpr int kHostServicesTextFilesLineBuffer = 1024;  // a line read takes at most 1023 bytes

// All access to the table goes through this check, so a bad handle or a missing host state becomes
// null. The record stays owned by the host state. Its mode is 0 for free, 1 for reading and 2 for
// writing.
TextFile* record(int handle)
{
    Xval* x = host_xval();
    if (x == nullptr || handle < 0 || handle >= XVAL_FILE_HANDLES) return nullptr;
    return x->FILE_LIST[handle];
}

// A handle open for reading whose position lies before its size.
TextFile* readable(int handle)
{
    TextFile* f = record(handle);
    if (f == nullptr || f->mode != 1 || f->stream == nullptr) return nullptr;
    // An empty file fails this test at once, since position 0 is not below size 0. The same test
    // refuses a handle whose position could not be determined and is -1.
    if (f->position < 0 || f->position >= f->size) return nullptr;
    return f;
}

// A handle is open for either reading or writing, never both, so a reading handle gives null here.
TextFile* writable(int handle)
{
    TextFile* f = record(handle);
    return f != nullptr && f->mode == 2 && f->stream != nullptr ? f : nullptr;
}

int32_t stream_position(std::FILE* stream)
{
    const long p = std::ftell(stream);
    // The position is kept in 32 bits; beyond 2147483647 it stays at that limit.
    return p < 0 ? -1 : static_cast<int32_t>(std::min<long>(p, 0x7FFFFFFF));
}

std::string posix_of(const char* stored) { return platform::resolve_stored_path(stored); }

// The next line of a readable handle, cut at its first CR or LF; false at
// the end or for a handle that cannot be read.
bool read_line(int handle, std::string& line)
{
    TextFile* f = readable(handle);
    if (f == nullptr) return false;
    char buffer[kHostServicesTextFilesLineBuffer];
    // A line longer than 1023 bytes comes back in pieces, because fgets stops when the buffer is
    // full and the next call goes on from there.
    if (std::fgets(buffer, sizeof buffer, f->stream) == nullptr) return false;
    host_cut_at_line_end(buffer);
    // The stored position must follow each read, because readable() decides from it whether the
    // end has been reached.
    f->position = stream_position(f->stream);
    line = buffer;
    return true;
}

// Copies a text into a caller's buffer of a line's size at most.
void copy_line(char* buffer, const char* text)
{
    size_t n = std::min(std::strlen(text), static_cast<size_t>(kHostServicesTextFilesLineBuffer - 1));
    // Never half a double-byte character.
    size_t i = 0;
    while (i < n) {
        const size_t step = host_sjis_byte_class(static_cast<unsigned char>(text[i])) == SJIS_LEAD ? 2 : 1;
        // With 1022 single bytes followed by a double-byte character, n is 1023 and the pair would
        // end at 1024, so the copy stops at 1022.
        if (i + step > n) break;
        i += step;
    }
    std::memcpy(buffer, text, i);
    buffer[i] = '\0';
}

// The input box at the text cursor, x pixels to the right of it, leaving
// `right_margin` pixels at the right edge of the view.
char* input_box(char* initial, int shift, int right_margin)
{
    Xval* x = host_xval();
    Xproc* t = host_xproc();
    // The edit box is a function the host supplies; without it there is no input and the caller
    // gets null.
    if (x == nullptr || t == nullptr || t->input_text_in_edit_box == nullptr) return nullptr;
    const int left = x->txm_char_width[0] * x->text_col + shift;
    const int top = x->txm_hdist[0] * x->text_row;
    const ZumenRecord* z = host_current_drawing();
    const int view_width = z != nullptr ? static_cast<int>(z->dv_width) : 0;
    // The box fills the rest of the line: in a view 640 wide, with left at 60 and a margin of 48,
    // it is 532 wide. Without a current drawing the view width counts as 0.
    return t->input_text_in_edit_box(initial, left, top, view_width - left - right_margin,
                                     x->txm_hdist[0]);
}

// Writes the bytes to a handle open for writing; 1 when all went out.
int write_out(int handle, const std::string& text)
{
    TextFile* f = writable(handle);
    if (f == nullptr) return 0;
    // An empty text counts as written: 0 bytes asked for and 0 written gives 1.
    return std::fwrite(text.data(), 1, text.size(), f->stream) == text.size() ? 1 : 0;
}

}  // namespace

int host_free_file_handle()
{
    for (int i = 0; i < XVAL_FILE_HANDLES; ++i) {
        const TextFile* f = record(i);
        // A record is free by its mode alone, so opening has to set the mode and closing has to
        // reset it.
        if (f != nullptr && f->mode == 0) return i;
    }
    return -1;
}

int host_open_text_file(const char* path, const char* mode, int handle)
{
    if (path == nullptr || path[0] == '\0') return -1;
    const TextFile* chosen = record(handle);
    // An unusable handle is not an error: one that is out of range or already open is replaced by
    // the lowest free one, so callers must go on with the returned number.
    if (chosen == nullptr || chosen->mode != 0) handle = host_free_file_handle();
    TextFile* f = record(handle);
    if (f == nullptr) return -1;
    auto starts = [&](const char* word, size_t n) {
        // Just the beginning of the mode is compared, so "for input as", "input" and "in" all
        // select reading.
        return mode != nullptr && std::strlen(mode) >= n && host_compare_nocase(
            std::string(mode, n).c_str(), word) == 0;
    };
    const std::string posix = posix_of(path);
    if (starts("for i", 5) || starts("in", 2)) {
        std::FILE* stream = std::fopen(posix.c_str(), "r");
        // The record is filled only after the file has opened, so a failure leaves the handle
        // free.
        if (stream == nullptr) return -1;
        platform::DirEntry info;
        const bool known = platform::file_info(posix, info);
        f->stream = stream;
        f->mode = 1;
        // The size is taken once, at opening, and marks the end for all later reads. If it cannot
        // be found out it is 0, and the handle counts as being at its end.
        f->size = known ? static_cast<int32_t>(std::min<std::uint64_t>(info.size, 0x7FFFFFFF)) : 0;
    } else if (starts("for o", 5) || starts("ou", 2)) {
        std::FILE* stream = std::fopen(posix.c_str(), "w");
        if (stream == nullptr) return -1;
        f->stream = stream;
        f->mode = 2;
        f->size = 0;
    } else {
        return handle;  // an unknown word opens nothing
    }
    f->position = 0;
    return handle;
}

int host_close_file(int handle)
{
    TextFile* f = record(handle);
    if (f == nullptr) return 0;
    // The stream is closed before the record is reset to its free state, since the reset discards
    // the only pointer to it. Closing a free handle just resets it again and gives 1.
    if (f->stream != nullptr) std::fclose(f->stream);
    *f = TextFile{};
    return 1;
}

// A handle that is closed, invalid or open for writing also counts as at its end, so a loop that
// reads until 1 terminates on it.
int host_file_at_end(int handle) { return readable(handle) != nullptr ? 0 : 1; }

// Takes ownership of old and frees it in every case, also when null is returned. The caller frees
// the new line.
char* host_read_line_alloc(char* old, int handle)
{
    host_string_free(old);
    std::string line;
    if (!read_line(handle, line)) return nullptr;
    return host_string_assign(nullptr, line.c_str(), nullptr, 0);
}

char* host_read_chars_alloc(char* old, int n, int handle)
{
    TextFile* f = readable(handle);
    if (f == nullptr) {
        host_string_free(old);
        return nullptr;
    }
    if (n < 0) n = 0;
    // The block has one zero byte more than n, so a read that returns fewer characters still ends
    // in a terminated text.
    char* block = host_alloc_buffer(old, n);
    if (block == nullptr) return nullptr;
    std::fread(block, 1, static_cast<size_t>(n), f->stream);
    f->position = stream_position(f->stream);
    return block;
}

char* host_read_chars_into(char* buffer, int n, int handle)
{
    if (buffer == nullptr) return nullptr;
    // The buffer is made empty first, so a handle that cannot be read gives an empty text, not the
    // former content.
    buffer[0] = '\0';
    TextFile* f = readable(handle);
    if (f == nullptr) return buffer;
    if (n < 0) n = 0;
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(n), f->stream);
    // The terminator goes behind the last character read, so the buffer needs n + 1 bytes.
    buffer[got] = '\0';
    f->position = stream_position(f->stream);
    return buffer;
}

int host_file_position(int handle)
{
    TextFile* f = record(handle);
    if (f == nullptr || f->mode != 1 || f->stream == nullptr) return -1;
    // The position is asked from the stream again and stored, so the call also refreshes what the
    // end test uses.
    f->position = stream_position(f->stream);
    return f->position;
}

int host_file_size(int handle)
{
    const TextFile* f = record(handle);
    // This is the size noted at opening. It exists only for reading; other handles give -1, which
    // keeps them apart from an empty file with size 0.
    return f != nullptr && f->mode == 1 ? f->size : -1;
}

int host_write_number_to_file(int handle, double value, const char* format)
{
    if (format != nullptr && std::strlen(format) >= 128) format = nullptr;
    return write_out(handle, host_format_double(format, value));
}

int host_write_string_to_file(int handle, const char* text, const char* format)
{
    if (text == nullptr) return 0;
    const size_t length = std::strlen(text);
    // The limits match those for drawing a text: 1024 bytes or more are refused, while an overlong
    // format is only dropped.
    if (length >= 1024) return 0;
    if (format != nullptr && std::strlen(format) + length >= 1020) format = nullptr;
    return write_out(handle, host_format_text(format, text));
}

// With no handle given the line is typed by the user, and old serves as the initial text. With a
// handle, old is simply freed and replaced.
char* host_input_line(char* old, int handle)
{
    if (handle != HOST_MISSING) return host_read_line_alloc(old, handle);
    char* typed = input_box(old, 0, 0);
    // The edit box may return the same block it was given. Freeing old in that case would leave
    // the caller with a dead pointer.
    if (typed != old) host_string_free(old);
    return typed;
}

char* host_input_with_prompt(char* old, const char* prompt, int handle)
{
    // Any handle from 0 up reads from the file and shows no prompt; a negative one asks the user.
    if (handle >= 0) return host_read_line_alloc(old, handle);
    Xproc* t = host_xproc();
    int shift = 0;
    // The message line returns how many pixels to move the input box to the right; without that
    // function the box stays at the cursor.
    if (t != nullptr && t->message_line_show != nullptr) shift = t->message_line_show(prompt);
    char* typed = input_box(old, shift, 48);
    // The prompt is cleared whether or not a text was typed, so it does not stay on the screen.
    if (t != nullptr && t->message_line_clear != nullptr) t->message_line_clear();
    if (typed != old) host_string_free(old);
    return typed;
}

char* host_input_line_into(char* buffer, const char* prompt, int handle)
{
    if (buffer == nullptr) return nullptr;
    // The content of the buffer becomes the initial text. A copy is needed because the next call
    // takes over its argument and may free it, which must not happen to the caller's buffer.
    char* old = host_string_assign(nullptr, buffer, nullptr, 0);
    char* typed = host_input_with_prompt(old, prompt, handle);
    // Without a result, the buffer ends up empty and does not keep its former text.
    copy_line(buffer, typed != nullptr ? typed : "");
    host_string_free(typed);
    return buffer;
}

int host_read_line_into(char* buffer, int handle)
{
    if (buffer == nullptr) return 0;
    char* typed = host_input_line(nullptr, handle);
    copy_line(buffer, typed != nullptr ? typed : "");
    host_string_free(typed);
    // The result is 1 even at the end of the file, where the buffer is empty just as for a blank
    // line; host_file_at_end, asked beforehand, tells the two apart.
    return 1;
}

int host_read_file_into(char* buffer, const char* path, int length)
{
    // The caller's length bounds the read: the buffer is never written
    // beyond it, however large the file is.
    if (buffer == nullptr || path == nullptr || length <= 0) return 0;
    std::FILE* f = std::fopen(posix_of(path).c_str(), "rb");
    if (f == nullptr) return 0;
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(length), f);
    std::fclose(f);
    // The count is the only measure of the content, since no terminator is added.
    return static_cast<int>(got);
}

char* host_load_file(char* old, const char* path, int length)
{
    // The old block is freed first, so it is gone even when the path is null or the file cannot be
    // read.
    host_string_free(old);
    if (path == nullptr || length <= 0) return nullptr;
    std::string bytes;
    // An empty file gives null just like a missing one, and the upper limit keeps the size within
    // the int that the allocation takes.
    if (!platform::read_file(posix_of(path), bytes) || bytes.empty() || bytes.size() >= 0x7FFFFFFF)
        return nullptr;
    char* block = host_alloc_buffer(nullptr, static_cast<int>(bytes.size()));
    if (block != nullptr) std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

int host_write_file(const char* buffer, const char* path, int n)
{
    // Nothing to write is refused before the file is opened, because opening it would already
    // empty an existing file.
    if (buffer == nullptr || path == nullptr || n <= 0) return 0;
    std::FILE* f = std::fopen(posix_of(path).c_str(), "wb");
    if (f == nullptr) return 0;
    const size_t put = std::fwrite(buffer, 1, static_cast<size_t>(n), f);
    // Closing flushes bytes still held in the stream's buffer, so a full disk may show up only
    // here. Success needs both the full count and a good close.
    const bool closed = std::fclose(f) == 0;
    return put == static_cast<size_t>(n) && closed ? 1 : 0;
}

int host_delete_file(const char* path)
{
    if (path == nullptr || path[0] == '\0') return 0;
    // Deleting a file that does not exist gives 0, like any other failure.
    return std::remove(posix_of(path).c_str()) == 0 ? 1 : 0;
}

// The result follows std::rename: 0 is success and anything else a failure, the reverse of
// host_delete_file. A null path gives -1.
int host_rename_file(const char* old_path, const char* new_path)
{
    if (old_path == nullptr || new_path == nullptr) return -1;
    return std::rename(posix_of(old_path).c_str(), platform::to_posix_path(new_path).c_str());
}
