// Tables of host strings that commands hand to choice fields.
#pragma once

// Slot 305: entry `index` becomes a copy of text1 (the old one freed) and
// the following entries copies of text2..text10; null texts are skipped
// (their entries keep their values), and with text1 null nothing is
// written.  Returns the new first entry, or null.
char* set_string_choices(char** table, int index, const char* text1, const char* text2, const char* text3,
                         const char* text4, const char* text5, const char* text6, const char* text7,
                         const char* text8, const char* text9, const char* text10);
// Slot 306: frees entries first..last (inclusive) and sets them to null.
void free_string_range(char** table, int first, int last);
