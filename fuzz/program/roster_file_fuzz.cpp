// Roster files of any bytes: a lookup finds a student or not and gives
// fields without control characters; file-name parts made of any text stay
// one name part.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/classroom/users/attendance_log.h"
#include "main/classroom/users/classroom_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    RosterEntry e;
    const long number = size > 0 ? data[0] : 0;
    if (roster_find(bytes, number, e) == 1) {
        for (const std::string* f : {&e.name, &e.school, &e.course, &e.klass})
            for (unsigned char c : *f) FUZZ_CHECK(c >= 0x20 && c != 0x7F);
    }
    const std::string part = classroom_file_name_part(bytes.substr(0, 300));
    FUZZ_CHECK(!part.empty() && part.find('/') == std::string::npos && part.find("..") == std::string::npos &&
               part[0] != '.');
    const std::string name = attendance_log_name(number, bytes.substr(0, 300));
    FUZZ_CHECK(name.find('/') == std::string::npos);
    return 0;
}
