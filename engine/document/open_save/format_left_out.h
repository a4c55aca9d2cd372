// What a drawing holds that a format cannot hold by its nature, for the
// save's notice: the format rooms' entries (drawing_formats.h, left_out)
// look for it with these before their writer runs.  Records are the visible
// top-level ones of the model, of every paper-space layout and of every
// block definition; generated records inside packages (a dimension's
// points, a hatch's lines) are not looked at.
#pragma once

#include <cstdint>

class CTovwinDoc;

// A record of the type.
bool DrawingHoldsRecordType(const CTovwinDoc& doc, uint8_t type);
// How many records of the type.
int DrawingRecordTypeCount(const CTovwinDoc& doc, uint8_t type);
// A filled record: a polyline, extended polygon or circle with a fill.
bool DrawingHoldsFills(const CTovwinDoc& doc);
// A record in three dimensions: a 3D line, a 3D polyline (a face, a mesh) or
// a 3D polygon with holes.
bool DrawingHolds3D(const CTovwinDoc& doc);
// A paper-space layout that holds records (its viewports among them).
bool DrawingHoldsLayouts(const CTovwinDoc& doc);
// A layer of a name of its own (layers 1 to 256; layer 0 is "0" anyway).
bool DrawingHoldsLayerNames(const CTovwinDoc& doc);
// A long text (text kind 1: the markup of a multi-line text), which a
// format without multi-line texts writes as single-line texts, one a run.
bool DrawingHoldsLongTexts(const CTovwinDoc& doc);
// A block definition nothing places (a format that writes placed blocks as
// their records leaves it out).
bool DrawingHoldsUnusedBlocks(const CTovwinDoc& doc);
// A property of a figure that DXF and DWG files (and Gyz archives) hold and
// the drawing keeps from one: a polyline's width, the true colour of an
// outline, a figure's line-type scale (a line type of a scale of its own).
bool DrawingHoldsExchangeProperties(const CTovwinDoc& doc);
