// The drawing library's string toolkit: number text, substrings and repeats
// into a caller's buffer or a heap string, a character-aware search,
// full-width/half-width conversion and the token splitters of the
// comma-separated text files.  Texts are CP932.
//
// Functions named *_new_* take the caller's previous heap string (or null),
// reuse or release it and return the new one; the caller releases the
// result with host_string_free.
#pragma once

char* xtov_str_string(double value, int leading_mode, char* buffer);
char* xtov_mid_string(const char* text, int start, int count, char* buffer);
char* xtov_right_string(const char* text, int count, char* buffer);
char* xtov_string_string(int count, const char* text, char* buffer);
char* xtov_new_mid_string(char* old, const char* text, int start, int count);
char* xtov_new_right_string(char* old, const char* text, int count);
char* xtov_new_string_string(char* old, int count, const char* text);
char* xtov_new_string_memory(char* old, int size);
int xtov_instr(int start, const char* text, const char* pattern);
char* xtov_new_kacnv_string(char* old, const char* text);
char* xtov_new_akcnv_string(char* old, const char* text);
int xtov_input_string(char* text, char* token, const char* s1, const char* s2,
                      const char* s3, const char* s4, const char* s5, const char* s6,
                      const char* s7);

const char* xtov_strstr(const char* text, const char* pattern);
int xtov_split_token(char* line, char* token);
int xtov_split_token_wide(char* line, char* token);
void xtov_trim_quotes(char* text);
void xtov_strip_blanks(char* text);
