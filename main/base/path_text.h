// Path and text helpers of the file code that the basic utilities build on:
// path normalisation, text replacement and the marked half-width runs.
#pragma once

// Normalised copy of a path as a host string that replaces the old one:
// "/" becomes "\", "\..\" folds into the folder before it, "\.\" becomes
// "\" and a leading ".\" is dropped.  Free with host_string_free.
char* path_normalize(char* old_result, const char* path);
// Normalises the buffer's path in place (the result is never longer).
char* path_normalize_in_place(char* buffer);
// Replaces every occurrence of the text by the replacement, in place.  The
// buffer holds at most capacity bytes (1024 when not given); a replacement
// that would not fit stops the replacing and leaves the text as it was at
// that point.
void str_replace_all(char* buffer, const char* text, const char* replacement,
                     int capacity = 1024);
// Converts each text between two "／" marks back to single-byte characters
// and removes the marks, in place.
void str_convert_marked_halfwidth(char* buffer);
