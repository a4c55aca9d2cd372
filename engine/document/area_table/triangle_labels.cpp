/*
 * Turns a triangle number into its label text as a decimal number, a Latin letter or a kana,
 * depending on the kind. Letters and kana start again when their sequence is used up, so such
 * labels can repeat within a table, while decimal ones do not.
 */
#include "engine/document/area_table/triangle_labels.h"

#include "engine/support/mbcs_strings.h"
#include "platform/text/cp932.h"

#include <cstdio>
#include <vector>

namespace {

// The kana tables, split into one Shift-JIS character per entry once.
std::vector<std::string> KanaTable(const char* utf8)
{
    const std::string bytes = platform::utf8_to_cp932(utf8);
    std::vector<std::string> entries;
    // Steps by two bytes, so a table string may hold only characters that take two bytes in code
    // page 932.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) entries.push_back(bytes.substr(i, 2));
    return entries;
}

const std::vector<std::string>& Table(int kind)
{
    // Built on the first call and kept, so the returned reference stays valid. kind must be 6 to
    // 9.
    static const std::vector<std::string> tables[4] = {
        KanaTable("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"),
        KanaTable("アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"),
        KanaTable("いろはにほへとちりぬるをわかよたれそつねならむうゐのおくやまけふこえてあさきゆめみしゑひもせす"),
        KanaTable("イロハニホヘトチリヌルヲワカヨタレソツネナラムウヰノオクヤマケフコエテアサキユメミシヱヒモセス"),
    };
    return tables[kind - 6];
}

// Entry (n - 1) mod length, counted from 0, never negative.
int CycleIndex(int n, int length)
{
    // Widened so that n - 1 cannot overflow at the smallest int. For length 26, n = 27 gives 0,
    // and n = 0 gives -1, lifted to 25.
    long long r = (static_cast<long long>(n) - 1) % length;
    if (r < 0) r += length;
    return static_cast<int>(r);
}

std::string FullWidth(const std::string& text)
{
    // Room for each byte to become two, plus the terminator; the excess is cut off afterwards.
    std::string out(text.size() * 2 + 1, '\0');
    const int written = ToFullWidth(text.c_str(), out.data());
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::string Decimal(int n)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", n);
    return buffer;
}

}  // namespace

std::string MakeSansyaLabel(int kind, int n)
{
    switch (kind) {
    case 1:
        return FullWidth(Decimal(n));
    case 2:
    case 3:
    case 4:
    case 5: {
        const char first = (kind <= 3) ? 'A' : 'a';
        const std::string letter(1, static_cast<char>(first + CycleIndex(n, 26)));
        return (kind == 3 || kind == 5) ? FullWidth(letter) : letter;
    }
    case 6:
    case 7:
    case 8:
    case 9: {
        const std::vector<std::string>& table = Table(kind);
        // The length comes from the table because they differ: 46 entries for kinds 6 and 7, 47
        // for 8 and 9.
        return table[static_cast<std::size_t>(CycleIndex(n, static_cast<int>(table.size())))];
    }
    default:
        return Decimal(n);
    }
}
