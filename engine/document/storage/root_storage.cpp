// The document's root storage (the compound file it was opened from or is
// saved into), its summary information, and loading from a memory image.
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

int CTovwinDoc::LoadFromMemory(const uint8_t* data, int size)
{
    if (data == nullptr || size <= 0) return 0;
    const int before = m_nLastError;
    m_nLastError = 0;
    int result = 0;
    try {
        auto ar = ArchiveStream::ForReading(data, static_cast<std::size_t>(size));
        // The document's own serialisation: the Contents of a Gyz file.
        result = Serialize(*ar) ? 1 : 0;
    } catch (const std::exception& e) {
        ReportSaveLoadException(nullptr, &e, 0, 0);
        result = 0;
    }
    if (!result && m_nLastError == 0) m_nLastError = kErrOpenFailed;
    if (result) m_nLastError = before;
    return result;
}

int CTovwinDoc::WriteSxfFile(const char* path)
{
    // The SXF writer the save dispatch uses, in its SFC form.
    const DrawingFormat* sxf = drawing_formats().Find(DrawingFileKind::Sxf);
    if (!sxf || !sxf->save) {
        m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    return sxf->save(*this, path, DrawingFileRequest{DrawingFileKind::Sxf, ".SFC"});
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
