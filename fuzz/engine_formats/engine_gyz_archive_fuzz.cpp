// The Gyz archive comes from a file: every offset, count and run length in
// it is checked against the bytes before the document changes.  The input is
// read into a document that holds records; when the reader refuses it, the
// document's records, blocks and header must be as they were.
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/document/record_dump.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/formats/archive/gyz_archive.h"
#include "engine/formats/archive/gyz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(100)) return 0;
    // The folders an archive's embedded and material files were extracted
    // into go with the document, run after run.
    struct FolderCloser {
        CTovwinDoc* doc = nullptr;
        ~FolderCloser()
        {
            if (doc) doc->OnCloseDocument();
        }
    } closeDoc{doc.get()};
    doc->AddLine(0, 0, 10, 10, 0, 0);
    doc->AddCircle(1, 2, 3, 0, 0);
    doc->FillFileHeader();
    const std::string before = record_dump(*doc);
    const std::vector<uint8_t> header(doc->m_Header.data(), doc->m_Header.data() + doc->m_Header.size());
    bool refused = false;
    try {
        auto ar = ArchiveStream::ForReading(data, size);
        refused = SerializeGyzArchive(*doc, *ar, 1) == 0;
    } catch (const ArchiveException&) {
        refused = true;
    } catch (const ArchiveUserAbort&) {
        refused = true;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (refused) {
        if (record_dump(*doc) != before) __builtin_trap();
        if (std::memcmp(doc->m_Header.data(), header.data(), header.size()) != 0) __builtin_trap();
        return 0;
    }
    // What was read can be written again and read back the same.
    try {
        auto out = ArchiveStream::ForWriting();
        SerializeGyzArchive(*doc, *out, 1);
        auto again = CTovwinDoc::CreateObject();
        if (!again || !again->ResetDocument(100)) return 0;
        const FolderCloser closeAgain{again.get()};
        auto in = ArchiveStream::ForReading(out->MemoryBytes().data(), out->MemoryBytes().size());
        if (SerializeGyzArchive(*again, *in, 1) != 1) __builtin_trap();
        if (record_dump(*again) != record_dump(*doc)) __builtin_trap();
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
