// Help mode of the command runner (see command_help.cpp).
#pragma once

#include <string>

#include "main/host/table/xval.h"

// The stored help pattern of the request in Xval ("..._<code>_HELP.*").
std::string host_help_pattern(const Xval* x);
// Opens the help files that match the pattern and have an allowed document
// type; returns how many were handed to the viewer.
int host_open_help_files(const std::string& stored_pattern);
// Opens the request's help files, shows title, description and pattern and
// waits for one input; true when that input was a right click (the command
// is then cancelled and keep_waiting set).
bool host_show_command_help();
