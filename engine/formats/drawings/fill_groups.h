// Filled records in Gyw and Gyp drawings.  The program's drawings hold no
// filled areas of their own: its display fills the closed outlines of a
// group whose texts include a fill text ("&VOQ.RGB& r,g,b").  So a filled
// polyline, extended polygon or circle is written as its outline in a group
// of its own, with a fill text of its colour in that group.
//
// A user's groups keep their numbers.  A filled record stays in its group
// when everything the group draws is filled records of one colour (one
// fill text serves the group); otherwise it is written in a group that no
// record of the document uses, because the fill of a group fills every
// closed outline in it.  A record keeps its outline only, as before, when
// its fill is the background kind, when it has holes (a group fill would
// cover them) or when no free group number is left.  Reading such a
// drawing back turns a fill group into a filled polyline again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/formats/drawings/drawing_write.h"

class CTovwinDoc;
struct Cgyz;

// Group numbers the program's fills reach (0 .. kFillGroupCount - 1).
constexpr int kFillGroupCount = 33000;

// The fill text of a colour (0x00BBGGRR).
std::string FillGroupText(int rgb);

// The fill colour of a record written as a filled outline (0x00BBGGRR), or
// -1 for a record that is not (no fill, the background fill, holes, or a
// type without fill fields).
int FilledRecordColour(const CTovwinDoc& doc, const Cgyz* rec, int available);

class FillGroups {
public:
    // Looks at the records the writers write from index first.
    FillGroups(const CTovwinDoc& doc, int first);

    // The group a filled record of group `group` is written in, or -1 when
    // it keeps its outline only; *textDue is set when the caller writes the
    // group's fill text now (once a group).
    int GroupFor(int group, bool* textDue);

private:
    std::vector<int> colour_;       // per group: -1 none, -2 other records or mixed colours, else the colour
    std::vector<char> used_;        // group numbers any record uses
    std::vector<char> textWritten_;
    int nextFree_ = 1;
};

// Writes the fill text of a colour as one single-byte text slot run at the
// drawing point (x, y), in the attributes given (group included); the
// smallest stored size, as the program's own fill command places it at a
// point of the figure.  Nothing when the point lies outside the range.
void WriteFillGroupText(SlotArrays& out, const SlotAttributes& at, const SlotPlacement& place, double x, double y,
                        int rgb);

// Reading a Gyw or Gyp drawing back: a group of the records read from
// index first whose lines close into one outline and which holds one fill
// text becomes a filled closed polyline of those lines (in the text's
// colour), the fill text dropped.  Other groups stay as they are.  The
// number of polylines made.
int RestoreFillGroups(CTovwinDoc& doc, int first);
