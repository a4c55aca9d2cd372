// The document's root storage (the compound file it was opened from or is
// saved into), its summary information, and the SXF copy it writes.
#include <cstring>
#include <new>

#include "engine/records/engine_neighbours.h"
#include "engine/document/open_save/drawing_formats.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/support/codecs/summary_information.h"
#include "platform/storage/compound_file.h"

namespace {

constexpr int kStorageCreate = 0x1000;  // open mode: replace what exists

}  // namespace

int CTovwinDoc::CreateTempStorage(int commitOld)
{
    if (!m_bCompoundFile || m_bEmbedded) return 1;
    std::unique_ptr<platform::CompoundFile> storage;
    try {
        storage = platform::CompoundFile::create("");
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (m_pRootStorage) {
        if (commitOld && !m_pRootStorage->commit()) return 0;  // the old one is kept
        m_pRootStorage.reset();
    }
    m_pRootStorage = std::move(storage);
    return 1;
}

int CTovwinDoc::WriteSummaryInformation(platform::CompoundFile* storage, int openMode,
                                        const SummaryInformation& values)
{
    if (storage == nullptr) return 0;
    if (!(openMode & kStorageCreate) && storage->has_stream(kSummaryInformationStream)) return 0;
    try {
        storage->set_stream(kSummaryInformationStream, EncodeSummaryInformation(values));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

int CTovwinDoc::WriteSxfFile(const char* path)
{
    // The SXF writer the save dispatch uses, in its SFC form.
    const DrawingFormat* sxf = drawing_formats().Find(drawing_file_kinds::kSxf.name);
    if (!sxf || !sxf->save) {
        m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    return sxf->save(*this, path, DrawingFileRequest{sxf, ".SFC"});
}

int CTovwinDoc::FreeArchiveHeader()
{
    m_Header.Free();
    return 1;
}

bool CTovwinDoc::IsArchiveHeaderValid() const
{
    return m_Header.size() >= 3 && std::memcmp(m_Header.data(), "TOV", 3) == 0;
}
