// The document's own files: the Gyz file (a compound file whose stream
// "Contents" holds the archive and the embedded-object list, or a flat file
// that is the Contents itself), the Gyx file (the plain archive), and the
// Contents in memory, which the protected Gys file holds enciphered
// (engine/formats/protection/gys_files.h).  The registry of drawing formats
// runs them through the archive kinds' entries (archive_format.h).
#pragma once

#include <cstdint>
#include <vector>

class ArchiveStream;
class CTovwinDoc;

// The Contents of a Gyz file: the archive with the end flag set, then the
// embedded-object item list (written empty; a file's items are left out,
// their records removed and counted in m_nOleItemsLeftOut).  1, or 0 as
// SerializeGyzArchive answers.
int SerializeGyzContents(CTovwinDoc& doc, ArchiveStream& ar);
// The Contents bytes of the document; false when the archive cannot be
// written (the error number set).
bool GyzContentsBytes(CTovwinDoc& doc, std::vector<uint8_t>& out);
// The document read from Contents bytes in memory: 1, or 0 with the last
// error (the document as it was when the archive is refused).
int LoadGyzContents(CTovwinDoc& doc, const uint8_t* data, int size);

// A Gyz file (any ASCII case of "Contents"): 1, or 0 with the last error.
// The open keeps the file's other streams as the document's storage, and a
// save writes them out again beside the new Contents.
int OpenGyzFile(CTovwinDoc& doc, const char* path);
int SaveGyzFile(CTovwinDoc& doc, const char* path);
// The plain archive file: 1, or 0 with the last error (0x10008 / 0x20008
// when the file cannot be opened / created, 0x10001 for a damaged one).
int OpenGyxFile(CTovwinDoc& doc, const char* path);
int SaveGyxFile(CTovwinDoc& doc, const char* path);
