// The menu's update command (最新版へアップデート): asks whether to save,
// fetches the updater Quorvel-UP when it is missing from the program
// folder (and installs it only when the signed version file of the update
// server names its SHA-256), starts it and ends the program.  The server
// and its key are the settings of Quorvel-UP.INI beside the program.  The
// fetches go to a private area of the temporary folder, never the program
// folder, and each stops at its cap and the deadline FETCH_TIMEOUT.
#pragma once

#include <string>

// Why fetching the updater failed.
enum class UpdateFetchFailure { kNone, kFailed, kTooLarge, kTimedOut };

// Fetches "quorvelupdate/Quorvel-UP.exe" from the server of the folder's
// Quorvel-UP.INI and puts it into the folder as "Quorvel-UP", checked
// against the hash on line 3 of the signed "quorvelupdate/Quorvel-UP.txt";
// true when it is in place (mode 0755).  Nothing is left behind on failure.
bool update_fetch_updater(const std::string& program_folder, UpdateFetchFailure* why = nullptr);

// The command: false when the program goes on (a refused save question, a
// failed fetch or start, each reported), true when the updater started and
// the program is closing.
bool update_command_run(const std::string& program_folder);
