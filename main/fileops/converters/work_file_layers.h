// The layers of a work file that a DWG or DXF save hands to the engine, as
// other programs are to find them in the file: the settings layer 200
// hidden (the engine's document also freezes it, value 150), and a layer
// the drawing names "0" (another program's layer "0", which a DXF file
// brought to a layer of the drawing's own) written as the engine's layer 0,
// which DWG and DXF files call "0", when the drawing's layer 0 holds
// nothing: otherwise the engine names it apart ("000-1").  The drawing is
// as it was when the object goes.
#pragma once

#include <string>
#include <vector>

#include "main/drawlib/store/zumen_record.h"

class WorkFileLayers {
public:
    // Changes nothing unless for_others.
    WorkFileLayers(ZumenRecord* z, int start, bool for_others);
    ~WorkFileLayers();
    WorkFileLayers(const WorkFileLayers&) = delete;
    WorkFileLayers& operator=(const WorkFileLayers&) = delete;

private:
    ZumenRecord* z_;
    bool for_others_;
    int32_t settings_shown_ = 1;
    int named_zero_ = -1;          // the layer named "0" written as layer 0
    std::string named_zero_name_;  // its name, put back
    std::vector<int> moved_;       // its primitives' slots
};

// The settings layer of the drawing (the settings texts, the program's aids).
constexpr int kWorkFileSettingsLayer = 200;

// After a DWG or DXF file was read through the engine: what the file had on
// its layer "0" (the engine's layer 0, which the program keeps for what its
// commands draw while they run, and the work file hands over locked) goes
// to a layer of the drawing's own named "0", as the program's DXF reader
// gives it: the one so named, else the lowest layer of 1 .. 254 but 200
// that holds nothing and has no name; shown and not locked.  From the
// index `start` on (a merge keeps what lay there before).
void work_file_layer_zero_to_own_layer(ZumenRecord* z, int start);
