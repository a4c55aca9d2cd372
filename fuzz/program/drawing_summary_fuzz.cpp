// The summary of a drawing file reads a few words at offsets computed from
// the file's size and contents: any bytes, under either drawing
// extension, must never make it read outside its buffers.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/fileops/browser/drawing_summary.h"
#include "platform/files/win_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) return 0;
    for (const char* name : {"summary.gyw", "summary.GYP"}) {
        const std::string posix = fuzz::scratch_file(name, data, size);
        const std::string stored = platform::to_stored_path(posix);
        std::string folder = stored.substr(0, stored.size() - std::string(name).size());
        char comment[80];
        long date = 0, count = 0;
        int mark = 0;
        FUZZ_CHECK(drawing_file_summary(folder.c_str(), name, comment, &date, &count, &mark) == 1);
        FUZZ_CHECK(mark == 0 || mark == 1);
        FUZZ_CHECK(std::char_traits<char>::length(comment) < 80);
        // The count the list would show for a file claiming many slots.
        drawing_file_read_comment_and_mark(comment, stored.c_str(), count + 1000, &mark);
    }
    return 0;
}
