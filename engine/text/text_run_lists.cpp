/*
 * Breaks a marked-up text record into single-font runs and merges runs back into fewer records.
 * SplitTextRecordRuns walks the bytes with a current look, gathers characters in a buffer and
 * turns the buffer into a run whenever the look, group or line ends. With layout on, it numbers
 * the lines in kRunLine and hands the list to PlaceTextRuns, which measures everything first and
 * sets base points second. EncodeTextRunCodes goes the other way, folding each run into the last
 * kept one where their looks allow it. The token splitters at the end stand apart from the runs.
 */
#include "engine/text/text_run_lists.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/support/engine_settings.h"
#include "engine/text/text_fonts.h"
#include "engine/text/text_runs.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/geometry/records/text_outlines.h"
#include "platform/text/sjis_chars.h"

namespace {

// Longest argument kept after a code's letter. Further bytes are still consumed up to the ";" but
// not stored.
constexpr std::size_t kRunCodeArgument = 28;

// The look of a run while a long text is walked.
struct RunFont {
    uint8_t bold = 0, italic = 0, underline = 0, strikeOut = 0;
    uint8_t mode = 0;  // 0 normal, 1 superscript, 2 subscript
    uint8_t colour = 0;
    std::string face;
    uint8_t charSet = 0, family = 0;
    double height = 0, width = 0, spacing = 0;
};

// Reads the starting look from the record's fields. The mode stays 0, since superscript and
// subscript come only from codes met in the text.
RunFont RunListsFontOf(const Cgyz* rec)
{
    using namespace text_record;
    const uint8_t* r = CellBytes(rec);
    RunFont f;
    f.bold = r[kBold], f.italic = r[kItalic], f.underline = r[kUnderline],
    f.strikeOut = r[kStrikeout];
    f.colour = r[kCellColor];
    f.face = std::string(FixedText(r + kFontName, kFontName.Bytes()));
    f.charSet = r[kCharSet], f.family = r[kFamily];
    f.height = CellF64(rec, kHeight), f.width = CellF64(rec, kWidth), f.spacing = CellF64(rec, kSpacing);
    return f;
}

// Builds one run. The first 4 cells come from the source record, so whatever is not overwritten
// below is inherited, and the cells after them start as zero. The size grows with the text: 100
// bytes give 14 + 2 = 16 cells.
TextRun RunListsMake(const Cgyz* rec, const RunFont& f, const std::string& text, int line)
{
    using namespace text_record;
    TextRun run(static_cast<std::size_t>(14 + text.size() / 48));
    std::memset(run.data(), 0, run.size() * sizeof(Cgyz));
    std::memcpy(run.data(), rec, 4 * sizeof(Cgyz));
    uint8_t* r = CellBytes(run.data());
    // A run is no long text any more, so SplitTextRecordRuns would refuse it with 0.
    r[kTextId] = 0;
    r[kBold] = f.bold, r[kItalic] = f.italic, r[kUnderline] = f.underline, r[kStrikeout] = f.strikeOut;
    r[kCellColor] = f.colour;
    SetCellF64(run.data(), kHeight, f.height);
    SetCellF64(run.data(), kWidth, f.width);
    SetCellF64(run.data(), kSpacing, f.spacing);
    platform::LogFont found;
    std::string face = f.face;
    uint8_t charSet = 0, family = 0, type = 0;
    // The vector font keeps character set, family and type at 0. Any other face gets type 1, with
    // values from the system font if it is found, else from the look itself. A face that is not
    // found and has neither value falls back to the vector font.
    if (face == kVectorFontName) {
    } else if (FindSystemFont(face.c_str(), &found)) {
        charSet = found.char_set, family = found.pitch_and_family, type = 1;
    } else if (f.charSet || f.family) {
        charSet = f.charSet, family = f.family, type = 1;
    } else {
        face = kVectorFontName;
    }
    SetFixedText(r + kFontName, kFontName.Bytes(), face);
    r[kCharSet] = charSet, r[kFamily] = family, r[kFontType] = type;
    r[kWideFlag] = 0;
    SetTextRecordChars(run.data(), text.c_str());
    // Parks the line number in the record until PlaceTextRuns has used it and set it back to 0.
    r[kRunLine] = static_cast<uint8_t>(line);
    return run;
}

double RunListsDistance(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

// A size of the record in drawing units: absolute sizes divided by the
// paper scale, the others as they are.
double RunListsSize(const Cgyz* owner, double v, double paperScale)
{
    using namespace text_record;
    // With the scale flag set, a size of 3 at paper scale 0.5 becomes 6. A paper scale of 0 or
    // less leaves the size as it is, which also avoids dividing by zero.
    return (CellU8(owner, kScaleFlag) && paperScale > 0) ? v / paperScale : v;
}

std::string RunListsText(const TextRun& run)
{
    std::string s;
    GetTextRecordString(run.data(), s, true);
    return s;
}

}  // namespace

// Works in one pass over the bytes. A code first changes the current look and then flushes with
// the look saved before it, so text already gathered keeps its old look. For example "a\Lb\lc"
// gives "a", an underlined "b" and a plain "c". The list is cleared before the checks, so a
// refused record leaves it empty.
int SplitTextRecordRuns(const Cgyz* rec, TextRunList& runs, double paperScale, int layout)
{
    using namespace text_record;
    runs.clear();
    if (!rec || (PrimType(rec) != kPrimText && PrimType(rec) != kPrimNumText) || CellU8(rec, kTextId) == 0) return 0;
    const int length = CellU16(rec, kLength);
    std::vector<char> raw(static_cast<std::size_t>(length) + 100, 0);
    const int n = length > 0 ? GetTextRecordChars(rec, raw.data(), static_cast<int>(raw.size())) : 0;
    if (n < 0) return 0;
    RunFont current = RunListsFontOf(rec);
    // Kept unchanged through the walk, because an argument of "D" returns to these values.
    const RunFont own = current;
    std::vector<RunFont> stack;
    std::string pending, argument;
    bool collecting = false;
    int line = 0;
    // Ends the gathered text as a run in the look given. Empty text adds nothing, so codes that
    // follow each other directly make no empty runs. Superscript and subscript are written back as
    // markup around the text, as the look's mode is not stored in a field of the run.
    auto flush = [&](const RunFont& f) {
        if (pending.empty()) return;
        std::string text = pending;
        if (f.mode == 1) text = "{\\sup\"" + text + "\"}";
        else if (f.mode == 2) text = "{\\sub\"" + text + "\"}";
        runs.push_back(RunListsMake(rec, f, text, line));
        pending.clear();
    };
    // With layout, the line number rises even if nothing was gathered. Blank lines therefore show
    // up as gaps in the numbers, which PlaceTextRuns fills with a height.
    auto lineBreak = [&] {
        if (layout) {
            flush(current);
            ++line;
        } else {
            pending += "\r\n";
        }
    };
    auto applyCode = [&] {
        // Clearing bit 0x20 turns a small letter into its capital, so "c" and "C" act alike.
        // Letters not tested below, such as A and Q, change nothing.
        const char letter = static_cast<char>(argument.empty() ? 0 : (argument[0] & ~0x20));
        const std::string arg = argument.size() > 1 ? argument.substr(1) : std::string();
        if (arg == "D" || arg == "d") {
            if (letter == 'C') current.colour = own.colour;
            if (letter == 'F') current.face = own.face, current.charSet = own.charSet, current.family = own.family;
            if (letter == 'H') current.height = own.height;
            if (letter == 'T') current.spacing = own.spacing;
            if (letter == 'W') current.width = own.width;
            return;
        }
        const double v = std::atof(arg.c_str());
        // A trailing x makes the number a factor: at height 2.5, "\H2x;" gives 5, while "\H2;"
        // gives 2.
        const bool times = !arg.empty() && (arg.back() == 'x' || arg.back() == 'X');
        if (letter == 'C') {
            // Only the low 8 bits count and 0 is replaced by 1, so 256 becomes 1 and 7 stays 7.
            const int c = static_cast<int>(v) & 0xFF;
            current.colour = static_cast<uint8_t>(c ? c : 1);
        } else if (letter == 'H') {
            // An argument that is no number reads as 0 and so leaves the height alone. Spacing and
            // width have no such test and take 0 or a negative value.
            if (v > 0) current.height = times ? v * current.height : v;
        } else if (letter == 'T') {
            current.spacing = times ? v * current.spacing : v;
        } else if (letter == 'W') {
            current.width = times ? v * current.width : v;
        } else if (letter == 'F') {
            TextFontSpec spec;
            int mask = 0;
            // The argument goes in whole, letter included. Only the parts named in the mask are
            // taken over, so a font code that gives just a face leaves the other settings as they
            // were.
            ParseFontSpec(argument.c_str(), &spec, &mask);
            if (mask & kSpecFace) current.face = spec.face;
            if (mask & kSpecCharSet) current.charSet = static_cast<uint8_t>(spec.charSet);
            if (mask & kSpecPitch) current.family = static_cast<uint8_t>(spec.pitchAndFamily);
            if (mask & kSpecBold) current.bold = spec.bold;
            if (mask & kSpecItalic) current.italic = spec.italic;
            if (mask & kSpecUnderline) current.underline = spec.underline;
            if (mask & kSpecStrikeOut) current.strikeOut = spec.strikeOut;
        }
    };
    for (int i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == 0) break;
        if (collecting) {
            if (c == ';') {
                // Saved before applyCode changes the look, for the text gathered ahead of the
                // code. The flush comes even if the look stays the same, so "ab\A1;cd" ends up as
                // two runs.
                const RunFont previous = current;
                applyCode();
                collecting = false;
                flush(previous);
            } else if (argument.size() < 1 + kRunCodeArgument) {
                argument += static_cast<char>(c);
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            // CR LF or LF CR counts as one break, while two equal bytes in a row are two breaks.
            if (i + 1 < n && (raw[i + 1] == '\r' || raw[i + 1] == '\n') && raw[i + 1] != raw[i]) ++i;
            lineBreak();
            continue;
        }
        if (c == '{') {
            flush(current);
            stack.push_back(current);
            continue;
        }
        if (c == '}') {
            const RunFont before = current;
            if (!stack.empty()) {
                const RunFont top = stack.back();
                stack.pop_back();
                // Only these values return to what they were at the opening brace. Bold, italic,
                // underline, strike-out and the mode carry on past the closing one until their own
                // code changes them. A closing brace without an opening one just ends the run.
                current.colour = top.colour, current.face = top.face, current.charSet = top.charSet;
                current.family = top.family, current.height = top.height, current.width = top.width;
                current.spacing = top.spacing;
            }
            flush(before);
            continue;
        }
        if (c == ';') continue;
        if (c == '\\') {
            // A backslash with nothing after it ends the walk. This test also keeps a zero byte
            // from reaching strchr below, which would match it against the end of its list.
            if (i + 1 >= n || raw[i + 1] == 0) break;
            const char next = raw[++i];
            const RunFont previous = current;
            // Picks the flag a letter stands for, or null. A capital switches it on and a small
            // letter switches it off.
            uint8_t* flag = next == 'B' || next == 'b'   ? &current.bold
                            : next == 'I' || next == 'i' ? &current.italic
                            : next == 'L' || next == 'l' ? &current.underline
                            : next == 'S' || next == 's' ? &current.strikeOut
                                                         : nullptr;
            if (next == ';' || next == '\\' || next == '{' || next == '}') {
                pending += next;
            } else if (flag && next >= 'A' && next <= 'Z') {
                if (!*flag) {
                    *flag = 1;
                    flush(previous);
                }
            } else if (flag) {
                *flag = 0;
                flush(previous);
            } else if (next == 'O' || next == 'o') {
                // An overline (of a multi-line text of another program) is
                // not drawn; the code stays in the markup.
            } else if (next == 'X' || next == 'Y') {
                const uint8_t mode = next == 'X' ? 1 : 2;
                if (current.mode != mode) {
                    current.mode = mode;
                    flush(previous);
                }
            } else if (next == 'x' || next == 'y') {
                if (current.mode != 0) {
                    current.mode = 0;
                    flush(previous);
                }
            } else if (std::strchr("CFHTWcfhtwAQp", next)) {
                // Alignment, obliquing and paragraph codes ("\A1;") are
                // read to their ";" and change nothing drawn.
                collecting = true;
                argument.assign(1, next);
            } else if (next == 'N' || next == 'n') {
                lineBreak();
            } else if ((next == 'U' || next == 'u') && i + 5 < n && raw[i + 1] == '+') {
                pending += "{\\uni\"" + std::string(raw.data() + i + 2, 4) + "\"}";
                i += 5;
                // The first half of a character beyond the basic plane
                // waits for its second in the same run.
                const unsigned long unit = std::strtoul(std::string(raw.data() + i - 3, 4).c_str(), nullptr, 16);
                const bool high = unit >= 0xD800 && unit <= 0xDBFF;
                if (!high || i + 6 >= n || raw[i + 1] != '\\' || (raw[i + 2] != 'U' && raw[i + 2] != 'u')) flush(current);
            } else {
                --i;  // the backslash is dropped; the next byte is read as usual
            }
            continue;
        }
        pending += static_cast<char>(c);
        // The second byte of a double-byte character is taken along unread, because in Shift-JIS
        // it can have the value of a backslash or a brace and would otherwise be read as markup.
        if (platform::sjis_byte_class(c) == platform::SJIS_BYTE_LEAD && i + 1 < n && raw[i + 1]) pending += raw[++i];
    }
    // Text after the last code still waits here. A code whose ";" never came is dropped.
    flush(current);
    if (layout) PlaceTextRuns(rec, runs, paperScale);
    return 1;
}

int PlaceTextRuns(const Cgyz* rec, TextRunList& runs, double paperScale)
{
    using namespace text_record;
    if (!rec) return 0;
    if (runs.empty()) return 1;
    if (runs.size() == 1 && CellU8(runs[0].data(), kRunLine) == 0) return 1;
    const int lines = CellU8(runs.back().data(), kRunLine) + 1;
    std::vector<double> lineWidth(static_cast<std::size_t>(lines), 0), lineHeight(static_cast<std::size_t>(lines), 0);
    std::vector<double> runW(runs.size()), runH(runs.size());
    const double ownLs = RunListsSize(rec, CellF64(rec, kLineSpacing), paperScale);
    double block = 0, running = ownLs, nextSpacing = 0;
    int cur = 0;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        Cgyz* run = runs[k].data();
        // Origin code 0 is the lower left corner, which is the point the second pass stores. It is
        // set before measuring, so each run is measured with the code it keeps.
        SetCellU16(run, kGenten, 0);
        double xs[5], ys[5];
        TextOutline(run, paperScale, xs, ys);
        // Corner distances give the height (0 to 1) and the width (1 to 2) whatever the angle of
        // the run.
        runH[k] = RunListsDistance(xs[0], ys[0], xs[1], ys[1]);
        runW[k] = RunListsDistance(xs[1], ys[1], xs[2], ys[2]);
        const int l = std::min<int>(CellU8(run, kRunLine), lines - 1);
        if (l > cur) {
            if (k == 0) {
                const bool vertical = CellU8(rec, kTateFlag) && CellF64(rec, kWidth) != 0;
                lineHeight[cur] = RunListsSize(rec, CellF64(rec, vertical ? kWidth : kHeight), paperScale);
            }
            block += running + lineHeight[cur];
            for (int skipped = cur + 1; skipped < l; ++skipped) {
                lineHeight[skipped] = lineHeight[skipped - 1];
                block += running + lineHeight[skipped];
            }
            cur = l;
        } else if (k > 0) {
            // Character spacing of the previous run goes between two runs of a line, and is not
            // added after the last one.
            lineWidth[cur] += nextSpacing;
        }
        lineWidth[cur] += runW[k];
        lineHeight[cur] = std::max(lineHeight[cur], runH[k]);
        running = RunListsSize(run, CellF64(run, kLineSpacing), paperScale);
        nextSpacing = RunListsSize(run, CellF64(run, kSpacing), paperScale);
    }
    block += lineHeight[cur];

