/*
 * Builds the paths of snapshot files through one formatter, so writing, reading back and deleting
 * a generation all arrive at the same name for the same folder and run.
 */
#include "main/fileops/undo/undo_file_names.h"

#include <cstdio>

#include "main/base/result_ring.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "main/shell/input/command_loop.h"
#include "platform/files/win_paths.h"

namespace {

// No separator is put between folder and name, so the folder must bring its own; null counts as
// empty. Generations 2345 and 12345 give the same name.
std::string name_in(const char* folder, int generation, const char* extension)
{
    // host_format_number pads with zeros and keeps the last four digits.
    const std::string digits = host_format_number(generation, 4);
    char name[1024];
    std::snprintf(name, sizeof name, "%sUNDO_%d_%s%s", folder != nullptr ? folder : "",
                  command_loop_undo_run_number(), digits.c_str(),
                  extension != nullptr ? extension : ".GYW");
    return name;
}

const char* undo_folder()
{
    const Xval* x = host_xval();
    return x != nullptr ? x->undo_folder : "";
}

}  // namespace

const char* undo_make_file_name(int generation, const char* extension)
{
    // The formatted string is a temporary that ends with this statement, so the pointer returned
    // has to be the ring's.
    return host_ring_store(name_in(undo_folder(), generation, extension).c_str());
}

std::string undo_snapshot_path(int generation) { return name_in(undo_folder(), generation, ".GYW"); }

std::string undo_snapshot_path_in(const char* folder, int generation)
{
    return name_in(folder, generation, ".GYW");
}

std::string undo_snapshot_posix_path(const std::string& stored)
{
    return platform::resolve_stored_path(stored);
}
