// The interactive text tool: texts typed on the message line and placed
// with the mouse (write), typed and put in place of picked texts (replace),
// or picked and edited (edit), by the set's `replace` field.
#pragma once

#include "main/host/table/text_param_set.h"

// `initial` (may be null: the set's text stays) starts the input.  Repeat
// not 0 places the same text again (write) or picks further texts
// (replace, edit).  0 when text input ends in write or replace mode (and
// for a mode other than 0..2), 1 when replace or edit mode ends after an
// edit.  The set's set_string holds the last text afterwards.
int textparam_write_or_replace_text(TextParamSet* set, const char* initial, int repeat, void* unused1,
                                    int unused2);

// The text cut to fit `size` bytes with its zero, never inside a
// double-byte character.
void texts_copy_whole_characters(char* buffer, int size, const char* text);
