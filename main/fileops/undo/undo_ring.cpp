#include "main/fileops/undo/undo_ring.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "main/drawlib/store/scratch_drawings.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/fileops/undo/undo_file_names.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/runner/command_runner.h"
#include "main/host/settings/undo_settings.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/view/view_services.h"
#include "main/host/view/view_surface.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"
#include "platform/system/message_box.h"

namespace {

// What tells a snapshot file this run wrote from anything that may later
// stand at its path: the entry's identity, its size and its last write
// (inode numbers are reused at once for a new file).
struct Written {
    platform::FileIdentity id;
    std::uint64_t size = 0;
    platform::FileTime time = 0;
    bool operator==(const Written&) const = default;
};

bool look(const std::string& posix, Written& out)
{
    platform::DirEntry entry;
    if (!platform::entry_identity(posix, out.id) || !platform::file_info(posix, entry) || entry.is_dir)
        return false;
    out.size = entry.size;
    out.time = entry.write_time;
    return true;
}

// Every snapshot file this run wrote, by POSIX path.
std::map<std::string, Written>& written()
{
    static std::map<std::string, Written> files;
    return files;
}
// Set after a failed snapshot was reported; cleared by the next success.
bool g_failure_told = false;
// Set once the ring was reset or holds a snapshot: until then (a drawing
// started without an open or a new drawing) the current generation has no
// snapshot either, and the first checkpoint goes there as after a reset.
bool g_started = false;

int& oldest() { return host_undo_settings().generations[0]; }
int& newest() { return host_undo_settings().generations[1]; }
int& current() { return host_undo_settings().generations[2]; }

int count() { return host_undo_settings().undo_depth; }

int step(int index, int by)
{
    const int n = count();
    return ((index + by) % n + n) % n;
}

void undo_ring_warning_sound()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->play_error_sound != nullptr) t->play_error_sound();
}

// The drawing's record of its own file, kept across a silent read.
struct FileRecord {
    char path[sizeof ZumenRecord::file_path];
    char drive[sizeof ZumenRecord::file_drive];
    char dir[sizeof ZumenRecord::file_dir];
    char name[sizeof ZumenRecord::file_name];
    char ext[sizeof ZumenRecord::file_ext];
    char label[sizeof ZumenRecord::file_folder_label];
    explicit FileRecord(const ZumenRecord* z)
    {
        std::memcpy(path, z->file_path, sizeof path);
        std::memcpy(drive, z->file_drive, sizeof drive);
        std::memcpy(dir, z->file_dir, sizeof dir);
        std::memcpy(name, z->file_name, sizeof name);
        std::memcpy(ext, z->file_ext, sizeof ext);
        std::memcpy(label, z->file_folder_label, sizeof label);
    }
    void put_back(ZumenRecord* z) const
    {
        std::memcpy(z->file_path, path, sizeof path);
        std::memcpy(z->file_drive, drive, sizeof drive);
        std::memcpy(z->file_dir, dir, sizeof dir);
        std::memcpy(z->file_name, name, sizeof name);
        std::memcpy(z->file_ext, ext, sizeof ext);
        std::memcpy(z->file_folder_label, label, sizeof label);
    }
};

// Writes the whole drawing as a Gyw snapshot (the settings embedded as
// control texts).  The file image comes from the format layer and is
// written as a new file of our own: created exclusively with mode 0600,
// never through a symbolic link (whatever stood at the name, which carries
// this run's number, is taken away first; a link goes, never what it
// points to).  The drawing keeps its name and its primitives.
bool write_snapshot(ZumenRecord* z, const std::string& stored)
{
    z->control_text_write = 1;
    std::string bytes;
    const std::string posix = undo_snapshot_posix_path(stored);
    written().erase(posix);
    if (!xtov_write_bytes(z, ".GYW", 0, -1.0, bytes)) return false;
    platform::DirEntry entry;
    if (platform::file_info(posix, entry) && entry.is_dir) return false;
    std::remove(posix.c_str());
    if (platform::write_new_file(posix, bytes.data(), bytes.size()) != 0) return false;
    Written w;
    if (!look(posix, w)) return false;
    written()[posix] = w;
    return true;
}

// Whether the file at the path is the snapshot this run wrote there.
bool ours(const std::string& posix)
{
    auto it = written().find(posix);
    Written now;
    return it != written().end() && look(posix, now) && now == it->second;
}

// Reads a snapshot silently into the drawing; false (and the drawing as it
// was) when the file is not this run's snapshot or cannot be read.
bool read_snapshot(ZumenRecord* z, const std::string& stored)
{
    const std::string posix = undo_snapshot_posix_path(stored);
    if (!ours(posix)) return false;
    z->control_text_read = 1;
    Xproc* t = host_xproc();
    if (t != nullptr && t->file_open_drawing != nullptr) {
        // The open service may leave part of a failed read in the drawing
        // (its repair runs whatever the read did); a trial read into a
        // scratch drawing first keeps the drawing whole when the snapshot
        // is damaged.
        {
            ScratchDrawingLease scratch;
            if (scratch.get() == nullptr || xtov_read(scratch.get(), stored.c_str(), 0) != 1) return false;
        }
        return t->file_open_drawing(z, stored.c_str(), 0, -1) == 1;
    }
    const FileRecord keep(z);
    const int result = xtov_read(z, stored.c_str(), 0);  // leaves the drawing as it was on failure
    keep.put_back(z);
    return result == 1;
}

