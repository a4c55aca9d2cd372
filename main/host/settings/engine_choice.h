// Which converter engine is installed: chosen once at start-up from the
// files of the system folder.
#pragma once

#include <string>

struct EngineChoice {
    std::string file;      // "GYZCAD.DLL", "GYZCADH.DLL" or empty
    std::string settings;  // "GYZCAD.INI", "GYZCADH.INI" or empty
    int mode = 0;          // 2 full engine, 1 second variant, 0 none
};

EngineChoice& host_engine_choice();
// Looks for the engine files in the system folder (stored path).
void host_choose_engine(const char* system_folder);

// The library a converter name stands for in the system folder (stored
// path): the file itself, or for a name "X.DLL" the file "X.so" found
// without regard to case.  The canonical POSIX path, only when it is a file
// lying inside the system folder; else empty.  Converters are found this way
// and nowhere else (not in the current folder, not through a stored path).
std::string host_find_system_library(const char* system_folder, const char* dll_name);
