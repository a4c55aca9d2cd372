// The settings file a converter engine reads before it converts: written
// afresh before every use of a converter, so that each conversion runs with
// the same fixed options (how Gyw files are read and written, the colour
// maps, the fonts of the current drawing) and the user's three export
// options from "GYZCADBV.INI".  The install tree is read-only, so both files
// live in the per-user copy of the system folder, where the engine reads
// them.
#pragma once

#include <string>

// Writes the settings file of that name ("GYZCAD.INI" or "GYZCADH.INI") in
// the per-user copy of the system folder, after deleting "GYZCAD.INI" there
// whatever the name.  Failures are not reported (the converter then runs
// with what it finds).
void write_engine_settings_file(const char* settings_name);

// POSIX path of a file of that name in the per-user copy of the system
// folder (the settings files and the export options file).
std::string engine_settings_path(const char* name);

// The three export options of "GYZCADBV.INI" (section "DWGWrite"),
// truncated to whole numbers; defaults 0, 0 and 3.
struct EngineExportOptions {
    int use_by_layer_color = 0;
    int use_by_layer_line_type = 0;
    int dwg_version = 3;
};
EngineExportOptions read_engine_export_options();
