// The entities of a DWG file that the engine's records do not hold and
// the exchange kit keeps as their bits (solids, regions, bodies, rays,
// xlines, tolerances, multi-lines, shapes, OLE frames, proxies): taken
// from the database an open read, carried on the document, and put into
// the database a save of the same version writes.  What goes across is
// handle-free (kept_drawing_records.h): the new file gives each record its
// own handle, its space's block record as owner, its layer and line type
// by name from its own tables, its neighbours in its space and its
// extended data's applications by name.
#pragma once

#include <string>

#include "engine/support/kept_drawing_records.h"

class OdDbDatabase;

// The model and paper space entities of a database read from a DWG file
// that are kept as bits.  The handles of a record's own kind become the
// kind and name of what they refer to (a dimension style, a multi-line
// style, a named block ...); a record that refers to an object without a
// name to find it by in another file (an anonymous block, an object of a
// kind the kit does not decode), has handles in its extended data, or
// whose version keeps its texts apart (R2007), is counted in
// kept->notKept instead.  An extension dictionary does not go along (the
// record is counted in kept->withoutDictionary).  The multi-line and
// dimension styles the records name are kept by value (kept->styles).
// Replaces what kept held.
void DwgKeepRecords(const OdDbDatabase& db, KeptDrawingRecords* kept);

// Adds the kept records to a database a save is about to write (dwg: a
// DWG file, version: its header code "AC1012" ...) after the export made
// its tables, with the styles they name that the new file lacks.  Records go only into a DWG file of their own version; a
// record whose layer, line type or named references the new file lacks is
// left out.
// Returns the note for the save (empty when every kept record went in).
std::string DwgAddKeptRecords(OdDbDatabase& db, const KeptDrawingRecords& kept, bool dwg, const std::string& version);

// The save's note of what the open of the drawing could not keep: other
// programs' extended data (the drawing does not hold it) and true colours
// taken as their nearest index; or empty.
std::string DwgOpenLossesNote(const KeptDrawingRecords& kept);
