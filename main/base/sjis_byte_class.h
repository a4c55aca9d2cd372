// The one-byte Shift-JIS classifier the DXF reader uses.
#pragma once

// 0 for 0 and for control and invalid bytes, 1 for a single-byte character
// (0x20-0x7E, 0xA0-0xDF), 2 for a lead byte (0x81-0x9F, 0xE0-0xFC).  The
// argument is the byte as an int (only its low eight bits count).
int sjis_byte_class(int byte);
