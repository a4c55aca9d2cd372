// Error numbers of failed loads and saves.
#include <new>

#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/archive_stream.h"

namespace {

// n of the error number 0x10000 + n or 0x20000 + n.
int ErrorOfCause(StorageCause cause)
{
    switch (cause) {
    case StorageCause::FileNotFound: return 9;
    case StorageCause::PathNotFound: return 5;
    case StorageCause::TooManyOpenFiles: return 6;
    case StorageCause::AccessDenied: return 13;
    case StorageCause::OutOfMemory: return 2;
    case StorageCause::WriteProtected: return 16;
    case StorageCause::ShareViolation: return 7;
    case StorageCause::LockViolation: return 14;
    case StorageCause::AlreadyExists: return 15;
    case StorageCause::DiskFull: return 12;
    default: return 1;
    }
}

}  // namespace

void CTovwinDoc::ReportSaveLoadException(const char* /*path*/, const std::exception* error, int saving,
                                         int /*defaultMessage*/)
{
    int n = 1;
    if (const auto* storage = dynamic_cast<const ArchiveException*>(error))
        n = ErrorOfCause(storage->Cause());
    else if (!saving && dynamic_cast<const std::bad_alloc*>(error) != nullptr)
        n = 2;
    m_nLastError = (saving ? kSaveErrorBase : kLoadErrorBase) + n;
    // Nothing is deleted: a save writes a temporary file that is put in
    // place only when complete, and a failed one is removed by its writer,
    // so the drawing at the path is still the one that was there.
}
