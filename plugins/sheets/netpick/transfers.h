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

// One action of the user against FTP servers (a refresh of the selector's
// lists, an open, a store): its operations share the one deadline
// "ftp_timeout" and list a folder once; a stoppable one ends at a click on
// the selector's 中止 (stop_button_at says where it stands).
class FtpAction {
public:
    explicit FtpAction(bool stoppable);
    ~FtpAction();
    FtpAction(const FtpAction&) = delete;
    FtpAction& operator=(const FtpAction&) = delete;
};
// The panel cells of the selector's 中止 (row, first and last column).
void stop_button_at(int row, int first, int last);
// Why the last FTP operation stopped, when its action passed its deadline,
// was stopped by the user or refused a data connection from elsewhere (a
// listing's message, or a file's with its name); "" for any other failure.
std::string ftp_stop_message(bool listing, const std::string& remote = "");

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
