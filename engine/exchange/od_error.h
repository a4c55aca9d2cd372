// The exchange kit's failures: every one is an OdError carrying a result
// code and a text (UTF-8).  Nothing else leaves the kit: running out of
// memory inside it becomes an OdError as well.
#pragma once

#include <stdexcept>
#include <string>

enum OdResult {
    eOk = 0,
    eNotThatKindOfClass = 5,
    eInvalidInput = 6,
    eFileNotFound = 77,
    eCantOpenFile = 78,
    eFileWriteError = 80,
    eBadDxfFile = 81,
    eBadDwgFile = 82,
    eDuplicateRecordName = 84,
    eOutOfMemory = 90,
    eNotImplemented = 100,
    eNotRegistered = 254,
    eAlreadyRegistered = 312,
};

class OdError : public std::runtime_error {
public:
    OdError(OdResult code, const std::string& text) : std::runtime_error(text), code_(code) {}
    explicit OdError(OdResult code) : OdError(code, default_text(code)) {}
    OdResult code() const { return code_; }
    static std::string default_text(OdResult code);

private:
    OdResult code_;
};
