/*
 * Opens, stores and looks up drawings whose location may be a local path or an FTP folder. Each
 * path is classified first: a local one goes straight to the host's file services and makes the
 * code forget the connected server, while an FTP one goes through reach_ftp_folder, which connects
 * or reuses the connection and then changes folder. Transfers pass through private temporary
 * files, packed or unpacked on the way where needed, and a drawing opened or stored this way is
 * afterwards named after the path the caller gave. The remembered host, the stop button's cells
 * and the action depth outlive the single call.
 */
#include "plugins/sheets/netpick/transfers.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "plugins/common/host_services.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/netpick/netpick_state.h"
#include "plugins/sheets/netpick/transfer_codec.h"
#include "setup/ftp/ftp_easy.h"

namespace netpick {

namespace {

// Letter case does not matter in host names, so "SRV" and "srv" count as one server. The text
// compared still holds any port, so "srv" and "srv:2121" differ and lead to a new connection.
bool transfers_same_host(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    // The casts matter: tolower takes values of unsigned char, and a byte above 0x7F held in a
    // signed char would reach it as a negative number.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The settings key that remembers the user's consent to plain FTP for a host.
std::string transfers_consent_key(const std::string& host)
{
    // The caller passes the host with its port, so consent is kept per port: "srv-1:2121" gives
    // "plain_ftp_ok_srv_1_2121". Anything but a letter or digit becomes "_".
    std::string key = "plain_ftp_ok_";
    for (char c : host) key += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return key;
}

// The largest drawing a download takes (MiB) and the most seconds one FTP
// operation may take: "ftp_max_mib" and "ftp_timeout" of "FTP-SECTION".
int transfers_max_mib()
{
    const int mib = read_setting_int("ftp_max_mib", kSelectorSection, 256);
    // A value outside 1 to 4096 is replaced by the default, not clamped: both 0 and 5000 give 256.
    return mib >= 1 && mib <= 4096 ? mib : 256;
}

// Seconds from 1 to 3600 are taken as they are; anything else falls back to the FTP module's
// default, so a setting of 0 cannot switch the deadline off.
int transfers_deadline()
{
    const int seconds = read_setting_int("ftp_timeout", kSelectorSection, kFtpEasyDefaultDeadline);
    return seconds >= 1 && seconds <= 3600 ? seconds : kFtpEasyDefaultDeadline;
}

// Where the selector's 中止 stands, in panel cells.
struct TransfersStopButton {
    // A negative row means that no button has been placed; the poll then returns before it looks
    // at any event.
    int row = -1, first = 0, last = 0;
};
// One instance shared by stop_button_at, which writes it, and transfers_stop_poll, which reads it;
// hence the reference.
TransfersStopButton& transfers_stop_button()
{
    static TransfersStopButton b;
    return b;
}

// The FTP module's poll while it waits on a server: the window's events
// are handled, and a left press on the selector's 中止 stops the action.
// Every other event is taken as seen, as a wait would take it.
int transfers_stop_poll(void*)
{
    // Returns 1 to stop the running FTP operation and 0 to let it go on.
    const TransfersStopButton& b = transfers_stop_button();
    Xval* x = plugkit::xv();
    if (x == nullptr || b.row < 0 || x->panel_bar == nullptr) return 0;
    plugkit::host<&Xproc::pump_messages_until_idle>();
    // Cell sizes that are not positive are replaced by 8 by 16 pixels, so the button keeps an area
    // that can be hit.
    const int cw = plugkit::panel_cell_width() > 0 ? plugkit::panel_cell_width() : 8;
    const int rh = plugkit::panel_row_height() > 0 ? plugkit::panel_row_height() : 16;
    // The last column belongs to the button, hence the + 1. With cells 8 wide, columns 10 to 13
    // span 80 up to but not including 112 pixels from the panel's left edge.
    const double left = x->panel_rect[0] + b.first * cw, right = x->panel_rect[0] + (b.last + 1) * cw;
    const double top = x->panel_rect[1] + b.row * rh, bottom = top + rh;
    // At most 64 events are taken per poll, so a steady stream of mouse moves cannot keep the
    // transfer waiting.
    for (int events = 0; events < 64 && plugkit::host<&Xproc::input_event_ready>() == 1; ++events) {
        // input_result still holds the result of the event before, so a press counts when it
        // begins; a button held down since an earlier event is not a new press. This must be read
        // before input_result is overwritten below.
        const bool left_press = x->event_result == 1 && x->input_result != 1;
        const bool on_stop = x->event_x >= left && x->event_x < right && x->event_y >= top && x->event_y < bottom;
        x->cursor_x = x->event_x;
        x->cursor_y = x->event_y;
        x->input_result = x->event_result;
        if (left_press && on_stop) return 1;
    }
    return 0;
}

// Why a download stopped, when it passed a limit or was stopped.
void transfers_report_limit(const std::string& remote)
{
    char text[1400];
    // Cancellation and a data connection from elsewhere have their text in ftp_stop_message; size
    // and deadline are worded here, and any other failure shows nothing.
    const std::string stopped = ftp_stop_message(false, remote);
    if (!stopped.empty() && FtpEasyLastStatus() != kFtpEasyTimedOut) {
        acknowledge(stopped.c_str());
        return;
    }
    if (FtpEasyLastStatus() == kFtpEasyTooLarge)
        std::snprintf(text, sizeof text, "\x83T\x81[\x83o\x81[\x82\xCC\x90}\x96\xCA\x82\xAA\x91\xE5\x82\xAB\x82\xB7\x82\xAC\x82\xE9\x82\xBD\x82\xDF\x81i%d MB \x82\xDC\x82\xC5\x81j\x81""A\x8C\xC4\x82\xD1\x8Fo\x82\xB5\x82\xF0\x92\x86\x8E~\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B[%s]" /* サーバーの図面が大きすぎるため（%d MB まで）、呼び出しを中止しました。[%s] */,
                      transfers_max_mib(), remote.c_str());
    else if (FtpEasyLastStatus() == kFtpEasyTimedOut)
        std::snprintf(text, sizeof text, "\x83T\x81[\x83o\x81[\x82\xA9\x82\xE7\x82\xCC\x8E\xF3\x90M\x82\xAA\x8E\x9E\x8A\xD4\x93\xE0\x82\xC9\x8FI\x82\xED\x82\xE7\x82\xC8\x82\xA9\x82\xC1\x82\xBD\x82\xBD\x82\xDF\x81""A\x8C\xC4\x82\xD1\x8Fo\x82\xB5\x82\xF0\x92\x86\x8E~\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B[%s]" /* サーバーからの受信が時間内に終わらなかったため、呼び出しを中止しました。[%s] */,
                      remote.c_str());
    else
        return;
    acknowledge(text);
}

// Applies the settings, connects and logs in with the login and password of the command state. A
// failure for lack of TLS may lead to one question and one second attempt; the other failures
// return false at once.
bool transfers_connect(const std::string& host_and_port)
{
    CommandState& s = state();
    std::string host = host_and_port;
    int port = -1;
    // "srv:2121" becomes host "srv" and port 2121. Without a colon the port stays -1, which leaves
    // the choice to the FTP module.
    const auto colon = host.find(':');
    if (colon != std::string::npos) {
        port = std::atoi(host.c_str() + colon + 1);
        host.resize(colon);
    }
    const std::string ca = read_setting_text("ftp_ca_file", kSelectorSection, "");
    const int passive = read_setting_int("ftp_passive", kSelectorSection, 0) == 1 ? 1 : 0;
    // Built from the text before the port was cut off, so an agreement given for one port does not
    // cover another on the same host.
    const std::string key = transfers_consent_key(host_and_port);
    const int agreed = read_setting_int(key.c_str(), kSelectorSection, 0) == 1 ? 1 : 0;
    FtpEasyConfigure(passive, ca.empty() ? nullptr : plugkit::stored_path(ca).c_str(), agreed);
    // The cast comes before the shift because 4096 MiB is 2^32 bytes, more than a 32-bit int
    // holds.
    FtpEasyLimits(static_cast<int64_t>(transfers_max_mib()) << 20, transfers_deadline());
    const std::string login = host_string_text(s.login);
    if (FtpEasyConnect(host.c_str(), login.c_str(), s.password.c_str(), port) == 1) return true;
    // The question comes up just when no consent is on record; with consent already stored, this
    // status is an ordinary failure.
    if (FtpEasyLastStatus() == kFtpEasyNoTls && agreed == 0) {
        const int answer = plugkit::host<&Xproc::host_message_box>(
            "\x82\xB1\x82\xCC\x83T\x81[\x83o\x81[\x82\xCD\x88\xC3\x8D\x86\x89\xBB\x82\xC9\x91\xCE\x89\x9E\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81""B\x83p\x83X\x83\x8F\x81[\x83h\x82\xAA\x88\xC3\x8D\x86\x89\xBB\x82\xB3\x82\xEA\x82\xB8\x82\xC9\x91\x97\x82\xE7\x82\xEA\x82\xDC\x82\xB7\x81""B\x90\xDA\x91\xB1\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H" /* このサーバーは暗号化に対応していません。パスワードが暗号化されずに送られます。接続しますか？ */,
            host_and_port.c_str(), 1);
        if (answer != 1) return false;
        // The answer is stored before the second attempt, so it is remembered even if that attempt
        // fails, for instance on a wrong password.
        write_setting_int(key.c_str(), 1, kSelectorSection);
        FtpEasyConfigure(passive, ca.empty() ? nullptr : plugkit::stored_path(ca).c_str(), 1);
        return FtpEasyConnect(host.c_str(), login.c_str(), s.password.c_str(), port) == 1;
    }
    // A certificate that does not pass is reported and ends the attempt; unlike missing TLS, the
    // user is not offered a way to go on.
    if (FtpEasyLastStatus() == kFtpEasyBadCertificate) {
        char text[1200];
        std::snprintf(text, sizeof text, "\x83T\x81[\x83o\x81[\x82\xCC\x8F\xD8\x96\xBE\x8F\x91\x82\xF0\x8Am\x94""F\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81""B[%s]" /* サーバーの証明書を確認できませんでした。[%s] */, host_and_port.c_str());
        acknowledge(text);
    }
    return false;
}

// The whole of a local file (stored path) read through the host.
bool transfers_read_whole(const std::string& stored, std::vector<uint8_t>& bytes)
{
    // The file's size is not asked for. The buffer starts at 1 MiB and doubles until a read leaves
    // room in it: a 3 MiB file fills 1 and 2 MiB and fits on the third try with 4.
    size_t room = 1 << 20;
    for (;;) {
        bytes.assign(room, 0);
        const int got = plugkit::host<&Xproc::host_read_file_into>(reinterpret_cast<char*>(bytes.data()), stored.c_str(),
                                                                   static_cast<int>(room));
        if (got <= 0) return false;
        // A read that fills the buffer exactly may have been cut short, so it counts as
        // incomplete; even a file of exactly 1 MiB takes a second read.
        if (static_cast<size_t>(got) < room) {
            bytes.resize(static_cast<size_t>(got));
            return true;
        }
        // 1 GiB is the last buffer tried. A file that fills it is given up, which also keeps room
        // within the int passed to the host.
        if (room >= (1u << 30)) return false;
        room *= 2;
    }
}

// A fetched ".ass" file expanded into another file, read and written in
// pieces: neither the packed file nor the drawing is held whole.
bool transfers_expand_file(const std::string& packed_posix, const std::string& plain_posix)
{
    std::FILE* in = std::fopen(packed_posix.c_str(), "rb");
    if (in == nullptr) return false;
    std::FILE* out = std::fopen(plain_posix.c_str(), "wb");
    if (out == nullptr) {
        std::fclose(in);
        return false;
    }
    // The expander needs the packed size up front, so it is measured by seeking to the end, and
    // the position is put back before reading. An empty file, or a failed ftell with its -1, ends
    // in failure.
    bool ok = std::fseek(in, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(in) : -1;
    ok = size > 0 && std::fseek(in, 0, SEEK_SET) == 0;
    if (ok)
        ok = expand_drawing_pieces(
                 static_cast<uint64_t>(size),
                 [in](uint8_t* into, size_t most) { return std::fread(into, 1, most, in); },
                 [out](const uint8_t* data, size_t n) { return std::fwrite(data, 1, n, out) == n; }) ==
             ExpandResult::Expanded;
    std::fclose(in);
    // fclose stands first so that the output is closed even when ok is false. Its result counts
    // because buffered data may be written just then, and a full disk would show up here. A
    // partial output file stays behind for the caller to delete.
    return std::fclose(out) == 0 && ok;
}

// Empty data is refused, so a compression that produced nothing ends as a failed store and not as
// an empty file on the server.
bool transfers_write_whole(const std::string& stored, const std::vector<uint8_t>& bytes)
{
    return !bytes.empty() && plugkit::host<&Xproc::host_write_file>(reinterpret_cast<const char*>(bytes.data()),
                                                                    stored.c_str(), static_cast<int>(bytes.size())) == 1;
}

// A private transfer copy, deleted when it goes out of scope.
struct TransferCopy {
    // Two spellings of one file: stored goes to the host's services, posix to the C library and
    // the FTP module.
    std::string stored, posix;
    bool made = false;
    // Creation can fail without an exception, so users must test made before they rely on the
    // names; the destructor deletes nothing when it is false.
    explicit TransferCopy(const std::string& ext) { made = plugkit::private_transfer_file(ext, stored, posix); }
    ~TransferCopy()
    {
        if (made) plugkit::host<&Xproc::host_delete_file>(stored.c_str());
    }
    // Two objects with the same names would delete the file twice, the first time while the other
    // may still need it.
    TransferCopy(const TransferCopy&) = delete;
    TransferCopy& operator=(const TransferCopy&) = delete;
};

// Letter case is ignored, so "A1.GYW.ASS" is recognised as packed too.
bool transfers_ends_with_ass(const std::string& s)
{
    if (s.size() < 4) return false;
    std::string tail = s.substr(s.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".ass";
}

// Used after a transfer, when the drawing would otherwise go on under the name of a temporary file
// that is about to be deleted. The window title follows the new name.
void transfers_name_drawing(const std::string& path)
{
    plugkit::host<&Xproc::xtov_function>(plugkit::drawing(), "SetFileName", 0.0, path.c_str());
    plugkit::host<&Xproc::host_update_document_title>(1);
}

}  // namespace

namespace {
// Counts the FtpAction objects alive at the moment; the step from 0 to 1 opens an action in the
// FTP module and the step back to 0 closes it.
int& transfers_action_depth()
{
    static int depth = 0;
    return depth;
}
}  // namespace

// An action inside another (the file list's refresh inside a refresh of
// both lists) is part of it.
FtpAction::FtpAction(bool stoppable)
{
    // The postfix increment counts a nested action too, which its destructor relies on. A nested
    // action's stoppable argument has no effect: the outermost one decides.
    if (transfers_action_depth()++ > 0) return;
    FtpEasyLimits(static_cast<int64_t>(transfers_max_mib()) << 20, transfers_deadline());
    FtpEasyBeginAction();
    FtpEasySetCancelPoll(stoppable ? &transfers_stop_poll : nullptr, nullptr);
}

// With two nested actions the depth goes 2, 1, 0, and the poll and the action are dropped at 0, so
// the inner end leaves the outer deadline running.
FtpAction::~FtpAction()
{
    if (--transfers_action_depth() > 0) return;
    FtpEasySetCancelPoll(nullptr, nullptr);
    FtpEasyEndAction();
}

void stop_button_at(int row, int first, int last) { transfers_stop_button() = {row, first, last}; }

// Reads the status left by the last FTP call, so it must be asked before another FTP call can
// change that status.
std::string ftp_stop_message(bool listing, const std::string& remote)
{
    char text[1400];
    switch (FtpEasyLastStatus()) {
    case kFtpEasyTimedOut:
        if (!listing) return {};  // the download's own message names the deadline
        return "\x83T\x81[\x83o\x81[\x82\xA9\x82\xE7\x82\xCC\x88\xEA\x97\x97\x82\xAA\x8E\x9E\x8A\xD4\x93\xE0\x82\xC9\x93\xCD\x82\xA9\x82\xC8\x82\xA9\x82\xC1\x82\xBD\x82\xBD\x82\xDF\x81""A\x92\x86\x8E\x7E\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B" /* サーバーからの一覧が時間内に届かなかったため、中止しました。 */;
    case kFtpEasyCancelled:
        if (listing)
            return "\x88\xEA\x97\x97\x82\xCC\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xF0\x92\x86\x8E\x7E\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B" /* 一覧の読み込みを中止しました。 */;
        std::snprintf(text, sizeof text, "\x92\x86\x8E\x7E\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B[%s]" /* 中止しました。[%s] */, remote.c_str());
        return text;
    case kFtpEasyDataFromElsewhere:
        if (listing)
            return "\x83T\x81[\x83o\x81[\x88\xC8\x8AO\x82\xCC\x82\xC6\x82\xB1\x82\xEB\x82\xA9\x82\xE7\x83""f\x81[\x83\x5E\x82\xCC\x90\xDA\x91\xB1\x82\xAA\x82\xA0\x82\xC1\x82\xBD\x82\xBD\x82\xDF\x81""A\x88\xEA\x97\x97\x82\xF0\x8E\xF3\x82\xAF\x8E\xE6\x82\xE7\x82\xB8\x82\xC9\x92\x86\x8E\x7E\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B" /* サーバー以外のところからデータの接続があったため、一覧を受け取らずに中止しました。 */;
        std::snprintf(text, sizeof text, "\x83T\x81[\x83o\x81[\x88\xC8\x8AO\x82\xCC\x82\xC6\x82\xB1\x82\xEB\x82\xA9\x82\xE7\x83""f\x81[\x83\x5E\x82\xCC\x90\xDA\x91\xB1\x82\xAA\x82\xA0\x82\xC1\x82\xBD\x82\xBD\x82\xDF\x81""A\x8E\xF3\x82\xAF\x8E\xE6\x82\xE7\x82\xB8\x82\xC9\x92\x86\x8E\x7E\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B[%s]" /* サーバー以外のところからデータの接続があったため、受け取らずに中止しました。[%s] */, remote.c_str());
        return text;
    default: return {};
    }
}

// The remote name comes from outside, so its extension enters a local file name only in this
// narrow form: ".gyw" and ".jpeg" pass, while ".", ".a-b" and ".drawing" give "".
std::string transfer_extension(const std::string& ext)
{
    if (ext.size() < 2 || ext.size() > 5 || ext[0] != '.') return {};
    for (size_t i = 1; i < ext.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(ext[i]))) return {};
    return ext;
}

FtpReach reach_ftp_folder(const PathParts& parts)
{
    CommandState& s = state();
    show_message_line("\x83T\x81[\x83o\x81[\x82\xC9\x90\xDA\x91\xB1\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81""B" /* サーバーに接続しています。 */);
    // Host, folder and file name are checked before anything is sent; a rejected path looks to the
    // caller like a server that could not be reached.
    if (!ftp_host_is_safe(parts.drive) || !ftp_text_is_safe(parts.folder) || !ftp_text_is_safe(parts.name + parts.ext)) {
        clear_message_line();
        return FtpReach::NoServer;
    }
    if (!transfers_same_host(parts.drive, s.connected_host)) {
        // Cleared before the attempt, so that a failed connection does not leave the former
        // server's name behind and make a later call skip connecting.
        s.connected_host.clear();
        if (!transfers_connect(parts.drive)) {
            clear_message_line();
            return FtpReach::NoServer;
        }
        s.connected_host = parts.drive;
    }
    show_message_line("\x83""f\x83""B\x83\x8C\x83N\x83g\x83\x8A\x82\xF0\x88\xDA\x93\xAE\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81""B" /* ディレクトリを移動しています。 */);
    // An empty folder stands for the server's root. If the change fails, connected_host stays set,
    // so a retry with another folder needs no new login.
    if (FtpEasySetDir(parts.folder.empty() ? "\\" : parts.folder.c_str()) != 1) {
        clear_message_line();
        return FtpReach::NoFolder;
    }
    return FtpReach::Ready;
}

// Makes no FTP call: it ends the message line and leaves connected_host as it is, so the next
// operation on the same server can reuse the connection.
void leave_ftp()
{
    show_message_line("\x83T\x81[\x83o\x81[\x82\xF0\x90\xD8\x82\xE8\x97\xA3\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81""B" /* サーバーを切り離しています。 */);
    clear_message_line();
}

int open_drawing_from_path(const std::string& path, int mode, int option)
{
    PathParts parts;
    if (split_drawing_path(path, parts) != PathClass::Ftp) {
        // Forgetting the server here means that the next FTP path connects anew, even to the same
        // host.
        state().connected_host.clear();
        return plugkit::host<&Xproc::file_open_drawing>(plugkit::drawing(), path.c_str(), mode, option);
    }
    // Declared before the connection is made, so connecting, changing folder and fetching share
    // one deadline. The argument false means that no stop button is polled.
    const FtpAction action(false);
    if (reach_ftp_folder(parts) != FtpReach::Ready) return 0;
    const std::string remote = parts.name + parts.ext;
    TransferCopy copy(transfer_extension(parts.ext));
    show_message_line("\x90}\x96\xCA\x82\xF0\x83T\x81[\x83o\x81[\x82\xA9\x82\xE7\x8C\xC4\x82\xD1\x8Fo\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81""B" /* 図面をサーバーから呼び出しています。 */);
    // transfers_report_limit has to see the status of this very fetch, so it runs before
    // leave_ftp.
    if (!copy.made || FtpEasyGet(remote.c_str(), copy.posix.c_str()) != 1) {
        transfers_report_limit(remote);
        leave_ftp();
        return 0;
    }
    int result = 0;
    if (transfers_ends_with_ass(remote)) {
        show_message_line("\x83""f\x81[\x83^\x89\xF0\x93\x80\x92\x86\x81""B" /* データ解凍中。 */);
        // The extension of the drawing inside: the four characters before
        // ".ass" when they begin with ".".
        std::string inner;
        // "plan.gyw.ass" has 12 characters, so position 4 is "." and inner becomes ".gyw". Without
        // a dot there, inner stays empty and the expanded copy gets no extension.
        if (remote.size() >= 8 && remote[remote.size() - 8] == '.') inner = remote.substr(remote.size() - 8, 4);
        TransferCopy expanded(transfer_extension(inner));
        if (expanded.made && transfers_expand_file(copy.posix, expanded.posix))
            result = plugkit::host<&Xproc::file_open_drawing>(plugkit::drawing(), expanded.stored.c_str(), mode, option);
    } else {
        result = plugkit::host<&Xproc::file_open_drawing>(plugkit::drawing(), copy.stored.c_str(), mode, option);
    }
    // Just a result of 1 renames the drawing; after a failure or a cancel by the host it keeps the
    // name it had.
    if (result == 1) transfers_name_drawing(path);
    leave_ftp();
    return result;
}

int store_drawing_to_path(const std::string& path, int mode, double scale, int flag)
{
    Xval* x = plugkit::xv();
    ZumenRecord* z = plugkit::drawing();
    const PathParts target = standard_split(path);
    const std::string second = host_string_text(x->dual_save_path_00);
    if (x->dual_save_sw_00 == 1 && !second.empty()) {
        // The parts are joined without a separator, so the second folder must end in one: "D:\BK\"
        // with "A1" and ".gyw" gives "D:\BK\A1.gyw". A failure here is shown but does not hold up
        // the main store.
        const std::string copy_path = second + target.name + target.ext;
        if (plugkit::host<&Xproc::file_save_drawing>(z, copy_path.c_str(), mode, scale, -1) == 0) {
            plugkit::host<&Xproc::play_error_sound>();
            plugkit::set_prompt_with("\x93\xAF\x8E\x9E\x8F\x91\x8D\x9E[%s]\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD" /* 同時書込[%s]に失敗しました */, copy_path.c_str());
            plugkit::host<&Xproc::prompt_wait_current>();
        }
        // Fetched again because a host save has run since the pointer was taken.
        z = plugkit::drawing();
    }
    PathParts parts;
    if (split_drawing_path(path, parts) != PathClass::Ftp) {
        state().connected_host.clear();
        return plugkit::host<&Xproc::file_save_drawing>(z, path.c_str(), mode, scale, flag);
    }
    const FtpAction action(false);
    if (reach_ftp_folder(parts) != FtpReach::Ready) return 0;
    // The quiet save names the drawing after the copy: its old name and
    // changed state come back when the upload fails.
    const std::string old_name = std::string(z->file_path);
    const int32_t changed = x->changed_flag;
    TransferCopy copy(transfer_extension(parts.ext));
    if (!copy.made || plugkit::host<&Xproc::file_save_drawing>(z, copy.stored.c_str(), mode, scale, -1) != 1) {
        leave_ftp();
        return 0;
    }
    std::string remote = parts.name + parts.ext;
    int result = 0;
    show_message_line("\x90}\x96\xCA\x82\xF0\x83T\x81[\x83o\x81[\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xF1\x82\xC5\x82\xA2\x82\xDC\x82\xB7\x81""B" /* 図面をサーバーに書き込んでいます。 */);
    if (state().compress == 1) {
        show_message_line("\x83""f\x81[\x83^\x88\xB3\x8Fk\x92\x86\x81""B" /* データ圧縮中。 */);
        std::vector<uint8_t> plain;
        TransferCopy packed(".ass");
        if (transfers_read_whole(copy.stored, plain) && packed.made) {
            // The type code is taken from the name before ".ass" is added, while the drawing's own
            // extension is still at its end. The upload is then called, for example, "A1.gyw.ass",
            // the form open_drawing_from_path unpacks.
            const auto bytes = compress_drawing_buffer(plain.data(), plain.size(), drawing_type_code(remote.c_str()));
            remote += ".ass";
            show_message_line("\x90}\x96\xCA\x82\xF0\x83T\x81[\x83o\x81[\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xF1\x82\xC5\x82\xA2\x82\xDC\x82\xB7\x81""B" /* 図面をサーバーに書き込んでいます。 */);
            // Reading, packing or writing may fail without a message of its own; result then stays
            // 0 and the drawing's former name and state are put back below.
            if (transfers_write_whole(packed.stored, bytes)) result = FtpEasyPut(packed.posix.c_str(), remote.c_str());
        }
    } else {
        result = FtpEasyPut(copy.posix.c_str(), remote.c_str());
    }
    if (result == 1) {
        transfers_name_drawing(path);
    } else {
        transfers_name_drawing(old_name);
        // Without this, a drawing whose upload failed could pass for stored, as the save to the
        // temporary copy went well.
        x->changed_flag = changed;
    }
    leave_ftp();
    return result;
}

bool drawing_path_exists(const std::string& path)
{
    PathParts parts;
    if (split_drawing_path(path, parts) != PathClass::Ftp) {
        state().connected_host.clear();
        return plugkit::host<&Xproc::host_file_exists>(path.c_str()) == 1;
    }
    if (reach_ftp_folder(parts) != FtpReach::Ready) return false;
    show_message_line("\x83t\x83@\x83""C\x83\x8B\x82\xF0\x92T\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81""B" /* ファイルを探しています。 */);
    const std::string remote = parts.name + parts.ext;
    bool found = false;
    // A successful FindFirst is not yet a hit; the file counts as found when FindNext delivers an
    // entry. The details it fills in are not used.
    if (FtpEasyFindFirst(remote.c_str()) == 1) {
        char name[256];
        int length = 0, date = 0, time = 0;
        int64_t size = 0;
        found = FtpEasyFindNext(name, &length, &date, &time, &size, 0) == 1;
    }
    leave_ftp();
    return found;
}

// Passes its input and its result through the host's sel_ fields, so the caller reads the chosen
// folder from x->sel_folder after a true result.
bool choose_folder_dialog(const std::string& folder, const std::string& extension)
{
    Xval* x = plugkit::xv();
    plugkit::copy_whole_characters(x->sel_folder, sizeof x->sel_folder, folder.c_str());
    plugkit::copy_whole_characters(x->sel_ext, sizeof x->sel_ext, extension.c_str());
    plugkit::copy_whole_characters(x->sel_file, sizeof x->sel_file, "xxxxxxxx");
    x->sel_use_ini = 0;
    plugkit::copy_whole_characters(x->sel_title, sizeof x->sel_title, "\x83t\x83@\x83""C\x83\x8B\x8A\xC7\x97\x9D" /* ファイル管理 */);
    plugkit::copy_whole_characters(
        x->sel_filter, sizeof x->sel_filter,
        "TOV(gyp,gyw)|*.gyp;*.gyw|\x83\xBF(gyw)|*.gyw|V2(gyp)|*.gyp|TOV-Win(gyz)|*.gyz|DXF\xCC\xA7\xB2\xD9|*.dxf|"
        "Auto-CAD(dwg)|*.dwg|JW-CAD(jwc)|*.jwc|All(*.*)|*.*||" /* ...|α(gyw)|...|DXFﾌｧｲﾙ|... */);
    x->sel_mode = 1;
    plugkit::host<&Xproc::file_run_select_dialog>();
    // Written whatever the user answered, so the fields as the dialog left them are kept even when
    // this returns false.
    write_setting_text("SEL_D_STRING", x->sel_folder, kCommandSection);
    write_setting_text("SEL_F_STRING", x->sel_file, kCommandSection);
    write_setting_text("SEL_EX_STRING", x->sel_ext, kCommandSection);
    return x->sel_result == 1;
}

void choose_dual_save_folder()
{
    Xval* x = plugkit::xv();
    if (!choose_folder_dialog(host_string_text(x->dual_save_path_00), ".GYW")) return;
    set_host_string(x->dual_save_path_00, x->sel_folder);
    // The panel shows the folder through a control bound to this string's address, so that address
    // tells the host which control to redraw; the int and double bindings are left null.
    plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                                         &x->dual_save_path_00);
}

}  // namespace netpick