    const double bx = CellF64(rec, kBaseX), by = CellF64(rec, kBaseY);
    const int g = CellU16(rec, kGenten);
    // The code is column plus 4 times row, each from 0 to 2: 0 is lower left, 5 the centre, 10
    // upper right. 3 and 7 would mean a fourth column and are left out. For codes not placed, the
    // start is 0, 0 instead of the base point.
    const bool placed = g <= 10 && g != 3 && g != 7;
    auto startX = [&](int l) {
        if (!placed) return 0.0;
        const int h = g % 4;
        return h == 0 ? bx : h == 1 ? bx - lineWidth[static_cast<std::size_t>(l)] / 2 : bx - lineWidth[static_cast<std::size_t>(l)];
    };
    double bottom = 0;
    if (placed) {
        const int v = g / 4;
        // Finds the bottom of the first line. With a block of 34, lines of height 10 and a base at
        // 100, the bottom row gives 124, the middle 107 and the top 90. From 124, two steps of 12
        // bring the third line down to 100, the base itself.
        bottom = v == 0 ? by + block - lineHeight[0] : v == 1 ? by + block / 2 - lineHeight[0] : by - lineHeight[0];
    }
    double x = startX(0);
    const double angle = CellF64(rec, kAngle);
    const double c = std::cos(angle * 3.14159265358979323846 / 180), s = std::sin(angle * 3.14159265358979323846 / 180);
    // Starts the walk afresh. The second pass must step through lines and spacings just as the
    // first did, or the positions would not fit the measured block.
    running = ownLs;
    nextSpacing = 0;
    cur = 0;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        Cgyz* run = runs[k].data();
        const int l = std::min<int>(CellU8(run, kRunLine), lines - 1);
        if (l > cur) {
            // Steps down once for each line passed, blank ones included, using the line spacing of
            // the last run before the break.
            for (int passed = cur + 1; passed <= l; ++passed) bottom -= running + lineHeight[static_cast<std::size_t>(passed)];
            if (placed) x = startX(l);
            cur = l;
        } else if (k > 0) {
            x += nextSpacing;
        }
        double px = x, py = bottom;
        // Turns the point about the text's base point. x and bottom stay unturned, so the next run
        // goes on from the straight layout. Angles close to 0 skip this and keep the exact
        // coordinates.
        if (std::fabs(angle) > 1e-6) {
            const double dx = px - bx, dy = py - by;
            px = bx + dx * c - dy * s;
            py = by + dx * s + dy * c;
        }
        SetCellF64(run, kBaseX, px);
        SetCellF64(run, kBaseY, py);
        x += runW[k];
        running = RunListsSize(run, CellF64(run, kLineSpacing), paperScale);
        nextSpacing = RunListsSize(run, CellF64(run, kSpacing), paperScale);
        // The line number has served its purpose. Since it is gone, a second call would take the
        // runs as one single line.
        SetCellU8(run, kRunLine, 0);
    }
    return 1;
}