void report_failed_snapshot(const std::string& stored)
{
    if (g_failure_told) return;
    g_failure_told = true;
    const std::string text = host_text("アンドゥファイルを書き込めませんでした。\n") + stored +
                             host_text("\nここまでの変更は元に戻せません。");
    platform::message_box(text, host_text("アンドゥファイル"), platform::MB_OK_ONLY | platform::MB_ICON_WARNING);
}

int move(int by)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr || !undo_enabled()) {
        undo_ring_warning_sound();
        return 0;
    }
    // Changes not recorded yet become the newest generation first: undo
    // can then step back over the last command's changes (its checkpoint
    // was taken at its start) and redo brings them back; a redo after new
    // changes finds them the newest and does not throw them away.
    if (x->changed_flag != 0) undo_save_generation(1);
    if (current() == (by < 0 ? oldest() : newest())) {
        undo_ring_warning_sound();
        return 0;
    }
    const int target = step(current(), by);
    // The part of the drawing on the screen, in world coordinates.
    Xproc* t = host_xproc();
    const bool convert = t != nullptr && t->screen_to_world_x != nullptr && t->screen_to_world_y != nullptr;
    double left = 0, top = 0, right = 0, bottom = 0;
    if (convert) {
        left = t->screen_to_world_x(0);
        right = t->screen_to_world_x(host_view_client_width());
        top = t->screen_to_world_y(0);
        bottom = t->screen_to_world_y(host_view_client_height());
    }
    if (!read_snapshot(z, undo_snapshot_path(target))) {
        undo_ring_warning_sound();
        return 0;
    }
    current() = target;
    if (convert) host_set_view_window(z, left, top, right, bottom, 0);
    // The drawing differs from its file (if it has one) after every step.
    z->edit_flag = 1;
    if (t != nullptr && t->host_redraw_view != nullptr)
        t->host_redraw_view();
    else
        host_redraw_view();
    x->changed_flag = 0;
    return 1;
}

}  // namespace

bool undo_enabled() { return host_undo_settings().undo_switch != 0 && count() >= 1; }

UndoRingPosition undo_ring_position() { return UndoRingPosition{oldest(), newest(), current()}; }

int undo_save_generation(int mode)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    // The ring starts again for a drawing opened or made new: the lines the
    // default click ran from a click in the old drawing end with it, and no
    // rubber band stays from there.
    if (mode == 0) host_end_idle_lines();
    if (x == nullptr || !undo_enabled()) return 0;
    if (mode == 0) {
        oldest() = newest() = current() = 0;
        x->undo_flag = 1;
        g_started = true;
        return 1;
    }
    if (z == nullptr) return 0;
    // Pending after a reset: the current generation has no snapshot yet, so
    // the next one of any mode goes there, without advancing.
    const bool pending = x->undo_flag != 0 || !g_started;
    if (mode == 1 && !pending && x->changed_flag == 0) return 0;
    // Where the snapshot goes: the current generation while pending, else
    // the next one (dropping the oldest when the ring is full).
    UndoRingPosition next = undo_ring_position();
    if (!pending) {
        next.current = step(next.current, 1);
        next.newest = next.current;
        if (next.oldest == next.newest) next.oldest = step(next.oldest, 1);
    }
    const std::string stored = undo_snapshot_path(next.current);
    if (!write_snapshot(z, stored)) {
        report_failed_snapshot(stored);
        return 0;
    }
    g_failure_told = false;
    g_started = true;
    oldest() = next.oldest;
    newest() = next.newest;
    current() = next.current;
    x->undo_flag = 0;
    // Changes recorded here stay unsaved changes of the drawing; a
    // checkpoint of an unchanged drawing (the first one after start-up or
    // an open) leaves it unmodified.
    if (x->changed_flag != 0) z->edit_flag = 1;
    x->changed_flag = 0;
    return 1;
}

int undo_step_back() { return move(-1); }
int undo_step_forward() { return move(1); }

int undo_toggle()
{
    const Xval* x = host_xval();
    if (x != nullptr && x->shift_held != 0)
        undo_step_forward();
    else
        undo_step_back();
    return 1;
}

int undo_delete_run_snapshots(const char* folder, int generations)
{
    int deleted = 0;
    for (int g = 0; g < generations; ++g) {
        const std::string posix = undo_snapshot_posix_path(undo_snapshot_path_in(folder, g));
        if (ours(posix) && std::remove(posix.c_str()) == 0) ++deleted;
        written().erase(posix);
    }
    return deleted;
}

void undo_ring_forget()
{
    written().clear();
    g_failure_told = false;
    g_started = false;
}
