/*
 * Replaces or frees runs of host strings in a caller's table. The caller must supply a table that
 * is long enough, since no length is passed.
 */
#include "main/shell/fields/string_choices.h"

#include "main/base/host_strings.h"

char* set_string_choices(char** table, int index, const char* text1, const char* text2, const char* text3,
                         const char* text4, const char* text5, const char* text6, const char* text7,
                         const char* text8, const char* text9, const char* text10)
{
    if (table == nullptr || text1 == nullptr || index < 0) return nullptr;
    const char* texts[10] = {text1, text2, text3, text4, text5, text6, text7, text8, text9, text10};
    // Each old pointer goes to host_string_assign and its result is stored back, so entries must
    // be initialised beforehand.
    for (int k = 0; k < 10; ++k)
        if (texts[k] != nullptr) table[index + k] = host_string_assign(table[index + k], texts[k], nullptr, 0);
    return table[index];
}

void free_string_range(char** table, int first, int last)
{
    if (table == nullptr || first < 0) return;
    for (int i = first; i <= last; ++i) table[i] = static_cast<char*>(host_string_free(table[i]));
}
