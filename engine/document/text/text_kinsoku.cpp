// The kinsoku rules of rectangle texts: characters that may not begin a line
// are pulled back onto it or take the character before them along, and
// characters that may not end a line move on or pull the next one back; the
// line's spacing is recomputed so that it still fills the width.
#include "engine/document/text/text_kinsoku.h"

#include <algorithm>
#include <string>

#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "platform/text/sjis_chars.h"

namespace {

bool KinsokuIsLead(unsigned char c) { return platform::sjis_byte_class(c) == platform::SJIS_BYTE_LEAD; }

// The byte length of the character at i (a lead byte at the end is one).
int KinsokuCharLength(const char* text, int length, int i)
{
    return KinsokuIsLead(static_cast<unsigned char>(text[i])) && i + 1 < length ? 2 : 1;
}

}  // namespace

// Whether the character (one or two bytes) is one of the set's characters,
// the set read character by character (a trail byte never matches a
// single-byte character).
bool KinsokuSetHolds(const char* set, const char* ch, int n)
{
    if (!set || !ch || n < 1) return false;
    for (int i = 0; set[i];) {
        const int m = KinsokuIsLead(static_cast<unsigned char>(set[i])) && set[i + 1] ? 2 : 1;
        if (m == n && set[i] == ch[0] && (n == 1 || set[i + 1] == ch[1])) return true;
        i += m;
    }
    return false;
}

int CTovwinDoc::AdjustLineBreakKinsoku(const char* text, int length, int bytes, double width, int* adjustment,
                                       Cgyz* line)
{
    using namespace text_record;
    if (adjustment) *adjustment = 0;
    if (!text || !line || bytes < 1 || bytes > length) return 0;
    const bool absolute = CellU8(line, kScaleFlag) != 0 && m_dScale != 0;
    const double P = absolute ? m_dScale : 1.0;
    const double h = CellF64(line, kHeight) / P, w = CellF64(line, kWidth) / P;
    const double s = CellF64(line, kSpacing) / P;
    const double c = CellU8(line, kTateFlag) ? h : (w != 0 ? w : h);
    const bool halfFlag = (CellU8(line, kTextFlag) & 0x10) != 0;
    // The candidate's characters.
    int N = 0, S = 0, last = 0, lastLength = 0;
    for (int i = 0; i < bytes;) {
        // A character cut by the candidate's end counts as its bytes inside.
        const int n = std::min(KinsokuCharLength(text, length, i), bytes - i);
        ++N;
        if (n == 1) ++S;
        last = i, lastLength = n;
        i += n;
    }
    const double u = (N - S) * c + S * c / 2;
    double R = width - u;
    if (!halfFlag) R -= S * s / 2;
    if (N < 2) return 0;
    const bool hasNext = bytes < length;
    const int nextLength = hasNext ? KinsokuCharLength(text, length, bytes) : 0;
    const double nextWidth = nextLength == 2 ? c : c / 2;
    const double lastWidth = lastLength == 2 ? c : c / 2;
    int headMode = m_nKinsokuHeadMode, tailMode = m_nKinsokuTailMode;
    if (headMode == 0) headMode = s > 0 && R >= nextWidth ? 1 : 2;
    if (tailMode == 0) tailMode = s > 0 && R >= lastWidth ? 2 : 1;

    int result = 0, adjust = 0;
    bool takenSingle = false;
    double changedWidth = 0;
    if (hasNext && KinsokuSetHolds(m_szKinsokuHead, text + bytes, nextLength)) {
        if (headMode == 1) {
            adjust = nextLength;
            if (bytes + nextLength < length && text[bytes + nextLength] == '\r') ++adjust;
            result = 1, takenSingle = nextLength == 1, changedWidth = nextWidth;
        } else {
            adjust = -lastLength;
            result = 2, changedWidth = lastWidth;
        }
    } else if (KinsokuSetHolds(m_szKinsokuTail, text + last, lastLength)) {
        if (tailMode == 1) {
            adjust = -lastLength;
            result = 2, changedWidth = lastWidth;
        } else if (hasNext) {
            adjust = nextLength;
            result = 1, takenSingle = nextLength == 1, changedWidth = nextWidth;
        }
    }
    if (result == 1 && s > 0) {
        const double room = R - (takenSingle && !halfFlag ? s / 2 : 0);
        SetCellF64(line, kSpacing, (room <= changedWidth ? 0 : (room - changedWidth) / N) * P);
    } else if (result == 2 && N >= 3) {
        SetCellF64(line, kSpacing, (R + changedWidth) / (N - 2) * P);
    }
    if (adjustment) *adjustment = adjust;
    return result;
}
