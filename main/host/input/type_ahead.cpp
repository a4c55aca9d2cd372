/*
 * Keeps waiting keys as a first-in, first-out byte queue: writers add at g_length, and the reader
 * takes byte 0 and shifts the rest down. A command string is first converted to key bytes and then
 * replaces whatever waited, while the view's handlers add their keys behind it.
 */
#include "main/host/input/type_ahead.h"

#include <cstring>
#include <string>

#include "main/host/input/command_keys.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "main/host/input/input_source.h"
#include "platform/files/file_system.h"

namespace {

unsigned char g_buffer[HOST_TYPEAHEAD_SIZE];
int g_length = 0;

void type_ahead_notice_sound()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->play_notice_sound != nullptr) t->play_notice_sound();
}

}  // namespace

int host_typeahead_length() { return g_length; }
const unsigned char* host_typeahead_bytes() { return g_buffer; }
void host_clear_typeahead() { g_length = 0; }

int host_append_typeahead(const char* text, int mode)
{
    if (text == nullptr) return g_length;
    if (mode == 1) {
        Xval* x = host_xval();
        if (x != nullptr) x->typed_text[0] = '\0';
        g_length = 0;
    }
    int copied = 0;
    // Two limits apply, and what exceeds them is dropped without a sound: 300 characters into an
    // empty buffer leave 250, and three more then add only one.
    for (const char* p = text; *p != '\0' && copied < HOST_TYPEAHEAD_APPEND_LIMIT - 1 &&
                               g_length < HOST_TYPEAHEAD_APPEND_LIMIT;
         ++p, ++copied)
        g_buffer[g_length++] = static_cast<unsigned char>(*p);
    return g_length;
}

int host_queue_command(const char* command)
{
    if (command == nullptr) return g_length;
    char* keys = command_string_to_keys(nullptr, command);
    host_append_typeahead(keys, 1);
    host_string_free(keys);
    return g_length;
}

int host_queue_command_file(const char* posix_path)
{
    std::string bytes;
    if (posix_path == nullptr || !platform::read_file(posix_path, bytes)) return 0;
    const std::string line = bytes.substr(0, bytes.find_first_of("\r\n"));
    if (line.empty()) return 0;
    host_queue_command(line.c_str());
    return 1;
}

int host_pop_typeahead_key()
{
    // Pumping comes before the length test so that a key arriving in this very step is already
    // returned by this call.
    host_pump_message(1);
    if (g_length <= 0) return 0;
    const int key = g_buffer[0];
    std::memmove(g_buffer, g_buffer + 1, static_cast<size_t>(g_length - 1));
    --g_length;
    return key;
}

int host_view_append_key(int byte)
{
    if (g_length >= HOST_TYPEAHEAD_SIZE) {
        type_ahead_notice_sound();
        return 0;
    }
    g_buffer[g_length++] = static_cast<unsigned char>(byte);
    return 1;
}

int host_view_append_key_pair(int prefix, int code)
{
    if (g_length >= HOST_TYPEAHEAD_SIZE) {
        type_ahead_notice_sound();
        return 0;
    }
    // With 255 bytes held, the pair is refused whole and silently, because a prefix stored without
    // its code would make the next key read as the code.
    if (g_length >= HOST_TYPEAHEAD_SIZE - 1) return 0;
    g_buffer[g_length++] = static_cast<unsigned char>(prefix);
    g_buffer[g_length++] = static_cast<unsigned char>(code);
    return 1;
}
