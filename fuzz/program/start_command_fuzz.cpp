// "START_COMMAND.TXT" of the system folder is a text users edit: its first
// line becomes the keys of the type-ahead buffer, and the typed-key
// processor takes them as if typed (command codes, letter commands, typed
// points, values and expressions).  Any bytes must be taken without a
// crash, and the buffer and the typed text stay within their sizes.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/host/input/type_ahead.h"
#include "main/host/input/typed_commands.h"
#include "main/host/state/host_test_support.h"
#include "platform/gfx/clipboard.h"

namespace {

// Answers message boxes as the recording backend does, keeping nothing.
class Answers : public platform::RecordingMessageBox {
public:
    int show(const std::string& text, const std::string& caption, unsigned flags) override
    {
        const int answer = RecordingMessageBox::show(text, caption, flags);
        shown.clear();
        return answer;
    }
};

// A host started once on an install in the private temporary folder (which
// goes at exit) and never shut down: its state stays reachable to the end.
bool start_host()
{
    const std::string program = platform::private_temp_folder() + "install/";
    platform::test::make_dir(program);
    platform::test::make_dir(program + "STD_SYS/");
    platform::test::make_dir(program + "user/");
    for (const char* name : {"CHKBOX4.BMP", "RBUTTON.BMP", "IPS16.BMP"})
        platform::test::write_text(program + "STD_SYS/" + name, host_test::bmp_bytes(16, 16));
    host_set_program_folder(program);
    host_set_user_settings_folder(program + "user/");
    static Answers messages;
    platform::set_message_box_backend(&messages);
    platform::clipboard_use_in_process(true);
    return host_create_state() == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) return 0;
    static const bool started = start_host();
    FUZZ_CHECK(started);
    Xval* x = host_xval();
    const std::string path = fuzz::scratch_file("START_COMMAND.TXT", data, size);
    host_clear_typeahead();
    host_clear_typed_text();
    x->command_pending = 0;
    host_queue_command_file(path.c_str());
    FUZZ_CHECK(host_typeahead_length() >= 0 && host_typeahead_length() <= HOST_TYPEAHEAD_SIZE);
    for (int n = 0; n < 1000 && host_typeahead_length() > 0; ++n) {
        host_process_typed_key();
        FUZZ_CHECK(host_typeahead_length() <= HOST_TYPEAHEAD_SIZE);
        FUZZ_CHECK(std::memchr(x->typed_text, '\0', sizeof x->typed_text) != nullptr);
    }
    return 0;
}
