/*
 * Follows key assignments step by step: the command string goes into the type-ahead buffer, its
 * first byte is popped as the next key, and the loop ends at a key without an assignment.
 */
#include "main/host/settings/key_assignment.h"

#include "main/host/state/host_state.h"
#include "main/host/input/type_ahead.h"

namespace {

const char* entry_or_empty(const char* entry) { return entry != nullptr ? entry : ""; }

}  // namespace

int host_apply_key_assignments(int key)
{
    Xval* x = host_xval();
    if (x == nullptr) return key;
    for (int steps = 0; x->key_assign_on == 1 && steps < HOST_KEY_ASSIGNMENT_LIMIT; ++steps) {
        if (key == 255) {
            // 255 and 254 are prefixes whose number waits in the buffer. Clearing typed_text lets
            // the first byte of the string be looked up in char_keys on the next round.
            x->typed_text[0] = '\0';
            const int n = host_pop_typeahead_key();
            host_append_typeahead(entry_or_empty(n < 16 ? x->function_keys[n] : nullptr), 1);
        } else if (key == 254) {
            x->typed_text[0] = '\0';
            const int v = host_pop_typeahead_key();
            host_append_typeahead(entry_or_empty(x->ctrl_keys[v & 0xFF]), 1);
        } else if (key > 0 && key < 256 && x->typed_text[0] == '\0' &&
                   x->char_keys[key] != nullptr && x->char_keys[key][0] != '\0') {
            host_append_typeahead(x->char_keys[key], 1);
        } else {
            return key;
        }
        key = host_pop_typeahead_key();
        if (key == 0) return 0;
    }
    return key;
}
