// What the interface library throws; see tov_exception.h.
#include "solidlink/base/tov_exception.h"

CExceptTovToWing::CExceptTovToWing() : CExcept(), value(0) {}

CExceptTovToWing::CExceptTovToWing(const char* message, const char* file, int line, unsigned short v)
    : CExcept(message, file, line), value(v) {}

CExceptTovToWing::CExceptTovToWing(const CExceptTovToWing& other) : CExcept(other), value(other.value) {}

CExceptTovToWing& CExceptTovToWing::operator=(const CExceptTovToWing& other) {
    // The base holds message, file and line; without this call an assignment would change the
    // value alone.
    CExcept::operator=(other);
    value = other.value;
    return *this;
}

CExceptTovToWing::~CExceptTovToWing() = default;

// Throws the base class, so a handler for CExceptTovToWing does not catch these.
void RaiseTovExcept(const char* message, const char* file, int line) { throw CExcept(message, file, line); }
