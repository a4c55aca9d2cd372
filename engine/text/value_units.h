// Lengths, areas and volumes from the drawing's millimetre base into the
// units texts and tables show (metric, imperial and the traditional
// Japanese ken, shaku, sun, tsubo and jou), with the unit's display name.
// The traditional units take their sizes from the engine's settings file
// ([General] UnitKen, UnitSyaku, UnitSun, UnitTsubo, UnitJou), read again on
// every conversion.
#pragma once

#include <string>

// The value divided by the unit's size; a code outside the table (only its
// low byte counts) and the base units give the value unchanged.
double ConvertToUnit(double value, int unitCode);
// The unit's name (CP932), empty for a code outside the table.
std::string GetUnitName(int unitCode);

// The English month names: style 1 "Jan" .., style 2 "January" ..; empty
// for another month (1..12) or style.
std::string GetMonthName(int month, int style);
// The weekday names, day 1 Sunday .. 7 Saturday: style 1 "Sun", 2
// "Sunday", 3 "日", 4 "日曜日" (CP932); empty for another day or style.
std::string GetWeekdayName(int day, int style);
