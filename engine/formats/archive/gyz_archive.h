// The Gyz archive: one byte stream holding a whole engine document (the
// 8192-byte header of contents/gyz_file_header.h and the sections that
// follow it), and the numbers its readers and writers share.
//
// The reader first checks the whole archive against the stream (every
// section offset and count within the stream and within its cap, every run
// of records, blocks, patterns, tagged items and embedded files inside the
// stream) before anything of the document changes; a refused archive leaves
// the document as it was.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

class ArchiveStream;
class CTovwinDoc;
struct GyzFileHeader;

// Writes the document's archive when the stream is storing, reads it into
// the document when loading.  endFlag: the writer records the end offset at
// header 80 and the reader finishes at it.  1; 0 for a header whose version
// word is 0 (the document unchanged); throws ArchiveUserAbort for a wrong
// magic text, ArchiveException for a damaged archive (the document
// unchanged) and std::bad_alloc when memory is short.
int SerializeGyzArchive(CTovwinDoc& doc, ArchiveStream& ar, int endFlag);

// Error numbers of the archive containers.
constexpr int kErrOpenCannotOpen = 0x10008;    // the file cannot be opened
constexpr int kErrSaveCannotCreate = 0x20008;  // the file cannot be created

// Thrown when the stream does not start with the archive's magic text: the
// caller's open fails without a further message.
class ArchiveUserAbort : public std::exception {
public:
    const char* what() const noexcept override { return "not an archive"; }
};

// Sizes of the stored entries and sections.
namespace gyz_archive {
constexpr int kCellBytes = 64;
constexpr int kShortEntryBytes = 64;
constexpr int kViewBytes = 184;
constexpr int kTextStyleBytes = 128;
constexpr int kShortNoteBytes = 296;
constexpr int kShortNoteLongText = 256;  // 201 before version 4
constexpr int kShortNoteShortText = 264;
constexpr int kNoteShortTextField = 1032;
constexpr int kEmbeddedPathBytes = 260;
constexpr int kTaggedItemHead = 16;
// The caps of the reader (the room of the in-memory tables).
constexpr int kMaxShortLayers = 511;
constexpr int kMaxColors = 255;
constexpr int kMaxLineTypes = 255;
constexpr int kMaxWidths = 255;
constexpr int kMaxViews = 64;
constexpr int kMaxTextStyles = 32;
constexpr int kMaxNotes = 64;
constexpr int kMaxLayerItems = 65536;
constexpr int kMaxTableEntries = 1 << 20;  // blocks, patterns, embedded files
constexpr int kMaxWholeLayers = 512;
// Tagged item kinds of the layer-table section.
constexpr int kItemLayer = 1;
constexpr int kItemColor = 2;
constexpr int kItemLineType = 3;
constexpr int kItemWidth = 4;
}  // namespace gyz_archive

// What the check pass found: 0 for an archive the reader may take, else the
// refusal (kArchiveWrongMagic, kArchiveVersionZero, kArchiveDamaged).
enum class ArchiveCheck { Ok, WrongMagic, VersionZero, Damaged };

// Checks the archive that starts at the stream's position against the
// stream; the stream's position is back where it was afterwards.  header
// receives the first 8192 bytes when the stream has them.
ArchiveCheck CheckGyzArchive(ArchiveStream& ar, GyzFileHeader& header, int platformKind, int applicationWord);

// The cell limit of the Windows 95/98/Me family for an application word.
inline int64_t ArchiveLoadLimit(int applicationWord) { return static_cast<int64_t>(applicationWord & 0xfff) * 16384; }

// The file a save is writing the archive for (stored or POSIX path), for
// the section that takes the drawing's ".mml" companion from beside it:
// set by the container for the length of one save, on the saving thread.
// Empty outside a save (an archive written into memory only has no
// companion).
class GyzArchiveTargetScope {
public:
    explicit GyzArchiveTargetScope(const char* path);
    ~GyzArchiveTargetScope();
    GyzArchiveTargetScope(const GyzArchiveTargetScope&) = delete;
    GyzArchiveTargetScope& operator=(const GyzArchiveTargetScope&) = delete;
    static const std::string& Current();

private:
    std::string m_strPrevious;
};
