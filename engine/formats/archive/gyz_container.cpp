// The Gyz file: a compound file whose stream "Contents" holds the archive
// (written with the end flag) and the embedded-object item list after it.
// Flat files, whose whole bytes are the Contents, open too.
//
// No object server runs here, so a Gyz written here holds no embedded
// objects (the item count 0); a file that holds some opens without them:
// their records are removed and the document remembers how many were left
// out, so that the caller can say so.
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "engine/formats/archive/gyz_files.h"

#include "engine/document/contents/gyz_file_header.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/formats/archive/archive_sections.h"
#include "engine/formats/archive/gyz_archive.h"
#include "platform/storage/compound_file.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"

namespace {

constexpr const char* kGyzContentsStream = kGyzContentsStreamName;
constexpr char kGyzSecureStream[] = "SecureContents";
constexpr uint64_t kGyzContentsLimit = 0x7FFFFFFFu;

// The item count of the list as the class library writes counts: 16 bits,
// 0xFFFF followed by 32 bits for larger ones.
uint32_t GyzReadItemCount(ArchiveStream& ar)
{
    if (ar.Remaining() < 2) return 0;  // a Contents without its list
    const uint16_t small = ar.ReadU16();
    if (small != 0xFFFF) return small;
    return ar.Remaining() >= 4 ? ar.ReadU32() : 0;
}

// Whether the archive just read recorded its end (written with the end
// flag), so that the stream stands after it.
bool GyzArchiveEndRecorded(const CTovwinDoc& doc)
{
    if (doc.m_Header.size() < sizeof(GyzFileHeader)) return false;
    GyzFileHeader h;
    std::memcpy(&h, doc.m_Header.data(), sizeof h);
    return h.endOffset > 0;
}

int GyzOpenError(int systemError)
{
    switch (systemError) {
    case ENOENT: return kLoadErrorBase + 9;
    case ENOMEM: return kLoadErrorBase + 2;
    case EACCES: return kLoadErrorBase + 13;
    default: return kErrOpenFailed;
    }
}

}  // namespace

int SerializeGyzContents(CTovwinDoc& doc, ArchiveStream& ar)
{
    if (ar.IsStoring()) {
        SerializeGyzArchive(doc, ar, 1);
        ar.WriteU16(0);  // no embedded objects
        return 1;
    }
    if (!SerializeGyzArchive(doc, ar, 1)) return 0;
    doc.m_nOleItemsLeftOut = 0;
    const uint32_t items = GyzReadItemCount(ar);
    // The archive ends where its header says, the empty item list after it:
    // bytes past them (a Contents padded by a deflate bomb, or damage) are
    // not read, and the caller is told the file was more than its drawing.
    if (items == 0 && ar.Remaining() > 0 && GyzArchiveEndRecorded(doc)) doc.m_nOpenNotice |= kOpenNoticeDamaged;
    if (items != 0) {
        // The items cannot be read here: the document opens without them.
        doc.DeleteOleRecords();
        doc.DeleteOleItems();
        doc.SetModifiedFlag(0);
        doc.m_nOleItemsLeftOut = static_cast<int>(items > 0x7FFFFFFF ? 0x7FFFFFFF : items);
    }
    return 1;
}

bool GyzContentsBytes(CTovwinDoc& doc, std::vector<uint8_t>& out)
{
    try {
        auto ar = ArchiveStream::ForWriting();
        SerializeGyzContents(doc, *ar);
        ar->Flush();
        out = ar->TakeMemoryBytes();
        return true;
    } catch (const std::exception& e) {
        doc.ReportSaveLoadException(nullptr, &e, 1, 0);
        return false;
    }
}

