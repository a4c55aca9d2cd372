// The Gyx file: the plain archive, written with the end flag clear and no
// embedded-object list.  A save goes through a temporary file put in place
// only when complete, so a failed save leaves the old file as it was.
#include "engine/formats/archive/gyz_files.h"

#include <new>

#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/formats/archive/gyz_archive.h"

int OpenGyxFile(CTovwinDoc& doc, const char* path)
{
    std::unique_ptr<ArchiveStream> ar;
    try {
        ar = ArchiveStream::OpenFile(path != nullptr ? path : "");
    } catch (const std::exception&) {
        doc.m_nLastError = kErrOpenCannotOpen;
        return 0;
    }
    try {
        if (SerializeGyzArchive(doc, *ar, 0)) return 1;
    } catch (const std::exception&) {
    }
    doc.m_nLastError = kErrOpenFailed;
    return 0;
}

int SaveGyxFile(CTovwinDoc& doc, const char* path)
{
    std::unique_ptr<ArchiveStream> ar;
    try {
        ar = ArchiveStream::CreateFile(path != nullptr ? path : "");
    } catch (const std::exception&) {
        doc.m_nLastError = kErrSaveCannotCreate;
        return 0;
    }
    try {
        const GyzArchiveTargetScope target(path);
        SerializeGyzArchive(doc, *ar, 0);
        ar->Commit();
    } catch (const std::exception& e) {
        // The stream removes its temporary file; the old file stays.
        doc.ReportSaveLoadException(path, &e, 1, 0);
        return 0;
    }
    return 1;
}
