// The halves of the archive code that meet inside engine/formats/archive/:
// the writer, the reader and the file sections.  Not for other callers.
#pragma once

#include <cstdint>

class ArchiveStream;
class CTovwinDoc;

// The archive written from the stream's position (SerializeArchive,
// storing); 1.
int GyzWriteArchive(CTovwinDoc& doc, ArchiveStream& ar, int endFlag);
// The archive read from the stream's position (SerializeArchive, loading).
int GyzReadArchive(CTovwinDoc& doc, ArchiveStream& ar, int endFlag);

// The embedded-file section: writes the files the records name (their
// number), reads count entries and repoints the records to the files
// written.
int GyzWriteEmbeddedFiles(CTovwinDoc& doc, ArchiveStream& ar);
void GyzReadEmbeddedFiles(CTovwinDoc& doc, ArchiveStream& ar, int count);

// A short (64-byte) layer or line-type entry from a 296-byte entry, and the
// entry rebuilt from its short form.
void GyzShortLayerEntry(const uint8_t* entry, uint8_t* out);
void GyzShortLineTypeEntry(const uint8_t* entry, uint8_t* out);
void GyzEntryFromShort(const uint8_t* shortEntry, uint8_t* entry);
