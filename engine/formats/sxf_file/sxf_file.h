// An SXF file, read or written: the engine's own SXF library.  One object
// serves one open file; its operations are the eleven the SXF conversion
// needs (open, close, read a table entry / an assembly / the next feature,
// release a record, write a table entry / an assembly / a feature, and
// fetch the message of the last failure).
//
// Two forms, chosen at open by the mode:
//  - mode 1, the feature-comment form (.sfc): every table entry, feature and
//    assembly is one comment "/*SXF" ... "SXF*/" in the data section, its
//    attributes in the records' field order;
//  - mode 2, the AP202 form (.p21): ISO 10303-202 entity instances.
// Both carry the same header (with the mode's word) and the same records.
//
// Reading takes the whole file at open (ordinary files only, at most
// 1 GiB) or a memory image, parses it once and hands out the tables type by
// type, every composite curve, then every composite figure, then the sheet,
// each followed by its features, whatever order the file holds them in.  A
// file that is not an exchange structure of this form is refused at open
// with its line in the message; a bad feature fails alone.
//
// Writing appends to a buffer and writes the file at close through a
// temporary file renamed over the target; a close that cannot write
// reports failure.  Nothing here changes the current folder.
//
// Results follow the SXF library: a negative number is a failure whose
// message PopMessage gives (number without its sign, Japanese CP932 text).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/formats/sxf_file/sxf_records.h"

enum SxfFileMode { kSxfFeatureMode = 1, kSxfAp202Mode = 2 };

// Error and warning numbers the operations answer.
enum SxfResult {
    kSxfErrMemory = -10001,
    kSxfErrNotFound = -10004,
    kSxfErrCannotOpen = -10010,
    kSxfErrNotOpen = -10012,
    kSxfErrLevel = -10016,
    kSxfErrMode = -10017,
    kSxfErrReadWrite = -10018,
    kSxfErrDiskFull = -10002,
    kSxfErrEmptyLayerName = -20003,
    kSxfErrRgb = -20004,
    kSxfErrSegmentCount = -20005,
    kSxfErrPitch = -20006,
    kSxfErrWidth = -20007,
    kSxfErrTooManyLayers = -20008,
    kSxfErrTooManyColours = -20010,
    kSxfErrTooManyLineTypes = -20012,
    kSxfErrTooManyWidths = -20013,
    kSxfErrTooManyFonts = -20014,
    kSxfErrCurveFlag = -20015,
    kSxfErrSecondSheet = -20017,
    kSxfErrNoAssembly = -20022,
    kSxfErrDuplicateName = -20024,
    kSxfErrFigureFlag = -20025,
    kSxfErrPaperType = -20026,
    kSxfErrOrientation = -20027,
    kSxfErrFreeSize = -20028,
    kSxfErrNotPredefinedLineType = -20029,
    kSxfErrNotPredefinedColour = -20030,
    kSxfErrEmptyFontName = -20034,
    kSxfErrAssemblyType = -20037,
    kSxfErrTableType = -20038,
    kSxfErrAfterSheet = -20039,
    kSxfErrNothingToRead = -20041,
    kSxfErrFigureUndefined = -30002,
    kSxfErrLayerCode = -30003,
    kSxfErrColourCode = -30004,
    kSxfErrLineTypeCode = -30005,
    kSxfErrWidthCode = -30006,
    kSxfErrFontCode = -30007,
    kSxfErrLayerFlag = -30009,
    kSxfErrNotInCurve = -30014,
    kSxfErrNoHeader = -30015,
    kSxfErrUnknownKind = -30016,
    kSxfErrValue = -31001,
    kSxfErrCount = -31038,
    kSxfErrSyntax = -50001,
    kSxfErrNotSxfEntity = -54000,
};

class SxfFileImpl;

class SxfFile {
public:
    SxfFile();
    ~SxfFile();
    SxfFile(const SxfFile&) = delete;
    SxfFile& operator=(const SxfFile&) = delete;

    // Opens the file (a POSIX path) to read; 0, or a negative result.
    // level 1 or 2 (1 is read as 2), mode 1 or 2.
    int OpenRead(const std::string& posixPath, int mode, double lengthTolerance, double angleTolerance, int level);
    // The same over bytes in memory.
    int OpenReadMemory(std::string bytes, int mode, double lengthTolerance, double angleTolerance, int level);
    // Opens the file to write at close; the author, organisation and the
    // name of the writing program go into the header.
    int OpenWrite(const std::string& posixPath, int mode, double lengthTolerance, double angleTolerance, int level,
                  std::string_view author, std::string_view organisation, std::string_view translator);
    // Writing: the held-back instances and the file; 0, or a negative
    // result when the file could not be written (the target is untouched).
    int Close();
    bool IsOpen() const;
    // What a writer's close would write, for tests (the whole file).
    std::string WrittenBytes() const;

    // The next entry of the table type: its code (1 or more); end is 1 with
    // the last one.  An empty table gives a negative result with end 1.
    int ReadTable(int type, SxfTableEntry& entry, int& end);
    // The next assembly of the type: its number (above 0) with its record;
    // its features follow through ReadNextFeature.  None left: negative
    // with end 1.
    int ReadAssemblyName(int type, std::unique_ptr<SxfAssembly>& record, int& end);
    // The next feature of the current assembly: above 0 with its kind and
    // record; a bad feature gives a negative result (its message queued)
    // and the next call reads the one after it; end is 1 with the last.
    int ReadNextFeature(std::string& kind, std::unique_ptr<SxfFeature>& record, int& end);

    // The code given to the entry (kept by callers for their features).
    int WriteTable(int type, const SxfTableEntry& entry);
    // Starts an assembly (the previous one ends): its number.
    int WriteAssemblyName(int type, const SxfAssembly& record);
    // The feature's number; the record may be edited (repeated vertices
    // removed), as the SXF library does.
    int WriteNextFeature(std::string_view kind, SxfFeature& record);

    // The oldest queued message: its number (positive), or 1 when none is
    // queued (then feature and text are empty).
    int PopMessage(std::string& feature, int& number, std::string& text);

private:
    std::unique_ptr<SxfFileImpl> impl_;
};
