#include "main/files/format/slot_validation.h"

bool slot_validation_detail::fail(std::string* error, int slot, const std::string& what)
{
    if (error) *error = "slot " + std::to_string(slot) + ": " + what;
    return false;
}
