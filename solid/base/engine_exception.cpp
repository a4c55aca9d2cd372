// What the solid engine throws; see engine_exception.h.
#include "solid/base/engine_exception.h"

#include <cstring>

#include "platform/text/cp932.h"
#include "solid/base/engine_messages.h"
#include "solid/base/solid_string.h"

namespace {

// Copies text into an 80-byte field: at most 79 bytes, never half of a
// double-byte character, always terminated.
void copy_limited(char (&field)[CExcept::kTextSize], const char* text) {
    // n ends on a character boundary, so the bytes before it can be copied as they are. A null
    // text leaves it at 0 and the field becomes all zeros.
    std::size_t n = 0;
    if (text) {
        while (text[n] != 0) {
            // A lead byte directly before the terminator counts as a single byte, so the step
            // cannot jump over the zero.
            const bool pair =
                platform::cp932_is_lead(static_cast<unsigned char>(text[n])) && text[n + 1] != 0;
            const std::size_t step = pair ? 2 : 1;
            // With 78 bytes taken a single byte still fits, but a pair would make 80 and leave no
            // room for the terminator.
            if (n + step > CExcept::kTextSize - 1) break;
            n += step;
        }
        std::memcpy(field, text, n);
    }
    // n is at most 79, so at least one zero is written.
    std::memset(field + n, 0, CExcept::kTextSize - n);
}

}  // namespace

CExcept::CExcept() : line(0) {
    std::memset(message, 0, sizeof message);
    std::memset(file, 0, sizeof file);
}

CExcept::CExcept(const char* message_text, const char* file_text, int line_number) : line(line_number) {
    copy_limited(message, message_text);
    copy_limited(file, file_text);
}

CExcept::CExcept(const CExcept& other) : line(other.line) {
    std::memcpy(message, other.message, sizeof message);
    std::memcpy(file, other.file, sizeof file);
}

CExcept& CExcept::operator=(const CExcept& other) {
    if (this != &other) {
        std::memcpy(message, other.message, sizeof message);
        std::memcpy(file, other.file, sizeof file);
        line = other.line;
    }
    return *this;
}

CExcept::~CExcept() = default;

void RaiseExcept(const char* message, const char* file, int line) { throw CExcept(message, file, line); }

// Handlers match without converting constructors, so a handler for CString does not catch this.
void ThrowBadArgument() { throw static_cast<const char*>(SolidText::kBadArgument); }

void ThrowIndexOverflow() { throw CString(SolidText::kIndexOverflow); }

void ThrowNoMemory() { throw CString(SolidText::kNoMemory); }
