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