// Compares each text run with the last one kept and either folds it in or makes it the new current
// run. Records that are no text are stepped over without ending the current run, so texts on both
// sides of one can still be joined.
int EncodeTextRunCodes(TextRunList& runs, int withCodes)
{
    using namespace text_record;
    auto isText = [](const TextRun& r) { return !r.empty() && (PrimType(r.data()) == kPrimText || PrimType(r.data()) == kPrimNumText); };
    // The list size stands for "no current run yet". Once set, current stays below k, so erasing
    // at k neither moves it nor makes it equal to the shrunken size.
    std::size_t current = runs.size();
    for (std::size_t k = 0; k < runs.size();) {
        if (!isText(runs[k])) {
            ++k;
            continue;
        }
        if (current == runs.size()) {
            current = k++;
            continue;
        }
        const uint8_t* a = CellBytes(runs[current].data());
        const uint8_t* b = CellBytes(runs[k].data());
        // Sizes must match exactly, and the face is compared over its whole fixed field. The four
        // style flags are left out here and counted separately below.
        const bool sameLook = a[kScaleFlag] == b[kScaleFlag] && CellF64(runs[current].data(), kHeight) == CellF64(runs[k].data(), kHeight) &&
                              CellF64(runs[current].data(), kWidth) == CellF64(runs[k].data(), kWidth) &&
                              CellF64(runs[current].data(), kSpacing) == CellF64(runs[k].data(), kSpacing) &&
                              std::memcmp(a + kFontName, b + kFontName, kFontName.Bytes()) == 0 && a[kFontType] == b[kFontType] &&
                              a[kCharSet] == b[kCharSet] && a[kFamily] == b[kFamily] &&
                              a[kCellColor] == b[kCellColor];
        static const int kFlags[4] = {kBold, kItalic, kUnderline, kStrikeout};
        static const char* const kCodes[4] = {"{\\b\"", "{\\i\"", "{\\u\"", "{\\o\""};
        int differing = 0, which = -1;
        for (int f = 0; f < 4; ++f)
            if ((a[kFlags[f]] != 0) != (b[kFlags[f]] != 0)) ++differing, which = f;
        std::string first = RunListsText(runs[current]), second = RunListsText(runs[k]);
        bool join = false;
        if (!withCodes) {
            // Without codes, superscript joins only with superscript and subscript only with
            // subscript, or runs having neither with each other.
            const bool supA = first.find("{\\sup\"") != std::string::npos, supB = second.find("{\\sup\"") != std::string::npos;
            const bool subA = first.find("{\\sub\"") != std::string::npos, subB = second.find("{\\sub\"") != std::string::npos;
            join = sameLook && differing == 0 && ((!supA && !supB && !subA && !subB) || (supA && supB) || (subA && subB));
        } else if (sameLook && a[kFontType] != 0) {
            if (differing == 0) {
                join = true;
            } else if (differing == 1) {
                const bool inCurrent = a[kFlags[which]] != 0;
                std::string& wrapped = inCurrent ? first : second;
                // Text that already holds a code is not wrapped in another. A bold "ab" followed
                // by a plain "cd" becomes {\b"ab"}cd, and the current run's bold flag is cleared
                // because the code now carries it.
                if (wrapped.find("{\\") == std::string::npos) {
                    wrapped = kCodes[which] + wrapped + "\"}";
                    if (inCurrent) CellBytes(runs[current].data())[kFlags[which]] = 0;
                    join = true;
                }
            }
        } else if (sameLook) {
            ++k;  // vector-font runs stay apart; the current run stays
            continue;
        }
        if (!join) {
            current = k++;
            continue;
        }
        const std::string joined = first + second;
        // The limit applies to the joined markup, codes included. Past it, the later run becomes
        // the current one.
        if (joined.size() > static_cast<std::size_t>(kTextMaxLength)) {
            current = k++;
            continue;
        }
        TextRun& target = runs[current];
        // Makes room before the longer text is written. Only the first 4 cells are carried over,
        // as the text is stored anew below. The pointer a refers to the old cells and must not be
        // used after the swap.
        if (target.size() < joined.size() / 48 + 4) {
            TextRun grown(joined.size() / 48 + 6);
            std::memset(grown.data(), 0, grown.size() * sizeof(Cgyz));
            std::memcpy(grown.data(), target.data(), 4 * sizeof(Cgyz));
            target.swap(grown);
        }
        SetTextRecordChars(target.data(), joined.c_str());
        // k stays where it is, since the next run has moved into this place and is now compared
        // with the grown current run.
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return 1;
}

// Splits everything first and then copies, so entries without a token end up empty and tokens
// beyond n are dropped. "a,b,c" with n = 2 fills a and b and returns 2. A null array gives 0.
int SplitTokensToArray(const std::string& text, std::string* array, int n, const char* delimiters)
{
    std::vector<std::string> all;
    SplitTokensToList(text, all, delimiters);
    for (int i = 0; array && i < n; ++i) array[i].clear();
    int filled = 0;
    for (; array && filled < n && filled < static_cast<int>(all.size()); ++filled) array[filled] = all[static_cast<std::size_t>(filled)];
    return filled;
}

// Skips delimiters to a token's start, then cuts at the next one, so ",a,,b" gives a and b. Null
// or empty delimiters leave a non-empty text as one token. The text must not be an element of the
// list, which is cleared before the text is read.
int SplitTokensToList(const std::string& text, std::vector<std::string>& list, const char* delimiters)
{
    list.clear();
    const std::string delims = delimiters ? delimiters : "";
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = text.find_first_not_of(delims, i);
        if (start == std::string::npos) break;
        const std::size_t end = text.find_first_of(delims, start);
        list.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        i = end + 1;
    }
    return static_cast<int>(list.size());
}
