// What a converter could not take from a file it read ("GyzGetOpenNotice")
// and what it left out of a file it wrote ("GyzGetSaveNotice"), as the
// messages the user reads: each notice bit its own message naming the file
// as the user knows it (its POSIX path), in the order they are shown.
#pragma once

#include <string>
#include <vector>

// The file of a stored path as the messages name it (CP932).
std::string converter_notice_file(const char* stored_path);
// The messages (CP932) of an open notice and of a save notice.
std::vector<std::string> converter_open_notice_messages(int notice, const char* stored_path);
std::vector<std::string> converter_save_notice_messages(int notice, const char* stored_path);
// Shows each in an OK box with the binding's caption.
void converter_show_messages(const std::vector<std::string>& messages);
