// The check of text records in the repair pass: texts that cannot be shown
// are deleted, the others get their small values, angles, type and flag
// byte into shape.
#include <cmath>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/records/text_record_strings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/angles.h"

namespace {

// Nothing but single-byte blanks and double-byte spaces (16-bit blanks and
// ideographic spaces in a wide text).
bool TextIsBlank(const Cgyz* rec, int length)
{
    std::vector<char> chars(static_cast<std::size_t>(length) + 1, '\0');
    const int got = GetTextRecordChars(rec, chars.data(), length);
    // A text whose characters cannot be fetched counts as blank, so CheckTextRecord deletes its
    // record.
    if (got <= 0) return true;
    const auto* p = reinterpret_cast<const uint8_t*>(chars.data());
    if (CellU8(rec, 193) & 0x01) {
        // Wide text is read as little-endian 16-bit units; the bound i + 1 < got leaves a lone
        // last byte unread.
        for (int i = 0; i + 1 < got; i += 2) {
            const int unit = p[i] | (p[i + 1] << 8);
            if (unit != 0x20 && unit != 0x3000) return false;
        }
        return true;
    }
    for (int i = 0; i < got;) {
        if (p[i] == 0x20) {
            ++i;
        } else if (p[i] == 0x81 && i + 1 < got && p[i + 1] == 0x40) {
            // 0x81 0x40 is the double-byte space of code page 932. An 0x81 as the last byte fails
            // the test above and makes the text count as not blank.
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

void ZeroBelow(Cgyz* rec, int at, double tolerance)
{
    if (std::fabs(CellF64(rec, at)) < tolerance) SetCellF64(rec, at, 0.0);
}

}  // namespace

int CTovwinDoc::CheckTextRecord(int index)
{
    Cgyz* a = m_Records.data();
    if (!a || index < 0 || index >= m_nUsedCells) return 0;
    Cgyz* rec = a + index;
    const int cells = PrimCellCount(rec);
    const uint8_t type = PrimType(rec);
    // Records of other types are left alone, but their cell count is still returned, as it is for
    // a record deleted below.
    if (type != kPrimText && type != kPrimNumText) return cells;
    const double lengthTol = engineSettings.m_dTolerance, angleTol = engineSettings.m_dAngleTolerance;
    const int length = CellU16(rec, kTextLengthOffset);
    // The tests run from left to right, so the characters are fetched last, once the length is
    // known to be non-zero and to fit the cell count.
    if (cells <= 3 || lengthTol > CellF64(rec, 48) || length == 0 || cells < length / kTextCharsPerCell + 3 ||
        TextIsBlank(rec, length)) {
        SetCellU8(rec, kCellType, kPrimDeleted);
        return cells;
    }
    ZeroBelow(rec, 40, lengthTol);
    ZeroBelow(rec, 56, lengthTol);
    ZeroBelow(rec, 88, lengthTol);
    for (int at : {144, 152}) {
        double angle = CellF64(rec, at);
        if (std::fabs(angle) < angleTol) angle = 0;
        // Angles from 0 to 360 stay as they are; -30 goes through NormalizeAngleDeg.
        if (angle < -angleTol || angle > 360 + angleTol) NormalizeAngleDeg(&angle);
        SetCellF64(rec, at, angle);
    }
    const double second = CellF64(rec, 152);
    // Reads the angle as the loop above left it: 90 becomes 0, while 60 and 300 stay.
    if (second > 75 && second < 285) SetCellF64(rec, 152, 0.0);
    // The loop lets a value near 360 pass, so a full turn is folded to 0 here.
    if (std::fabs(CellF64(rec, 144) - 360) <= angleTol) SetCellF64(rec, 144, 0.0);
    ZeroBelow(rec, 32, lengthTol);
    if (type == kPrimNumText && CellU16(rec, 14) == 0) SetCellU8(rec, kCellType, kPrimText);
    SetCellU8(rec, 193, 0);
    return cells;
}
