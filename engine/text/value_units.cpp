/*
 * Turns stored values into display units and gives the CP932 texts for unit, month and weekday
 * names. ConvertToUnit and GetUnitName share one constant table, searched by the low byte of the
 * unit code, so a number and its label come from the same row. Rows with a settings key get their
 * size from the profile at each call, the others from a fixed divisor. Codes, days, months and
 * styles that are not known give the value back unchanged or an empty string, not an error.
 */
#include "engine/text/value_units.h"


#include "engine/records/engine_neighbours.h"
#include "engine/support/engine_settings.h"
#include "platform/files/ini_file.h"
#include "platform/text/cp932.h"
#include "platform/text/numeric_locale.h"

namespace {

// A row with a key must also have a fallback text, since the text is copied into a string and
// parsed whenever the setting is unusable.
struct UnitRow {
    int code;
    const char* name;     // UTF-8
    double divisor;       // 0: none
    const char* key;      // a setting that gives the size, or null
    const char* fallback; // its default text
    double keyFactor;     // the setting's value is multiplied by it
};

// Divisors are in millimetres, square or cubic millimetres. The tsubo and jou settings are in
// square metres, hence their factor of 1e6: 3.305124 becomes 3305124 mm2.
const UnitRow kUnitRows[] = {
    {16, "km", 1e6, nullptr, nullptr, 0},
    {17, "m", 1000, nullptr, nullptr, 0},
    {18, "cm", 10, nullptr, nullptr, 0},
    {19, "mm", 0, nullptr, nullptr, 0},
    {20, "ft", 304.8, nullptr, nullptr, 0},
    {21, "in", 25.4, nullptr, nullptr, 0},
    {22, "yd", 914.4, nullptr, nullptr, 0},
    {23, "間", 0, "UnitKen", "1818", 1},
    {24, "尺", 0, "UnitSyaku", "303", 1},
    {25, "寸", 0, "UnitSun", "30.3", 1},
    {32, "km2", 1e12, nullptr, nullptr, 0},
    {33, "m2", 1e6, nullptr, nullptr, 0},
    {34, "cm2", 100, nullptr, nullptr, 0},
    {35, "mm2", 0, nullptr, nullptr, 0},
    {36, "ft2", 92903.04, nullptr, nullptr, 0},
    {37, "in2", 645.16, nullptr, nullptr, 0},
    {38, "yd2", 836127.36, nullptr, nullptr, 0},
    {48, "坪", 0, "UnitTsubo", "3.305124", 1e6},
    {49, "ha", 1e10, nullptr, nullptr, 0},
    {50, "a", 1e8, nullptr, nullptr, 0},
    {52, "畳", 0, "UnitJou", "1.652562", 1e6},
    {64, "km3", 1e18, nullptr, nullptr, 0},
    {65, "m3", 1e9, nullptr, nullptr, 0},
    {66, "cm3", 1000, nullptr, nullptr, 0},
    {67, "mm3", 0, nullptr, nullptr, 0},
    {68, "ft3", 28316846.592, nullptr, nullptr, 0},
    {69, "in3", 16387.064, nullptr, nullptr, 0},
    {70, "yd3", 764554857.984, nullptr, nullptr, 0},
    {71, "l", 1e6, nullptr, nullptr, 0},
    {72, "ml", 1000, nullptr, nullptr, 0},
    {73, "cc", 1000, nullptr, nullptr, 0},
};

const UnitRow* ValueUnitsRow(int code)
{
    // Higher bits are ignored: 0x111 finds row 17, the metre.
    const int c = code & 0xFF;
    for (const UnitRow& row : kUnitRows)
        if (row.code == c) return &row;
    return nullptr;
}

// The size a traditional unit takes from the settings file.  A setting
// that is no positive number keeps the default size, so a broken setting
// never divides a drawing's values by zero.
double ValueUnitsSettingSize(const UnitRow& row)
{
    const std::string path = EngineProfilePath();
    std::string text = row.fallback;
    if (!path.empty()) text = platform::ini_read_string(path, "General", row.key, row.fallback);
    double size = platform::parse_double_c(text.c_str());
    // The negated test also catches NaN, which a plain size <= 0 would let through. The upper
    // bound turns away infinity and keeps the product with a factor of 1e6 finite.
    if (!(size > 0) || size > 1e300) size = platform::parse_double_c(row.fallback);
    return size * row.keyFactor;
}

// Picks entry n (0-based) of a list of names (CP932) separated by line
// feeds.
std::string ValueUnitsListEntry(const std::string& list, int n)
{
    // Skips n line feeds, then cuts up to the next one or the end of the list. A byte search is
    // enough because no CP932 trail byte equals a line feed.
    std::size_t start = 0;
    for (int k = 0; k < n; ++k) {
        start = list.find('\n', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    const std::size_t end = list.find('\n', start);
    return list.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

double ConvertToUnit(double value, int unitCode)
{
    const UnitRow* row = ValueUnitsRow(unitCode);
    if (!row) return value;
    // The key is tested before the divisor: keyed rows hold divisor 0 and would otherwise pass for
    // base units.
    if (row->key) return value / ValueUnitsSettingSize(*row);
    if (row->divisor == 0) return value;
    return value / row->divisor;
}

std::string GetUnitName(int unitCode)
{
    const UnitRow* row = ValueUnitsRow(unitCode);
    if (!row) return {};
    return platform::utf8_to_cp932(row->name);
}

std::string GetMonthName(int month, int style)
{
    static const char* const kShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* const kLong[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    if (month < 1 || month > 12) return {};
    if (style == 1) return kShort[month - 1];
    if (style == 2) return kLong[month - 1];
    return {};
}

std::string GetWeekdayName(int day, int style)
{
    static const char* const kShort[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kLong[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    if (day < 1 || day > 7) return {};
    switch (style) {
    case 1: return kShort[day - 1];
    case 2: return kLong[day - 1];
    case 3: {
        // Converted once, at the first call. Day 2 asks for entry 1, the text after the first line
        // feed.
        static const std::string kList = platform::utf8_to_cp932("日\n月\n火\n水\n木\n金\n土\n\n");
        return ValueUnitsListEntry(kList, day - 1);
    }
    case 4: {
        static const std::string kList =
            platform::utf8_to_cp932("日曜日\n月曜日\n火曜日\n水曜日\n木曜日\n金曜日\n土曜日\n\n");
        return ValueUnitsListEntry(kList, day - 1);
    }
    default: return {};
    }
}
