// The user information panel and the school mode: the panel shows the
// program's version, the state of the classroom link and the user's
// details; in a classroom installation it is the login of a student, whose
// logins and logouts go to the attendance log.
#pragma once

#include "main/classroom/users/classroom_files.h"

// 1 when "教室.TXT" or "授業.TXT" exists in STD_SYS of the program folder.
int is_classroom_mode();
// 1 when the name has at least 2 bytes and, in school mode, a student
// number above 0 is set.
int user_info_complete();
// The student of the roster (1 when found).
int roster_lookup(long number, RosterEntry& out);
// 0 writes the login line and remembers the time, 1 the logout line with
// the commands run and the seconds since the login; 1 on success.
int attendance_log_write(int kind);

// The panel; in school mode "ｷｬﾝｾﾙ" ends the program.
void run_user_info_panel();
// In school mode empties name, school, course and class first (the number
// stays), then runs the panel.
void user_info_fresh_panel();
// Command J199: in school mode the logout line first, then the panel.
void user_info_relogin();

// The link line of the panel (CP932).
std::string user_info_link_line();

// Installs the hooks (reading the details with the host state, the panel at
// start-up, the school mode, the exit's logout) and command J199.
void users_install();
