// The halves of the archive code that meet inside engine/formats/archive/:
// the writer, the reader and the file sections.  Not for other callers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ArchiveStream;
class CTovwinDoc;

// The archive written from the stream's position (SerializeArchive,
// storing); 1.
int GyzWriteArchive(CTovwinDoc& doc, ArchiveStream& ar, int endFlag);
// The archive read from the stream's position (SerializeArchive, loading).
int GyzReadArchive(CTovwinDoc& doc, ArchiveStream& ar, int endFlag);

// The stream of a Gyz file that holds the archive.
constexpr char kGyzContentsStreamName[] = "Contents";

// A Gyz file written in one pass (gyz_compound_writer.cpp): the archive
// straight into its "Contents" stream on disk, others beside it; 1, or 0
// with the document's last error set and the file at the path as it was.
int GyzWriteCompoundFile(CTovwinDoc& doc, const char* path, const std::string& posix,
                         const std::map<std::string, std::string>& others);

// What the two file sections of one archive take: each file at most
// kEmbeddedFileLimit bytes and all of them together at most
// kEmbeddedFilesBudget, so that the archive stays within what a Contents
// stream and its 32-bit offsets hold; the files a record or table names
// that could not go in (missing, unreadable, not of their kind, too large,
// past the budget) are counted, and the save says so.
struct GyzFileBudget {
    static constexpr uint64_t kEmbeddedFileLimit = 256ull << 20;
    static constexpr uint64_t kEmbeddedFilesBudget = 1ull << 30;
    uint64_t taken = 0;
    int leftOut = 0;
};

// The embedded-file section: writes the files the records name (their
// number), reads count entries and repoints the records to the files
// written.
int GyzWriteEmbeddedFiles(CTovwinDoc& doc, ArchiveStream& ar, GyzFileBudget& budget);
void GyzReadEmbeddedFiles(CTovwinDoc& doc, ArchiveStream& ar, int count);

// One embedded-file entry (the path, its size and its bytes) from the file
// at a stored path, when it is an ordinary file of the kind asked for, fits
// the budget and its name is not in written yet: 0 written (and listed), 1
// listed before, -1 missing, -2 too large for the budget, -3 unreadable or
// not of its kind (embedded_file_kinds.h).  Companion: a ".mml", ".DIM" or
// ".LAY" beside a drawing.  Any: the caller made the file itself.
enum class GyzEmbeddedKind { None, Drawing, Picture, Companion, Any };
int GyzWriteEmbeddedEntry(ArchiveStream& ar, std::vector<std::string>& written, const std::string& stored,
                          GyzEmbeddedKind kind, GyzFileBudget& budget);

// The material-file section: the files the material tables name, the path
// set's files and the drawing's own ".mml" companion (deleted once it is
// inside); reading extracts them into the work folder and loads the
// companion from there.
int GyzWriteMaterialFiles(CTovwinDoc& doc, ArchiveStream& ar, GyzFileBudget& budget);
void GyzReadMaterialFiles(CTovwinDoc& doc, ArchiveStream& ar, int count);

// A short (64-byte) layer or line-type entry from a 296-byte entry, and the
// entry rebuilt from its short form.
void GyzShortLayerEntry(const uint8_t* entry, uint8_t* out);
void GyzShortLineTypeEntry(const uint8_t* entry, uint8_t* out);
void GyzEntryFromShort(const uint8_t* shortEntry, uint8_t* entry);
