/*
 * Narrows the host's byte classes to three codes, folding everything else into 0.
 */
#include "main/base/sjis_byte_class.h"

#include "main/base/basic_utils.h"

int sjis_byte_class(int byte)
{
    switch (host_sjis_byte_class(static_cast<unsigned char>(byte & 0xFF))) {
    case SJIS_SINGLE: return 1;
    case SJIS_LEAD: return 2;
    default: return 0;
    }
}
