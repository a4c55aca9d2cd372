// Writing a Gyz file in one pass: the archive goes from the document
// straight into the "Contents" stream of the compound file on disk, through
// the buffered file stream, with no copy of it held in memory; the other
// streams, the directory and the allocation tables follow it, and the
// compound file's head is written last.  The file is written beside its
// target and put in place only when complete.
#include <cerrno>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "engine/document/tovwin_doc.h"
#include "engine/formats/archive/archive_sections.h"
#include "engine/formats/archive/gyz_archive.h"
#include "engine/formats/archive/gyz_files.h"
#include "engine/support/codecs/archive_stream.h"
#include "platform/storage/compound_file_frame.h"

int GyzWriteCompoundFile(CTovwinDoc& doc, const char* path, const std::string& posix,
                         const std::map<std::string, std::string>& others)
{
    std::unique_ptr<ArchiveStream> ar;
    try {
        ar = ArchiveStream::CreateFile(posix);
    } catch (const ArchiveException& e) {
        // A target that cannot be made says why, as the commit of a whole
        // compound file does.
        const ArchiveException failure(StorageCauseOfSystemError(e.SystemError()), e.SystemError());
        doc.ReportSaveLoadException(path, &failure, 1, 0);
        return 0;
    } catch (const std::bad_alloc&) {
        doc.m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    try {
        ar->Seek(platform::kCompoundFirstStreamAt);
        {
            const GyzArchiveTargetScope target(path);
            SerializeGyzContents(doc, *ar);
        }
        ar->Flush();
        const uint64_t size = ar->GetPosition() - platform::kCompoundFirstStreamAt;
        platform::CompoundFileFrame frame;
        if (!platform::make_compound_file_frame(kGyzContentsStreamName, size, others, frame)) {
            // An archive past what the format holds, or a kept stream whose
            // name it cannot hold.
            if (size > 0xFFFFFFFFull - 512) throw ArchiveException(StorageCause::DiskFull, EFBIG);
            throw ArchiveException(StorageCause::Generic, EINVAL);
        }
        ar->Write(frame.tail.data(), frame.tail.size());
        ar->Seek(0);
        ar->Write(frame.head.data(), frame.head.size());
        ar->Commit();
    } catch (const std::exception& e) {
        // The stream's temporary file goes with it; the target is as it was.
        doc.ReportSaveLoadException(path, &e, 1, 0);
        return 0;
    }
    return 1;
}
