// Pasted pictures of Gyw drawings (the program's image elements: kind-15
// runs with the image marker 0xFFB0 in word 4 of their second slot) as the
// engine's image records, and image records as such runs, so that a
// picture travels between the program and every format the engine writes.
//
//   head: type word, group, attribute, x, y of the corner first on the
//         screen (stored y grows downwards), 0, 0
//   +1:   continuation, slot count, 1, angle (0), 0xFFB0, width, height
//   +2:   continuation, resolution, 0, 0, flags (2: an image-creation
//         frame, not a picture), background, quality and colour bits
//   +3..: the file's name as character data, 12 bytes a slot
//
// A name relative to the drawing is found from the Gyw file's own folder;
// a run written names its picture by its whole path (a drawing handed to
// the program through a work file in another folder finds it there too).
// A picture that came only inside an archive, its original gone, is named
// by its copy, which lasts as long as the engine's document.
// Frames stay runs of their own.
#pragma once

#include <string>
#include <vector>

#include "engine/formats/drawings/drawing_records.h"

class CTovwinDoc;

// A pasted picture's run (not a frame), of at least four slots.
bool IsPastedPictureRun(const WideRun& run);
// The picture's file name as the run stores it.
std::string PictureRunName(const WideRun& run);
// The image record of the run (attributes left to the caller), its corner
// and lengths scaled by S (drawing units a stored unit); its cells, or 0.
int PictureRecordOfRun(CTovwinDoc& doc, const WideRun& run, double S, std::vector<Cgyz>& out);
// The run of an image record (reference point and lengths in drawing
// units, form 1 of ReadRunRecord), or false for a record without a path.
// A picture the document took out of its archive is named by the file it
// was taken from where that is still there: the copy goes when the
// document closes.
bool PictureRunOfRecord(const CTovwinDoc& doc, const Cgyz* rec, WideRun& run);
