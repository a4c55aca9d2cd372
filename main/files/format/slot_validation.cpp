#include "main/files/format/slot_validation.h"

#include "main/files/format/file_errors.h"

bool slot_validation_detail::fail(std::string* error, int slot, const std::string& what)
{
    if (error)
        *error = file_message(("図面ファイルが壊れています（スロット " + std::to_string(slot) + ": " +
                               what + "）。")
                                  .c_str());
    return false;
}
