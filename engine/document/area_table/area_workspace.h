// The workspace of the triangle-method area table: the records it draws
// (sides, dashed heights, label circles, labels and length texts) collect
// in an array of its own rather than in a document, and the triangle
// objects of the current run in a list.  The caller receives the records
// and places them itself.  One workspace lives on the engine application
// object; a run is not re-entrant.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/records/record_cell.h"

class CTovwinDoc;
struct SANSYA_PARAM;
class CATCObject;

class SansyaWorkspace {
public:
    SansyaWorkspace();
    ~SansyaWorkspace();
    SansyaWorkspace(const SansyaWorkspace&) = delete;
    SansyaWorkspace& operator=(const SansyaWorkspace&) = delete;

    // Frees the record array and makes a fresh one of 100 end cells.  When
    // memory is short the array stays absent and appends refuse.
    void ResetSansyaBuffer();
    // Deletes every triangle object.
    void ClearSansyaList();

    // Append a line (one cell) or a circle (two cells) in the document's
    // current attribute; dashed lines take line type 3.  A text of kind 2
    // (length text, bottom centre, at the angle) or 3 (label, middle
    // centre) takes the side or the label style.  Each answers 1, or 0 when
    // the array cannot grow (a message says so and nothing is written).
    int AddSansyaLine(double x1, double y1, double x2, double y2, const SANSYA_PARAM& param, CTovwinDoc& doc,
                      int dashed);
    int AddSansyaCircle(double x, double y, double radius, const SANSYA_PARAM& param, CTovwinDoc& doc, int dashed);
    int AddSansyaText(double x, double y, const std::string& text, double angle, const SANSYA_PARAM& param,
                      CTovwinDoc& doc, int kind);

    Cgyz* Records() { return m_pSansyaRec; }
    int Count() const { return m_nSansyaCount; }
    int Max() const { return m_nSansyaMax; }

    std::vector<std::unique_ptr<CATCObject>> m_SansyaList;  // triangles of the run in order
    int m_nSansyaNumber = 0;                                 // label number of the next kept triangle

private:
    // Makes room for cells more records cells plus the end cell; false
    // after telling the user that memory is short.
    bool Grow(int cells);

    Cgyz* m_pSansyaRec = nullptr;
    int m_nSansyaCount = 0;
    int m_nSansyaMax = 0;
};
