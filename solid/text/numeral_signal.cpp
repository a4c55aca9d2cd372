// Numeral marks in texts.
#include "solid/text/numeral_signal.h"

namespace {

constexpr char kOpen[] = ":[";
constexpr char kClose[] = "]:";

}  // namespace

CString SetNumeralSignal(const CString& t) { return CString(kOpen) + t + kClose; }

CString SetNumeralSignal(int v) {
    CString digits;
    digits.Format("%d", v);
    return SetNumeralSignal(digits);
}

CString GetNumeralText(const CString& text, int whole, const CString& key) {
    int open = -1;
    int close = -1;
    if (!key.IsEmpty()) {
        const int at = text.Find(key, 0);
        if (at < 0) return CString();
        // Only the first place where the key occurs is tried; if no mark follows there, the result
        // is empty.
        open = at + key.GetLength();
        if (text.Mid(open, 2) != kOpen) return CString();
        close = text.Find(kClose, open);
    } else {
        open = text.Find(kOpen, 0);
        close = text.Find(kClose, 0);
    }
    // Requires the closing mark to begin after the opening one has ended; ":[]:" just passes, with
    // an empty number.
    if (open < 0 || close < 0 || close < open + 2) return CString();
    // In "Room:[12]:" open is 4 and close is 8: the whole mark is six bytes from 4, the inner text
    // two bytes from 6.
    if (whole == 1) return text.Mid(open, close + 2 - open);
    return text.Mid(open + 2, close - open - 2);
}
