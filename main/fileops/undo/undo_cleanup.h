// Deleting old undo snapshot files by age, for every run of the program
// (each run names its files with its own run number), and the date bound it
// uses.
#pragma once

#include <string>
#include <vector>

// The date `days` days before today (local time) as yyyymmdd, counting
// every month as 31 days, so the result may name a day that does not exist
// (the 30th of February); it serves only as a bound.  Each output may be
// null.
int date_days_before(int days, int* year, int* month, int* day);
// The same counted from a given date (yyyymmdd).
int date_days_before_from(int today, int days, int* year, int* month, int* day);

// The snapshot files "UNDO_*.GYW" (any run) of the folder (stored form
// ending in "\") whose last write was on or before the date (yyyymmdd,
// local time); folders are skipped.  POSIX paths.
std::vector<std::string> undo_old_snapshots(const char* folder, int cutoff);
// Deletes them; the number actually deleted.
int undo_delete_old_snapshots(const char* folder, int cutoff);
