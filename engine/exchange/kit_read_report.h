// What a read of a DWG or DXF file found damaged and mended or left out,
// so that the caller can say the drawing it opened is not whole.
#pragma once

struct KitReadReport {
    // Entities and other records left out for damage, records of a handle
    // the file gives twice, references that lead nowhere or to the wrong
    // kind, and a file cut short (counted once).
    int damaged = 0;
};
