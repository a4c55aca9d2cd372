// Units, month and weekday names, dates by pictures and the era table;
// the era of every day is checked against ICU's Japanese calendar when the
// tests are built with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "engine/api/app/engine_app.h"
#include "engine/text/date_pictures.h"
#include "engine/text/value_units.h"
#include "engine/support/number_pictures.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"

#ifdef QV_HAVE_ICU
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#endif

namespace {

// The expected texts are written in UTF-8 here, while the functions under test answer in CP932.
std::string ValueTestSjis(const char* utf8) { return platform::utf8_to_cp932(utf8); }

// The environment's time zone for one test.
class TimeZoneGuard {
public:
    // The old value is copied into a string before setenv, which may make the pointer from getenv
    // invalid. tzset makes the C library take up the new zone.
    explicit TimeZoneGuard(const char* zone)
    {
        if (const char* v = std::getenv("TZ")) saved_ = v;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZoneGuard()
    {
        // A variable that was not set before is removed again rather than left empty.
        if (saved_) ::setenv("TZ", saved_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    // A copy would restore the zone a second time, so copying is ruled out.
    TimeZoneGuard(const TimeZoneGuard&) = delete;
    TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

private:
    // Holds no value when TZ was not set, which differs from a TZ set to an empty text.
    std::optional<std::string> saved_;
};

// Seconds of a local time in the current zone.
int64_t LocalTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    // mktime reads the fields in the current zone, so a TimeZoneGuard has to be in place before
    // this is called. Years count from 1900 and months from 0.
    std::tm tm {};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // -1 leaves it to mktime to find out whether summer time applies.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

TEST(ValuePictures, IntegersAndSizes)
{
    EXPECT_EQ(FormatIntegerPattern(100, "1/#,##0"), "1/100");
    // Text before the number picture is kept, as in "1/100", but text after it is dropped.
    EXPECT_EQ(FormatIntegerPattern(100, "#,##0 pages"), "100");
    EXPECT_EQ(FormatIntegerPattern(1234, "S=1/#,##0"), "S=1/1,234");
    // A picture without digit places gets the number appended.
    EXPECT_EQ(FormatIntegerPattern(7, "abc"), "abc7");
    // 1536 / 1024 = 1.5. Without a unit in the picture the bytes are shown as they are, and the
    // blank before a unit is left out.
    EXPECT_EQ(FormatSizePattern(1536, "0.0KB"), "1.5KB");
    EXPECT_EQ(FormatSizePattern(1536, "#,##0 B"), "1,536B");
    EXPECT_EQ(FormatSizePattern(1536, "0"), "1536");
    EXPECT_EQ(FormatSizePattern(3.0 * 1024 * 1024, "0MB"), "3MB");
}

TEST(ValueUnits, TableAndNames)
{
    platform::test::ScratchFolder home;
    platform::test::HomeFolderGuard guard(home.path());
    ScopedEngineSettings settings;
    // Points the settings at an empty scratch folder, so the default unit sizes apply whatever the
    // machine has configured.
    theApp.m_strInitPath.clear();
    engineSettings.m_strEngineFolder = home.path();
    EXPECT_DOUBLE_EQ(ConvertToUnit(1818, 23), 1.0);
    // The value is 1818 x 1818, the square of the length that makes one of unit 23.
    EXPECT_DOUBLE_EQ(ConvertToUnit(3.305124e6, 48), 1.0);
    EXPECT_DOUBLE_EQ(ConvertToUnit(2500, 17), 2.5);
    EXPECT_DOUBLE_EQ(ConvertToUnit(2500, 0x100 + 17), 2.5);  // only the low byte counts
    EXPECT_DOUBLE_EQ(ConvertToUnit(12.5, 19), 12.5);
    // Units 19 and 26 both leave the value alone; only 19 has a name.
    EXPECT_DOUBLE_EQ(ConvertToUnit(12.5, 26), 12.5);
    EXPECT_EQ(GetUnitName(26), "");
    EXPECT_EQ(GetUnitName(71), "l");
    EXPECT_EQ(GetUnitName(19), "mm");
    EXPECT_EQ(GetUnitName(23), ValueTestSjis("間"));
    EXPECT_EQ(GetUnitName(52), ValueTestSjis("畳"));
}

TEST(ValueUnits, SettingsAreReadOnEveryConversion)
{
    platform::test::ScratchFolder home;
    platform::test::HomeFolderGuard guard(home.path());
    ScopedEngineSettings settings;
    theApp.m_strInitPath.clear();
    engineSettings.m_strEngineFolder = home.path();
    // UnitKen replaces the default 1818 of unit 23, so 4000 / 2000 = 2. UnitJou is a million times
    // smaller than the value it is compared with: 1.62 stands for 1.62e6.
    platform::test::write_text(home / "GYZCAD.INI", "[General]\nUnitKen=2000\nUnitJou=1.62\n");
    EXPECT_DOUBLE_EQ(ConvertToUnit(4000, 23), 2.0);
    EXPECT_DOUBLE_EQ(ConvertToUnit(1.62e6, 52), 1.0);
    // The new file takes effect without any reset in between, which a cached setting would not
    // allow. It covers a text, a negative number and zero.
    platform::test::write_text(home / "GYZCAD.INI", "[General]\nUnitKen=abc\nUnitSyaku=-3\nUnitSun=0\n");
    // Settings that are no positive size keep the default one.
    EXPECT_DOUBLE_EQ(ConvertToUnit(1818, 23), 1.0);
    EXPECT_DOUBLE_EQ(ConvertToUnit(303, 24), 1.0);
    EXPECT_DOUBLE_EQ(ConvertToUnit(30.3, 25), 1.0);
}

TEST(ValueUnits, MonthAndWeekdayNames)
{
    EXPECT_EQ(GetMonthName(5, 1), "May");
    // May reads the same short and long, so September shows that style 2 is the full name.
    EXPECT_EQ(GetMonthName(5, 2), "May");
    EXPECT_EQ(GetMonthName(9, 2), "September");
    // Months run from 1 to 12; a number outside, or an unknown style, gives an empty text.
    EXPECT_EQ(GetMonthName(0, 1), "");
    EXPECT_EQ(GetMonthName(13, 1), "");
    EXPECT_EQ(GetMonthName(1, 3), "");
    EXPECT_EQ(GetWeekdayName(0, 1), "");
    EXPECT_EQ(GetWeekdayName(8, 2), "");
    // Weekdays count from 1 for Sunday, so 3 is Tuesday and 7 Saturday. Styles 1 and 2 are
    // English, 3 and 4 Japanese, each pair short and then full.
    EXPECT_EQ(GetWeekdayName(3, 1), "Tue");
    EXPECT_EQ(GetWeekdayName(7, 2), "Saturday");
    EXPECT_EQ(GetWeekdayName(1, 3), ValueTestSjis("日"));
    EXPECT_EQ(GetWeekdayName(7, 4), ValueTestSjis("土曜日"));
    EXPECT_EQ(GetWeekdayName(2, 5), "");
}

TEST(DatePictures, FieldsByPicture)
{
    // Must come before LocalTime, since the time is made in the current zone and the expected
    // texts are in that zone too.
    TimeZoneGuard zone("Asia/Tokyo");
    // A Tuesday with one-digit fields throughout, so that padded and unpadded pictures give
    // different texts. Minutes are n, because m is the month.
    const int64_t t = LocalTime(2024, 3, 5, 7, 8, 9);
    struct Case {
        const char* picture;
        const char* text;
    } cases[] = {
        {"yyyy/mm/dd hh:nn:ss", "2024/03/05 07:08:09"},
        {"y/m/d h:n:s", "24/3/5 7:8:9"},
        {"yy", "24"},
        {"yyy", "2024"},
        {"mmm mmmm", "Mar March"},
        {"MMM", "Mar"},
        {"ddd", "Tue"},
        {"dddd", "Tuesday"},
        {"DDDD", "Tuesday"},
        {"dDd", "055"},  // a mixed group is no weekday name: "dD" the day, then "d"
        {"aa", "aa"},
        {"h am/pm", "7 am"},
        {"at", "at"},
    };
    // The picture is printed on failure, as the line is the same for every case.
    for (const Case& c : cases) EXPECT_EQ(FormatDateTimePattern(t, c.picture), c.text) << c.picture;
    EXPECT_EQ(FormatDateTimePattern(t, "aaa"), ValueTestSjis("火"));
    EXPECT_EQ(FormatDateTimePattern(t, "aaaa"), ValueTestSjis("火曜日"));
    EXPECT_EQ(FormatDateTimePattern(t, ValueTestSjis("yyyy年m月d日")), ValueTestSjis("2024年3月5日"));
    // The trail byte of ソ (0x5C) and of 表 are copied, never read as tokens.
    EXPECT_EQ(FormatDateTimePattern(t, ValueTestSjis("表ソd")), ValueTestSjis("表ソ5"));
    // 15 - 12 = 3. The case of the marker follows the picture, "am/pm" or "AM/PM".
    EXPECT_EQ(FormatDateTimePattern(LocalTime(2024, 3, 5, 15, 0, 0), "h am/pm"), "3 pm");
    // Midnight shows as 0 and noon as 12, so the hour is not turned into 12 at night.
    EXPECT_EQ(FormatDateTimePattern(LocalTime(2024, 3, 5, 0, 30, 0), "h AM/PM"), "0 AM");
    EXPECT_EQ(FormatDateTimePattern(LocalTime(2024, 3, 5, 12, 30, 0), "hh AM/PM"), "12 PM");
    EXPECT_EQ(FormatDateTimePattern(LocalTime(2024, 3, 5, 9, 5, 0), "HH"), "09");
    EXPECT_EQ(FormatDateTimePattern(LocalTime(2024, 3, 5, 9, 5, 0), "HH:NN"), "09:05");
}

TEST(DatePictures, ErasAtTheirBoundaries)
{
    TimeZoneGuard zone("Asia/Tokyo");
    // The first eight rows pair the last day of an era with the first day of the next. The era
    // year counts its first calendar year as 1: 1926 - 1912 + 1 = 15.
    struct Case {
        int y, m, d;
        const char* g;     // era letter
        const char* gg;    // first character
        const char* ggg;   // era name
        const char* e;
        const char* ee;
    } cases[] = {
        {1912, 7, 29, "M", "明", "明治", "45", "45"}, {1912, 7, 30, "T", "大", "大正", "1", "01"},
        {1926, 12, 24, "T", "大", "大正", "15", "15"}, {1926, 12, 25, "S", "昭", "昭和", "1", "01"},
        {1989, 1, 7, "S", "昭", "昭和", "64", "64"},  {1989, 1, 8, "H", "平", "平成", "1", "01"},
        {2019, 4, 30, "H", "平", "平成", "31", "31"}, {2019, 5, 1, "R", "令", "令和", "1", "01"},
        {2026, 12, 19, "R", "令", "令和", "8", "08"},
    };
    for (const Case& c : cases) {
        // Noon keeps the time well away from the change of day.
        const int64_t t = LocalTime(c.y, c.m, c.d, 12);
        EXPECT_EQ(FormatDateTimePattern(t, "g"), c.g) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(FormatDateTimePattern(t, "gg"), ValueTestSjis(c.gg));
        EXPECT_EQ(FormatDateTimePattern(t, "ggg"), ValueTestSjis(c.ggg));
        // A fourth g adds nothing to the era name.
        EXPECT_EQ(FormatDateTimePattern(t, "gggg"), ValueTestSjis(c.ggg));
        EXPECT_EQ(FormatDateTimePattern(t, "e"), c.e);
        EXPECT_EQ(FormatDateTimePattern(t, "ee"), c.ee);
    }
    // One second after midnight in Tokyo is still 30 April in UTC, so the era has to follow the
    // local date.
    EXPECT_EQ(FormatDateTimePattern(LocalTime(2019, 5, 1, 0, 0, 1), ValueTestSjis("ggge年m月d日")), ValueTestSjis("令和1年5月1日"));
    // Before Meiji there is no era.
    EXPECT_EQ(FormatDateTimePattern(LocalTime(1867, 12, 31, 12), "[ggg e g]"), "[  ]");
    EXPECT_EQ(FormatDateTimePattern(LocalTime(1868, 1, 1, 12), "ggg e g"), ValueTestSjis("明治 1 M"));
}

#ifdef QV_HAVE_ICU
TEST(DatePictures, ErasAgreeWithIcuJapaneseCalendar)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale("ja_JP@calendar=japanese");
    // createInstance takes ownership of the zone it is given, so it gets a clone of the shared GMT
    // object.
    std::unique_ptr<icu::Calendar> japanese(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
    icu::SimpleDateFormat eraFormat(icu::UnicodeString("GGGG"), locale, status);
    // ICU calls do nothing once the status holds an error, so one check covers both objects. It
    // has to come before the calendar pointer is used.
    ASSERT_TRUE(U_SUCCESS(status));
    eraFormat.setTimeZone(*icu::TimeZone::getGMT());
    icu::GregorianCalendar gregorian(*icu::TimeZone::getGMT(), status);
    ASSERT_TRUE(U_SUCCESS(status));
    // A new calendar holds the current time; clearing it removes the leftover milliseconds.
    gregorian.clear();
    gregorian.set(1873, UCAL_JANUARY, 1, 12, 0, 0);
    int mismatches = 0;
    // Goes day by day until the year passes 2100, or stops at five mismatches so that one wrong
    // boundary does not flood the output.
    for (int n = 0; mismatches < 5; ++n) {
        const UDate when = gregorian.getTime(status);
        // ICU months count from 0, while JapaneseEraOf is called with 1 to 12.
        const int y = gregorian.get(UCAL_YEAR, status), m = gregorian.get(UCAL_MONTH, status) + 1,
                  d = gregorian.get(UCAL_DATE, status);
        if (y > 2100) break;
        japanese->setTime(when, status);
        const int eraYear = japanese->get(UCAL_YEAR, status);
        icu::UnicodeString eraText;
        eraFormat.format(when, eraText);
        std::string eraUtf8;
        eraText.toUTF8String(eraUtf8);
        JapaneseEraDay ours;
        ASSERT_TRUE(JapaneseEraOf(y, m, d, &ours));
        // Our name is in CP932 and is converted before it is compared with ICU's UTF-8 text.
        if (platform::cp932_to_utf8(ours.name) != eraUtf8 || ours.year != eraYear) {
            ++mismatches;
            ADD_FAILURE() << y << "-" << m << "-" << d << ": ICU " << eraUtf8 << " " << eraYear;
        }
        // add carries over into the next month and year, leap days included.
        gregorian.add(UCAL_DATE, 1, status);
    }
    // The status is shared by the ICU calls of the loop, so an error in any of those that take it
    // shows up here.
    EXPECT_TRUE(U_SUCCESS(status));
    EXPECT_EQ(mismatches, 0);
}
#endif

}  // namespace
