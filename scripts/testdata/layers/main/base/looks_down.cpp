// A base file that includes the drawing files' image library, the leaf
// below it: allowed.
#include "main/files/format/codec/slot_words.h"
