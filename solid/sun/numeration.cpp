// Numbers in mixed places: angles and clock times.
#include "solid/sun/numeration.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "solid/base/engine_exception.h"
#include "solid/base/tolerance.h"
#include "solid/text/number_reading.h"

namespace {

// The search for a number stops at the first of these characters, so the N of "N35d40m" is passed
// over while a sign stays with its digits.
constexpr char kNumberStart[] = "-+.0123456789";

// 度 分 秒, and the short marks.
constexpr SNumPlace kDegreePlaces[3] = {
    {360, "\x93\x78", "d"},
    {60, "\x95\xaa", "m"},
    {60, "\x95\x62", "s"},
};
// 時 分 秒, and the short marks (the seconds have none).
constexpr SNumPlace kOclockPlaces[3] = {
    {24, "\x8e\x9e", ":"},
    {60, "\x95\xaa", ":"},
    {60, "\x95\x62", ""},
};

int ClampToInt(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

// numberOfPlace is declared before places, so the clamped count is ready when the array is sized.
// No setter may run here: GetGauge is pure virtual until a derived constructor's body is reached.
CNumeration::CNumeration(int n)
    : madeByDecimal(1), numberOfPlace(n < 1 ? 1 : n), places(new int[static_cast<std::size_t>(numberOfPlace)]()),
      sign(0), overflow(0), value(0.0) {}

CNumeration::CNumeration(const CNumeration& other)
    : madeByDecimal(other.madeByDecimal), numberOfPlace(other.numberOfPlace),
      places(new int[static_cast<std::size_t>(other.numberOfPlace)]), sign(other.sign), overflow(other.overflow),
      value(other.value) {
    std::copy(other.places, other.places + numberOfPlace, places);
}

CNumeration::~CNumeration() { delete[] places; }

// The array keeps its size, and surplus places become 0. Nothing is recomputed, so the places stay
// as counted under the other object's gauges.
CNumeration& CNumeration::operator=(const CNumeration& other) {
    if (this == &other) return *this;
    madeByDecimal = other.madeByDecimal;
    sign = other.sign;
    overflow = other.overflow;
    value = other.value;
    const int n = std::min(numberOfPlace, other.numberOfPlace);
    std::copy(other.places, other.places + n, places);
    std::fill(places + n, places + numberOfPlace, 0);
    return *this;
}

int CNumeration::GetValue(int i) const { return i >= 0 && i < numberOfPlace ? places[i] : 0; }

void CNumeration::SetValue(double v) {
    value = v;
    madeByDecimal = 1;
    SetSlave();
}

// Goes from the least significant place upwards, because a carry must be known before the place
// above is reduced. For 0, 90, 0 in degrees, 90 % 60 leaves 30 and carries 1; for 25 hours, 25 %
// 24 leaves 1 and the overflow gets 1. The array must hold numberOfPlace integers.
void CNumeration::SetValue(const int* given) {
    madeByDecimal = 0;
    sign = 0;
    overflow = 0;
    long long carry = 0;
    for (int i = numberOfPlace - 1; i >= 0; --i) {
        const long long g = given[i];
        // The first non-zero integer met from below settles the sign: 10, -5, 0 is negative, with
        // the magnitude 10 + 5/60.
        if (sign == 0) sign = g > 0 ? 1 : (g < 0 ? -1 : 0);
        const long long b = carry + (g < 0 ? -g : g);
        const long long gauge = GetGauge(i).gauge;
        places[i] = static_cast<int>(b % gauge);
        carry = b / gauge;
    }
    overflow = ClampToInt(carry);
    SetSlave();
}

void CNumeration::SetSlave() {
    if (madeByDecimal == 1)
        SetPlacesFromValue();
    else
        SetValueFromPlaces();
}

// Takes off the full cycles, then peels one place at a time: the whole part is the place, and the
// fraction times the next gauge goes on. 12.5 degrees give 12, then 0.5 * 60 = 30, then 0.
void CNumeration::SetPlacesFromValue() {
    sign = getSign(value, 1e-6);
    overflow = 0;
    std::fill(places, places + numberOfPlace, 0);
    // Infinity and NaN have no places, and casting them to int would be undefined; value itself
    // keeps what was given.
    if (!std::isfinite(value)) {
        sign = 0;
        return;
    }
    const double gauge0 = GetGauge(0).gauge;
    const double magnitude = std::fabs(value);
    const double cycles = std::floor(magnitude / gauge0);
    double r = 0.0;
    if (cycles > INT_MAX) {
        overflow = INT_MAX;
        r = std::fmod(magnitude, gauge0);
    } else {
        overflow = static_cast<int>(cycles);
        r = magnitude - gauge0 * cycles;
    }
    const int last = numberOfPlace - 1;
    for (int i = 0; i <= last; ++i) {
        // Half a unit before the floor rounds to the nearest: 10.99999999 degrees reach the
        // seconds as 59.999964, which becomes 60.
        if (i == last) r += 0.5;
        const double whole = std::floor(r);
        places[i] = static_cast<int>(whole);
        r -= whole;
        if (i != last) r *= GetGauge(i + 1).gauge;
    }
    // The rounding of the last place carries into the places above; the
    // first place may then show its full gauge (360 degrees, 24 hours).
    for (int i = last; i > 0 && places[i] >= GetGauge(i).gauge; --i) {
        // Going upwards lets one carry cause the next: 10, 59, 60 becomes 10, 60, 0 and then 11,
        // 0, 0.
        places[i] -= GetGauge(i).gauge;
        ++places[i - 1];
    }
}

// Adds a place, then divides by its gauge to express the sum in units of the place above: 35, 40,
// 0 gives 40 / 60 = 0.6667, then 35.6667. The first place is not divided, as its gauge measures a
// full cycle.
void CNumeration::SetValueFromPlaces() {
    double v = 0.0;
    for (int i = numberOfPlace - 1; i >= 0; --i) {
        v += places[i];
        if (i > 0) v /= GetGauge(i).gauge;
    }
    value = (static_cast<double>(GetGauge(0).gauge) * overflow + v) * sign;
}

// Works from left to right and cuts rest at the mark just found. A place whose mark is missing
// stays 0 and leaves its number in rest, so the 40 of "40m" is refused as degrees and then taken
// as minutes.
bool CNumeration::SetEachPlace(const CString& text, int longUnits) {
    sign = 0;
    bool found = false;
    CString rest = text;
    for (int i = 0; i < numberOfPlace; ++i) {
        places[i] = 0;
        const int digit = rest.FindOneOf(kNumberStart);
        if (digit < 0) continue;
        rest = rest.Mid(digit);
        const SNumPlace& row = GetGauge(i);
        const int unit = rest.Find(longUnits ? row.longUnit : row.shortUnit, 0);
        if (unit < 0) continue;
        found = true;
        bool negative = false;
        const int number = SolidText::ReadInteger(rest.view(), &negative);
        // The sign as written, so that "-0度30分" is negative too.
        if (sign == 0) sign = number > 0 ? 1 : ((number < 0 || negative) ? -1 : 0);
        // INT_MIN has no positive counterpart in int, so its magnitude is cut to INT_MAX.
        places[i] = number == INT_MIN ? INT_MAX : (number < 0 ? -number : number);
        rest = rest.Mid(unit);
    }
    return found;
}

void CNumeration::SetValue(const CString& text) {
    SetValue(0.0);
    // Short marks are tried when no long one was found; SetEachPlace starts by resetting the sign
    // and resets each place it visits.
    if (SetEachPlace(text, 1) || SetEachPlace(text, 0)) {
        madeByDecimal = 0;
        overflow = 0;
        SetSlave();
        return;
    }
    std::fill(places, places + numberOfPlace, 0);
    sign = 0;
    const int digit = text.FindOneOf(kNumberStart);
    // Without marks the integer becomes the value and the master, so "12.75" gives 12.
    SetValue(digit < 0 ? 0.0 : static_cast<double>(SolidText::ReadInteger(text.view().substr(digit))));
}

CString CNumeration::GetText(int lastPlace, int longUnits) const {
    const int last = std::min(lastPlace, numberOfPlace - 1);
    CString out = sign == -1 ? CString("-") : CString();
    for (int i = 0; i <= last; ++i) {
        long long n = places[i];
        // 12 degrees 30 minutes cut to degrees add floor(30 / 60 + 0.5) = 1 and read 13; the
        // lowest place has nothing below it to round by.
        if (i == last && i + 1 < numberOfPlace)
            n += static_cast<long long>(std::floor(static_cast<double>(places[i + 1]) / GetGauge(i + 1).gauge + 0.5));
        out.AppendFormat("%lld", n);
        const SNumPlace& row = GetGauge(i);
        out += longUnits ? row.longUnit : row.shortUnit;
    }
    return out;
}

CDegree::CDegree(double v) : CNumeration(3) { SetValue(v); }

CDegree::CDegree(int d, int m, int s) : CNumeration(3) { SetDegree(d, m, s); }

CDegree::CDegree(const CDegree& other) = default;

CDegree::~CDegree() = default;

CDegree& CDegree::operator=(const CNumeration& other) {
    // The qualified name bypasses virtual dispatch; an unqualified call would enter this override
    // again without end.
    CNumeration::operator=(other);
    return *this;
}

CDegree& CDegree::operator=(const CDegree& other) {
    CNumeration::operator=(other);
    return *this;
}

const SNumPlace& CDegree::GetGauge(int i) const {
    if (i < 0 || i > 2) ThrowBadArgument();
    return kDegreePlaces[i];
}

void CDegree::SetDegree(int d, int m, int s) {
    const int given[3] = {d, m, s};
    SetValue(given);
}

COclock::COclock(double v) : CNumeration(3) { SetValue(v); }

COclock::COclock(int h, int m, int s) : CNumeration(3) { SetOclock(h, m, s); }

COclock::COclock(const COclock& other) = default;

COclock::~COclock() = default;

COclock& COclock::operator=(const CNumeration& other) {
    CNumeration::operator=(other);
    return *this;
}

COclock& COclock::operator=(const COclock& other) {
    CNumeration::operator=(other);
    return *this;
}

const SNumPlace& COclock::GetGauge(int i) const {
    if (i < 0 || i > 2) ThrowBadArgument();
    return kOclockPlaces[i];
}

void COclock::SetOclock(int h, int m, int s) {
    const int given[3] = {h, m, s};
    SetValue(given);
}
