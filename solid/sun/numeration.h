// CNumeration: a number written in mixed places, each place counting units
// of the place below it; CDegree (degrees, minutes, seconds of 360 degrees)
// and COclock (hours, minutes, seconds of 24 hours) are its two kinds.
//
// The number is kept both as a real value and as its places.  Whichever
// was set last is the master (IsMadeByDecimal: 1 the value, 0 the places)
// and the other follows it.  The places hold magnitudes; the sign is kept
// apart, and full cycles of the first place (whole turns, whole days) are
// counted in the overflow, which texts do not show.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/base/solid_string.h"

// One place of a numeration: units in one unit of the place above (for the
// first place: in a full cycle) and the unit marks written after it.
struct SNumPlace {
    int gauge;
    const char* longUnit;   // Shift-JIS
    const char* shortUnit;
};

class SOLIDCORE_API CNumeration {
public:
    virtual ~CNumeration();
    // Copies every field; only as many places as this numeration has.
    virtual CNumeration& operator=(const CNumeration& other);
    // The row of place i (0 .. number of places - 1); raises the
    // bad-argument text for another i.
    virtual const SNumPlace& GetGauge(int i) const = 0;

    // The value is the master; the places follow it, the last one rounded
    // to the nearest unit (with a carry into the places above, so that
    // 10.99999999 degrees read 11 degrees 0 minutes 0 seconds).
    void SetValue(double v);
    // One integer per place, most significant first; the places are the
    // master.  Magnitudes carry upwards (0 degrees 90 minutes become 1
    // degree 30 minutes) and the sign of the least significant non-zero
    // integer is the sign of the number.
    void SetValue(const int* places);
    // Reads places with unit marks ("35度40分", "N35d40m", "8:15:30");
    // a text without them gives the integer it starts with.
    void SetValue(const CString& text);

    // The places 0 .. lastPlace with their unit marks (long ones when
    // longUnits is not 0), "-" in front of a negative number; the last
    // place written is rounded by the one below it.
    CString GetText(int lastPlace, int longUnits) const;

    double GetValue() const { return value; }
    int GetValue(int i) const;  // magnitude of place i, 0 outside
    int GetSign() const { return sign; }
    int GetOverflow() const { return overflow; }
    int GetNumberOfPlace() const { return numberOfPlace; }
    int IsMadeByDecimal() const { return madeByDecimal; }

protected:
    explicit CNumeration(int places);
    CNumeration(const CNumeration& other);

private:
    // Brings the follower side in line with the master.
    void SetSlave();
    void SetPlacesFromValue();
    void SetValueFromPlaces();
    // Reads the places with the long (1) or short (0) unit marks; true
    // when at least one place was found.
    bool SetEachPlace(const CString& text, int longUnits);

    int madeByDecimal;
    int numberOfPlace;
    int* places;
    int sign;
    int overflow;
    double value;
};

class SOLIDCORE_API CDegree : public CNumeration {
public:
    CDegree(double v = 0.0);
    CDegree(int d, int m, int s);
    CDegree(const CDegree& other);
    ~CDegree() override;
    CDegree& operator=(const CNumeration& other) override;
    CDegree& operator=(const CDegree& other);
    const SNumPlace& GetGauge(int i) const override;

    void SetDegree(int d, int m, int s);
};

class SOLIDCORE_API COclock : public CNumeration {
public:
    COclock(double v = 0.0);
    COclock(int h, int m, int s);
    COclock(const COclock& other);
    ~COclock() override;
    COclock& operator=(const CNumeration& other) override;
    COclock& operator=(const COclock& other);
    const SNumPlace& GetGauge(int i) const override;

    void SetOclock(int h, int m, int s);
};
