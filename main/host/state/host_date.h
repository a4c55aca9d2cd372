// Today's date for the plug-in runner.
#pragma once

// Stores today's year, month, day and yyyymmdd in the host state's `today`
// fields (when a host state exists) and returns the date moved by a number
// of months as yyyymmdd.  The day is kept as it is (31 January + 1 month
// gives 31 February as a number).
int host_today_yyyymmdd(int month_offset);

// The same computation for a given date (for tests and callers with a date).
int host_date_plus_months(int year, int month, int day, int month_offset);
