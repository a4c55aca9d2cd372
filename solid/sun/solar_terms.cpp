// Solar terms, their declinations and equations of time, Julian days.
#include "solid/sun/solar_terms.h"

#include <cmath>

#include "solid/base/angle_helpers.h"
#include "solid/sun/numeration.h"

namespace {

// The mean orbit of the sun used for the equation of time: longitude of
// perigee and the equation of centre (degrees of mean anomaly M).
constexpr double kPerigeeLongitude = 282.94;
double EquationOfCentre(double M) {
    const double m = TranslateRadian(M);
    return 1.9148 * std::sin(m) + 0.0200 * std::sin(2.0 * m) + 0.0003 * std::sin(3.0 * m);
}

}  // namespace

namespace Solar {

const CString& GetSeasonName(int s) {
    static const CString names[kNumberOfSeason + 1] = {
        "\x8f\x74\x95\xaa",  // 春分
        "\x90\xb4\x96\xbe",  // 清明
        "\x8d\x92\x89\x4a",  // 穀雨
        "\x97\xa7\x89\xc4",  // 立夏
        "\x8f\xac\x96\x9e",  // 小満
        "\xe4\x8a\x8e\xed",  // 芒種
        "\x89\xc4\x8e\x8a",  // 夏至
        "\x8f\xac\x8f\x8b",  // 小暑
        "\x91\xe5\x8f\x8b",  // 大暑
        "\x97\xa7\x8f\x48",  // 立秋
        "\x8f\x88\x8f\x8b",  // 処暑
        "\x94\x92\x98\x49",  // 白露
        "\x8f\x48\x95\xaa",  // 秋分
        "\x8a\xa6\x98\x49",  // 寒露
        "\x91\x9a\x8d\x7e",  // 霜降
        "\x97\xa7\x93\x7e",  // 立冬
        "\x8f\xac\x90\xe1",  // 小雪
        "\x91\xe5\x90\xe1",  // 大雪
        "\x93\x7e\x8e\x8a",  // 冬至
        "\x8f\xac\x8a\xa6",  // 小寒
        "\x91\xe5\x8a\xa6",  // 大寒
        "\x97\xa7\x8f\x74",  // 立春
        "\x89\x4a\x90\x85",  // 雨水
        "\x8c\x5b\xe5\xad",  // 啓蟄
        "",
    };
    return names[(s >= 0 && s < kNumberOfSeason) ? s : kNumberOfSeason];
}

const CDegree& GetObliquity() {
    static const CDegree obliquity(23, 27, 0);
    return obliquity;
}

}  // namespace Solar

double GetEclipticLongitudeFromSeason(int s) { return s * SolidFifteenDegrees; }

double GetDeclinationFromEclipticLongitude(double L) {
    const double e = TranslateRadian(Solar::GetObliquity().GetValue());
    const double ce = std::cos(e);
    const double sl = std::sin(L);
    const double cl = std::cos(L);
    return std::atan2(sl * std::sin(e), std::sqrt(ce * ce * sl * sl + cl * cl));
}

double GetDeclinationFromSeason(int s) { return GetDeclinationFromEclipticLongitude(GetEclipticLongitudeFromSeason(s)); }

double GetEquationFromSeason(int s) {
    // The true longitude of the term; the mean longitude L0 is the one whose
    // equation of centre leads to it.
    const double lambda = 15.0 * s;
    double meanLongitude = lambda;
    for (int i = 0; i < 8; ++i) meanLongitude = lambda - EquationOfCentre(meanLongitude - kPerigeeLongitude);
    // Right ascension of the true sun on the equator.
    const double l = GetEclipticLongitudeFromSeason(s);
    const double e = TranslateRadian(Solar::GetObliquity().GetValue());
    const double alpha = TranslateDegree(std::atan2(std::cos(e) * std::sin(l), std::cos(l)));
    // Mean sun less true sun, in degrees of hour angle, then minutes.
    const double d = std::remainder(meanLongitude - alpha, 360.0);
    return 4.0 * d;
}

int GetCodeOfSeason(const CString& text) {
    for (int s = 0; s < Solar::kNumberOfSeason; ++s)
        if (text.Find(Solar::GetSeasonName(s), 0) >= 0) return s;
    return Solar::kNumberOfSeason;
}

double GetJulianDay(int year, int month, int day, int mode) {
    double y = year;
    double m = month;
    if (month <= 2) {
        m += 12.0;
        y -= 1.0;
    }
    const double jd = std::trunc(y * 0.25) + 365.0 * y - std::trunc(y * 0.01) + std::trunc((m - 2.0) * 30.59) +
                      std::trunc(y * 0.0025) + day + 1721088.5;
    return mode == 1 ? jd - 2400000.5 : jd;
}
