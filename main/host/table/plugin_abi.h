// The plug-in side of the command interface: what a command plug-in exports
// and how the host calls it.  A plug-in is a MODULE library loaded for one
// command run; it includes this header (through the qv_plugin_sdk target)
// and defines, with C linkage:
//
//   StartDLL(table, state)  required: keeps both pointers, writes
//                           plugin_version, plugin_title and
//                           plugin_description, registers its commands
//                           through slot 339; may set error_flag with a
//                           text in error_text to refuse the run
//   EndDLL()                required: releases what StartDLL took
//   one command entry per registered command, named like it, taking the
//   command name:           QV_PLUGIN_COMMAND(SAMPLELINE) { ... }
//   USA(), USSR(), UDRAW()  optional hooks: own cursor, own rubber band,
//                           overlay of every repaint (device context in
//                           udraw_dc)
//   UPRINT(0, dc)           optional hook: overlay of a printed page
//   CommandIcon16(name)     optional: the 16 x 16 button picture of a
//                           command (see below)
//   HostServices(services)  optional: receives the record of the host's
//                           services beyond the table (below), after
//                           StartDLL of a command run
//
// Everything else stays hidden: plug-ins are built with hidden visibility
// and -fno-gnu-unique, so that unloading really unloads them and every run
// starts with fresh globals.
#pragma once

#include <cstdint>

#include "main/host/table/xproc.h"
#include "main/host/table/xval.h"

#define QV_PLUGIN_API __attribute__((visibility("default")))

// The host version; a plug-in that needs a newer host is refused.
constexpr double QV_HOST_VERSION = 102.348;

// 16 x 16 button pictures.  The picture of a command is a table of 256
// COLORREF values (0x00BBGGRR), row by row from the top left, returned by the
// plug-in's CommandIcon16 for the command's export name (null: no picture).
// The colour of the top-left pixel is the transparent colour.
constexpr int QV_ICON_SIDE = 16;
constexpr int QV_ICON_PIXELS = QV_ICON_SIDE * QV_ICON_SIDE;

// The host's services beyond the callback table, handed to a plug-in's
// optional HostServices export before its command runs.  The table's slots
// are a fixed contract; what a command needs that no slot serves (a dialog
// of the window system) is offered here.  `size` is the record's size in
// bytes, so a later service is added at the end and a plug-in checks that
// the record reaches it.  The record lives as long as the host.
struct PluginHostServices {
    int32_t size;
    // The colour dialog: starts at `start` (0x00BBGGRR) and offers the
    // sixteen colours of `custom` as its custom colours; 1 with the colour
    // in *chosen when the user confirmed, 0 when cancelled.
    int (*choose_colour)(uint32_t start, const uint32_t* custom, uint32_t* chosen);
    // 1 once the program has been asked to close (every input wait then
    // answers as the right button does): a command that the right button
    // does not end ends then.
    int (*closing)();
    // Starts a program (a stored path, CP932) with the arguments (CP932
    // texts), each handed to it as one argument and never read by a shell;
    // does not wait for it.  1 when it started, 0 when it could not (no such
    // program, not a program file).
    int (*start_program)(const char* program, const char* const* args, int count);
    // Secrets of the user (protected with a private key of this user, as
    // "QVSEC1:..." texts).  protect_secret: the protected text of the n
    // bytes of `secret` into `out` (out_size bytes with its closing zero);
    // its length, or 0 when it could not be protected or does not fit.
    int (*protect_secret)(const char* secret, int n, char* out, int out_size);
    // unprotect_secret: the secret of a stored value into `out` (out_size
    // bytes), its length in *n: 1 a protected value opened, 2 a value
    // without the mark (a clear secret, as it stands), 0 a protected value
    // that does not open (key lost, value changed; `out` empty).
    int (*unprotect_secret)(const char* stored, char* out, int out_size, int* n);
    // A new empty private file for a transfer, below the user's cache folder
    // ($XDG_CACHE_HOME/quorvel/ftp/, mode 0700), made exclusively with mode
    // 0600 under a unique name ending in `ext` ("." and up to four letters
    // or digits; anything else gives no extension); its stored path and its
    // POSIX path; 1 when made.
    int (*private_transfer_file)(const char* ext, char* stored, int stored_size, char* posix, int posix_size);
    // A local folder (stored path) made, or removed when it is empty; 1 done.
    int (*make_folder)(const char* stored);
    int (*remove_empty_folder)(const char* stored);
    // A new private work folder of this run: made with mkdtemp (mode 0700)
    // inside the process's private temporary folder, its stored path with a
    // closing "\" into `stored` (stored_size bytes); 1 when made.  Nobody
    // else can plant a file or a link in it.
    int (*private_work_folder)(char* stored, int stored_size);
    // 1 when the stored path names an existing folder (a link to one counts).
    int (*folder_exists)(const char* stored);
    // 1 when a file may be written at the stored path `target` for a
    // drawing in the stored folder `folder`: inside it or below it once
    // links are followed, and an ordinary file or absent.
    int (*file_target_inside)(const char* folder, const char* target);
    // Copies an ordinary file (stored paths; names found ignoring ASCII
    // case) over `target`; 1 when copied.  A source that is a folder, a
    // device or a pipe is not read.
    int (*copy_ordinary_file)(const char* source, const char* target);
    // What the converters of the last file-to-file conversion (slot 570)
    // could not take from its source or left out of its target, which a
    // conversion asked for no messages does not show: the open notice's
    // bits | the save notice's bits << 8 (0 nothing), and with a buffer of
    // `size` bytes the messages the user would read (CP932).
    int (*conversion_notices)(char* buffer, int size);
};

extern "C" {
QV_PLUGIN_API void HostServices(const PluginHostServices* services);
QV_PLUGIN_API void StartDLL(Xproc* table, Xval* state);
QV_PLUGIN_API void EndDLL();
QV_PLUGIN_API void USA();
QV_PLUGIN_API void USSR();
QV_PLUGIN_API void UDRAW();
QV_PLUGIN_API void UPRINT(int zero, HostDC dc);
QV_PLUGIN_API const uint32_t* CommandIcon16(const char* command_name);
}

// Declares (or, followed by a body, defines) the command entry NAME.
#define QV_PLUGIN_COMMAND(NAME) extern "C" QV_PLUGIN_API void NAME(const char* command_name)

// How the host sees the exports.
using PluginStartFn = void (*)(Xproc* table, Xval* state);
using PluginEndFn = void (*)();
using PluginHookFn = void (*)();
using PluginPrintHookFn = void (*)(int zero, HostDC dc);
using PluginCommandFn = void (*)(const char* command_name);
using PluginIconFn = const uint32_t* (*)(const char* command_name);
using PluginServicesFn = void (*)(const PluginHostServices* services);
