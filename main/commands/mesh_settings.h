// The mesh of the view: pitch and origin of the current drawing, dot
// colour and size, eight memories of pitch and origin in the main settings
// file (memory 0 receives the mesh in force when the command starts).  The
// mesh is shown when the command ends, whatever ended it.
#pragma once

int cmd_mesh_settings();

// The working set of a memory: pitch x and y, origin x and y.
struct MeshSet {
    double pitch_x = 5, pitch_y = 5, origin_x = 0, origin_y = 0;
};
// Memory n (0..7) of the running command's section of the main settings
// file; numbers outside 0..7 read the defaults and write nothing.
MeshSet mesh_memory_read(int n);
void mesh_memory_write(int n, const MeshSet& set);
