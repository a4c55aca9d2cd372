// Plug-ins read their data files (layer tables, splice lists, memories)
// through the text-file services of the callback table, and write with
// formats of their own: any file read line by line, by characters or whole
// must never overrun the caller's buffer or split a double-byte character
// at the end of a line, and any format must write without a crash.
//
// Input: byte 0 and 1 pick the character counts, byte 2 the buffer length
// of the whole-file read; the text up to the first zero byte after byte 3
// is also the write format; the whole input is the file.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "platform/files/win_paths.h"

namespace {

// The text ends on a whole character.
bool whole_characters(const char* text)
{
    for (size_t i = 0; text[i] != '\0'; ++i)
        if (host_sjis_byte_class(static_cast<unsigned char>(text[i])) == SJIS_LEAD) {
            if (text[i + 1] == '\0') return false;
            ++i;
        }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 || size > (1u << 16)) return 0;
    static const bool state = [] {
        host_allocate_state();
        for (TextFile*& f : host_xval()->FILE_LIST)
            f = static_cast<TextFile*>(std::calloc(1, sizeof(TextFile)));
        return true;
    }();
    (void)state;
    const std::string path = platform::to_stored_path(fuzz::scratch_file("DATA.TXT", data, size));

    // Line by line into the caller's buffer of a line's size.
    int h = host_open_text_file(path.c_str(), "for input", 0);
    FUZZ_CHECK(h >= 0);
    FUZZ_CHECK(host_file_size(h) == static_cast<int>(size));
    char line[1024];
    for (int n = 0; n < 4096 && host_file_at_end(h) == 0; ++n) {
        std::memset(line, 'x', sizeof line);
        host_read_line_into(line, h);
        FUZZ_CHECK(std::memchr(line, '\0', sizeof line) != nullptr && whole_characters(line));
        const int at = host_file_position(h);
        FUZZ_CHECK(at >= 0 && at <= static_cast<int>(size));
    }
    host_close_file(h);

    // By characters, and by lines into host strings.
    h = host_open_text_file(path.c_str(), "INPUT", -1);
    FUZZ_CHECK(h >= 0);
    char chars[257];
    host_read_chars_into(chars, data[0], h);
    FUZZ_CHECK(std::strlen(chars) <= data[0]);
    char* block = host_read_chars_alloc(nullptr, data[1] * 4, h);
    host_string_free(block);
    char* text = nullptr;
    for (int n = 0; n < 4096; ++n) {
        text = host_read_line_alloc(text, h);
        if (text == nullptr) break;
    }
    host_close_file(h);

    // The whole file into a buffer of the caller's length.
    std::string buffer(static_cast<size_t>(data[2]) + 1, '\0');
    const int got = host_read_file_into(buffer.data(), path.c_str(), data[2]);
    FUZZ_CHECK(got >= 0 && got <= data[2]);
    char* whole = host_load_file(nullptr, path.c_str(), 1);
    host_string_free(whole);

    // Writing with the input's format.
    const std::string format(reinterpret_cast<const char*>(data + 3),
                             strnlen(reinterpret_cast<const char*>(data + 3), size - 3));
    const std::string out = platform::to_stored_path(platform::private_temp_folder() + "OUT.TXT");
    h = host_open_text_file(out.c_str(), "for output", 1);
    FUZZ_CHECK(h >= 0);
    host_write_number_to_file(h, 1234.5, format.c_str());
    host_write_string_to_file(h, "text", format.c_str());
    host_close_file(h);
    return 0;
}
