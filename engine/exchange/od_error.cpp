#include "engine/exchange/od_error.h"

std::string OdError::default_text(OdResult code)
{
    switch (code) {
    case eOk: return "No error";
    case eNotThatKindOfClass: return "Not that kind of class";
    case eInvalidInput: return "Invalid input";
    case eFileNotFound: return "File not found";
    case eCantOpenFile: return "Can't open file";
    case eFileWriteError: return "File write error";
    case eBadDxfFile: return "Bad DXF file";
    case eBadDwgFile: return "Bad DWG file";
    case eDuplicateRecordName: return "Duplicate record name";
    case eOutOfMemory: return "Out of memory";
    case eNotImplemented: return "Not implemented yet";
    case eNotRegistered: return "Not registered";
    case eAlreadyRegistered: return "Already registered";
    }
    return "Unknown error";
}
