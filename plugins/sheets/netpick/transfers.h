// Drawings opened from, stored to and looked for at a location: local files
// and shares through the host's drawing-file services, FTP folders through
// the FTP client module, with private transfer copies that are deleted once
// used and, when asked, the compressed transfer form.
#pragma once

#include <string>

#include "main/host/table/xval.h"
#include "plugins/sheets/netpick/drawing_locations.h"

namespace netpick {

// Why an FTP operation could not start.
enum class FtpReach { Ready, NoServer, NoFolder, Refused };
// Connects (when the path's host is not the connected one) and changes to
// the path's folder; the message line says what happens.  A server without
// TLS is used only after the user agreed, once per server.
FtpReach reach_ftp_folder(const PathParts& parts);
// The message line after an FTP operation.
void leave_ftp();

// 1 opened, 200 cancelled by the host, 0 failed (the drawing then keeps its
// name).
int open_drawing_from_path(const std::string& path, int mode, int option);
// 1 stored, 200 cancelled, 0 failed.
int store_drawing_to_path(const std::string& path, int mode, double scale, int flag);
bool drawing_path_exists(const std::string& path);
// The host's file dialog for a location; true when one was chosen.
bool choose_folder_dialog(const std::string& folder, const std::string& extension);
// The "参照" of the action panel: the second folder of the simultaneous copy.
void choose_dual_save_folder();

// A name we may keep as a local copy's extension: "." and up to four
// letters or digits of the remote name's extension, else none.
std::string transfer_extension(const std::string& ext);

}  // namespace netpick
