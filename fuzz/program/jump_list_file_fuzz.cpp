// Jump-list files (.tvj) come from disk and from other users: reading any
// bytes, then registering, sorting and writing the list must never crash.
#include <cstdint>
#include <string>

#include "main/fileops/jumps/jump_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18)) return 0;
    static JumpList list;
    jump_list_from_text(list, std::string(reinterpret_cast<const char*>(data), size));
    list.current = list.count > 1 ? 1 : 0;
    jump_list_register(list, "C:\\fuzz\\\x95\x5C.gyw", 1, 0);
    jump_list_remove_duplicates(list);
    jump_list_sort(list, size % 3, (size & 4) != 0);
    JumpList again;
    jump_list_from_text(again, jump_list_to_text(list));
    return 0;
}