int LoadGyzContents(CTovwinDoc& doc, const uint8_t* data, int size)
{
    if (data == nullptr || size <= 0) return 0;
    const int before = doc.m_nLastError;
    doc.m_nLastError = 0;
    int result = 0;
    try {
        auto ar = ArchiveStream::ForReading(data, static_cast<std::size_t>(size));
        result = SerializeGyzContents(doc, *ar) ? 1 : 0;
    } catch (const std::exception& e) {
        doc.ReportSaveLoadException(nullptr, &e, 0, 0);
        result = 0;
    }
    if (!result && doc.m_nLastError == 0) doc.m_nLastError = kErrOpenFailed;
    if (result) doc.m_nLastError = before;
    return result;
}

int OpenGyzFile(CTovwinDoc& doc, const char* path)
{
    if (path == nullptr || *path == '\0') {
        doc.m_nLastError = kLoadErrorBase + 9;
        return 0;
    }
    const std::string posix = platform::resolve_stored_path(path);
    std::unique_ptr<platform::CompoundFile> storage;
    std::string flat;
    try {
        if (platform::CompoundFile::is_compound_file(posix)) {
            int error = 0;
            storage = platform::CompoundFile::open(posix, &error);
            if (!storage) {
                doc.m_nLastError = GyzOpenError(error);
                return 0;
            }
            const std::string name = storage->find_stream_nocase(kGyzContentsStream);
            if (name.empty()) {
                doc.m_nLastError = kErrOpenFailed;
                return 0;
            }
            // The Contents is read from here on; the storage the document
            // keeps finds it in the file when it is committed.
            flat = storage->take_stream(name);
            storage->leave_in_file(name);
        } else {
            switch (platform::read_regular_file(posix, kGyzContentsLimit, flat)) {
            case platform::FileReadStatus::kOk: break;
            case platform::FileReadStatus::kMissing: doc.m_nLastError = kLoadErrorBase + 9; return 0;
            case platform::FileReadStatus::kNoMemory: doc.m_nLastError = kErrOpenNoMemory; return 0;
            default: doc.m_nLastError = kErrOpenFailed; return 0;
            }
            // A flat file has no streams to keep: a temporary storage,
            // which a commit never writes over the file.
            storage = platform::CompoundFile::create("");
        }
    } catch (const std::bad_alloc&) {
        doc.m_nLastError = kErrOpenNoMemory;
        return 0;
    }
    if (flat.empty()) {
        doc.m_nLastError = kErrOpenFailed;  // an empty Contents holds no archive
        return 0;
    }
    if (!LoadGyzContents(doc, reinterpret_cast<const uint8_t*>(flat.data()), static_cast<int>(flat.size()))) return 0;
    // The file's other streams stay with the document and go out again on
    // a save.
    storage->remove_stream(kGyzSecureStream);
    doc.m_pRootStorage = std::move(storage);
    return 1;
}

int SaveGyzFile(CTovwinDoc& doc, const char* path)
{
    if (path == nullptr || *path == '\0') {
        doc.m_nLastError = kSaveErrorBase + 9;
        return 0;
    }
    const std::string posix = platform::resolve_stored_path(path);
    std::unique_ptr<platform::CompoundFile> storage;
    try {
        // The file's other streams go out again beside the new Contents.
        storage = platform::CompoundFile::create(posix);
        if (doc.m_pRootStorage) {
            const std::string oldContents = doc.m_pRootStorage->find_stream_nocase(kGyzContentsStream);
            const std::string oldSecure = doc.m_pRootStorage->find_stream_nocase(kGyzSecureStream);
            for (const std::string& name : doc.m_pRootStorage->stream_names()) {
                if (name == oldContents || name == oldSecure) continue;
                if (const std::string* s = doc.m_pRootStorage->stream(name)) storage->set_stream(name, *s);
            }
        }
    } catch (const std::bad_alloc&) {
        doc.m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    if (!GyzWriteCompoundFile(doc, path, posix, storage->streams())) return 0;
    storage->leave_in_file(kGyzContentsStream);
    doc.m_pRootStorage = std::move(storage);
    return 1;
}
