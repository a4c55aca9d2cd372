/*
 * Prepares an update session: it checks the installation, asks before connecting, may replace the
 * updater itself, and builds the list of update sets with those not yet installed ticked.
 * Initialise() drives it: MakeScratch(), the settings, SelfUpdate(), then ReadSets(), which ends
 * in ReadComments(). Lists and comments pass through one scratch file, so each is read before the
 * next fetch overwrites it. A stop or timeout while a signed text or the new updater is fetched is
 * kept in halt_notice_ and ends the fetching. names_ and comments_ are parallel, and
 * first_installed_ is an index into them.
 */
#include "setup/updater/update_dialog.h"

#include <cstdio>
#include <ctime>
#include <strings.h>

#include "platform/crypto/signatures.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_entries.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"
#include "platform/files/regular_file_read.h"
#include "platform/net/http_fetch.h"
#include "platform/process/program_start.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"
#include "setup/common/protocol_texts.h"
#include "setup/common/update_paths.h"
#include "setup/updater/file_replace.h"
#include "setup/updater/update_texts.h"

namespace updater {

std::string Greeting(int hour)
{
    if (hour < 8) return "おはようございます。はやいですね。";
    if (hour <= 10) return "おはようございます。";
    if (hour <= 16) return "こんにちは。";
    if (hour <= 19) return "こんばんわ。";
    return "遅くまでごくろうさまです。";
}


CUpdateDlg::CUpdateDlg(platform::UpdateView& view, const std::string& own_path, UpdaterSeams seams)
    : view_(view), own_path_(own_path), seams_(std::move(seams))
{
    // For /opt/q/Quorvel-UP the folder is /opt/q/ and the name Quorvel-UP. The slash stays on the
    // folder because file names are appended to it directly; a path without a slash means the
    // current folder.
    const size_t slash = own_path_.rfind('/');
    folder_ = slash == std::string::npos ? std::string("./") : own_path_.substr(0, slash + 1);
    own_name_ = slash == std::string::npos ? own_path_ : own_path_.substr(slash + 1);
    if (!seams_.hour) {
        seams_.hour = [] {
            const std::time_t now = std::time(nullptr);
            std::tm t{};
            localtime_r(&now, &t);
            return t.tm_hour;
        };
    }
    if (!seams_.exec) {
        seams_.exec = [](const std::string& program) {
            platform::run_in_place_of_this_process(program);
        };
    }
    if (seams_.lock_path.empty()) seams_.lock_path = platform::running_lock_path();
}

CUpdateDlg::~CUpdateDlg() = default;

bool CUpdateDlg::MakeScratch()
{
    // A fresh private area for the one scratch file every fetch writes; the
    // areas of updaters that were killed go first.
    if (!area_.make(kScratchAreaPrefix)) {
        UpdaterSay(FormatText(kTextNoRights, platform::FetchArea::base_folder() + "/" + kScratchAreaPrefix),
                   UpdaterTitleCp932(), platform::MB_OK_ONLY);
        return false;
    }
    scratch_ = area_.folder() + kScratchName;
    // The scratch file is created empty here, so an area that can't be written shows up before any
    // fetch.
    if (platform::write_new_file(scratch_, nullptr, 0) != 0) {
        UpdaterSay(FormatText(kTextNoRights, area_.folder()), UpdaterTitleCp932(), platform::MB_OK_ONLY);
        return false;
    }
    return true;
}

platform::HttpFetchEnd CUpdateDlg::Fetch(const std::string& server_path, const std::string& local, std::int64_t cap)
{
    // A copy of the settings' options, so this cap does not carry over to the next fetch, while
    // the deadline and the stop callback stay as set.
    platform::HttpFetchOptions options = settings_.server.fetch;
    options.max_bytes = cap;
    return platform::http_fetch_file(settings_.server.base + server_path, local, options);
}

bool CUpdateDlg::Halted(setupkit::SignedText got)
{
    // A missing, oversized or badly signed text gives false: the callers report or skip those
    // themselves.
    if (got == setupkit::SignedText::Cancelled)
        halt_notice_ = kTextCancelled;
    else if (got == setupkit::SignedText::TimedOut)
        halt_notice_ = kTextListTimedOut;
    else
        return false;
    return true;
}

bool CUpdateDlg::Initialise()
{
    view_.set_version("Ver. " + std::to_string(kOwnVersion));
    if (!MakeScratch()) return false;
    // The installation is the updater's own folder; only it is written.
    if (!platform::is_regular_file(folder_ + kProgramName)) {
        UpdaterSay(kTextNotInstalled, UpdaterTitleCp932(), platform::MB_OK_ONLY);
        return false;
    }
    if (!platform::is_writable_folder(folder_)) {
        UpdaterSay(FormatText(kTextNoRights, folder_), UpdaterTitleCp932(), platform::MB_OK_ONLY);
        return false;
    }
    // Compared without letter case; a copy under another name neither deletes the leftover nor
    // updates itself.
    const bool is_updater = strcasecmp(own_name_.c_str(), kUpdaterName) == 0;
    // The leftover of an interrupted self-update.
    if (is_updater) platform::remove_file(folder_ + kNewUpdaterName);

    // The window is there before anything is fetched, so that 中止 can stop
    // a server that does not answer or never ends.
    view_.show_early();
    if (UpdaterSay(kTextConnect, UpdaterTitleCp932(), platform::MB_YES_NO | platform::MB_ICON_QUESTION) != platform::ID_YES)
        return false;

    settings_ = setupkit::ReadUpdateSettings(folder_);
    // Runs during a fetch: it lets the window handle its events and returns false once a stop is
    // requested, which cancels the fetch.
    settings_.server.fetch.keep_going = [this] { return !view_.dispatch_and_stop_requested(); };
    if (settings_.server.base.empty()) {
        notice_ = FormatText(kTextNoServer, folder_ + setupkit::kUpdateSettingsName);
    } else if (settings_.server.public_key.empty()) {
        notice_ = kTextNoKey;
    } else {
        view_.set_status(kTextConnecting);
        // A stop pressed before this point would otherwise cancel the first fetch at once.
        view_.clear_stop();
        view_.set_fetching(true);
        // Only the copy installed as Quorvel-UP replaces itself.
        const bool replaced = is_updater && SelfUpdate();
        if (!replaced && halt_notice_.empty()) ReadSets();
        view_.set_fetching(false);
        view_.clear_stop();
        // The installed file is already the new program, so this old process ends rather than go
        // on with the sets.
        if (replaced) return false;
        if (!halt_notice_.empty()) {
            // ReadSets() may have left with names_ filled and comments_ still empty; the loop
            // below indexes both by the same i, so both are emptied.
            names_.clear();
            comments_.clear();
            notice_ = halt_notice_;
        }
    }
    std::vector<platform::UpdateSetItem> items;
    for (size_t i = 0; i < names_.size(); ++i)
        items.push_back({platform::cp932_to_utf8(names_[i] + "  " + comments_[i]), i < first_installed_});
    view_.set_notice(notice_);
    view_.set_sets(items);
    view_.set_instructions(kTextInstructions);
    view_.set_status(Greeting(seams_.hour()));
    return true;
}

bool CUpdateDlg::SelfUpdate()
{
    std::string text;
    const setupkit::SignedText got = setupkit::FetchSignedText(settings_.server, "/quorvelupdate/Quorvel-UP.txt", scratch_, text);
    if (Halted(got) || got != setupkit::SignedText::Ok) return false;
    const setupkit::VersionFile version = setupkit::ReadVersionFile(text);
    // An unreadable version file, a version not above our own or a missing hash means no update:
    // 200708021 itself is refused, 200901011 accepted.
    if (!version.any_line || version.newest <= kOwnVersion || version.sha256.empty()) return false;
    // Fetched into the area, never into the program folder; only a program
    // whose hash the signed version file names is put in place.
    const std::string fresh = area_.folder() + kNewUpdaterName;
    const platform::HttpFetchEnd end = Fetch("/quorvelupdate/Quorvel-UP.exe", fresh, setupkit::kUpdaterProgramCap);
    if (end == platform::HttpFetchEnd::kCancelled) halt_notice_ = kTextCancelled;
    if (end == platform::HttpFetchEnd::kTimedOut) halt_notice_ = kTextListTimedOut;
    if (end != platform::HttpFetchEnd::kOk) {
        // Nothing of a refused program stays; the user learns why the
        // updater goes on as it is.
        platform::remove_file(fresh);
        if (end == platform::HttpFetchEnd::kTooLarge)
            UpdaterSay(kTextNewLoaderTooLarge, UpdaterTitleCp932(), platform::MB_OK_ONLY);
        else if (end == platform::HttpFetchEnd::kFailed)
            UpdaterSay(kTextNewLoaderUnread, UpdaterTitleCp932(), platform::MB_OK_ONLY);
        return false;
    }
    if (platform::sha256_file_hex(fresh) != version.sha256) {
        platform::remove_file(fresh);
        UpdaterSay(kTextNewLoaderHash, UpdaterTitleCp932(), platform::MB_OK_ONLY);
        return false;
    }
    UpdaterSay(kTextNewLoader, UpdaterTitleCp932(), platform::MB_OK_ONLY);
    const std::string installed = folder_ + kUpdaterName;
    platform::PlacedCopy how;
    how.mode = 0755;
    const bool placed = platform::place_file_copy(fresh, installed, how);
    // The installed copy is a file of its own, so the fetched one can go whether or not placing
    // worked. It must go before exec, since a successful exec does not return.
    platform::remove_file(fresh);
    if (!placed) return false;
    seams_.exec(installed);
    return true;
}

std::string CUpdateDlg::SetListPath(const std::string& set) const
{
    return "/quorvelupdate/Quorvel-CAD/" + set + "/" + set + ".txt";
}

void CUpdateDlg::ReadSets()
{
    std::string text;
    const setupkit::SignedText got =
        setupkit::FetchSignedText(settings_.server, "/quorvelupdate/Quorvel-CAD/plv_list.txt", scratch_, text);
    if (Halted(got)) return;
    if (got != setupkit::SignedText::Ok) {
        notice_ = got == setupkit::SignedText::NotFetched ? kTextUnreachable
                  : got == setupkit::SignedText::TooLarge ? kTextListTooLarge
                                                           : kTextBadSignature;
        return;
    }
    notice_ = std::string("Quorvel-CAD") + "   の更新\r\n開始の前に「Quorvel-CAD」は全て終了させてください。";
    names_ = setupkit::ReadSetList(text);
    if (names_.empty()) {
        notice_ = "残念ですがアップデートするデータがひとつもありません。";
        return;
    }
    // Newest first, letter case ignored.
    for (size_t i = 0; i + 1 < names_.size(); ++i)
        for (size_t j = i + 1; j < names_.size(); ++j)
            if (strcasecmp(names_[j].c_str(), names_[i].c_str()) > 0) std::swap(names_[i], names_[j]);

    // The newest set already installed: the first whose newest file is
    // in place with its listed stamp or a later one.
    first_installed_ = setupkit::kUpdateSetLimit;
    // Walks from the newest set and stops at the first installed one. Lists of older sets are not
    // fetched, so an unreadable one among them stays offered and uncounted. After an erase i
    // already points at the next name, so it advances only for a set that was read.
    for (size_t i = 0; i < names_.size();) {
        std::string list_text;
        const std::string path = SetListPath(names_[i]);
        // A name becomes part of the server path, so one with a slash or backslash counts as
        // unreadable without a request.
        const setupkit::SignedText list_got =
            names_[i].find_first_of("/\\") != std::string::npos
                ? setupkit::SignedText::NotFetched
                : setupkit::FetchSignedText(settings_.server, path, scratch_, list_text);
        if (Halted(list_got)) return;
        if (list_got != setupkit::SignedText::Ok) {
            names_.erase(names_.begin() + static_cast<long>(i));
            ++unreadable_sets_;
            continue;
        }
        const setupkit::FileList list = setupkit::ReadFileList(list_text);
        const setupkit::UpdateFileEntry* newest = nullptr;
        // A low starting stamp: an entry must be later to be chosen. Of two with equal stamps the
        // first stays.
        int best_date = 12341231, best_time = 0;
        for (const setupkit::UpdateFileEntry& e : list.entries) {
            if (setupkit::StampLater(e.date, e.time, best_date, best_time)) {
                newest = &e;
                best_date = e.date;
                best_time = e.time;
            }
        }
        std::string target;
        int date = 0, time = 0;
        // Installed means the target lies in the folder, exists, and is not older than the list
        // says. Listed 20080301 100000, a file stamped 20080301 100000 or 20080302 0 counts; an
        // empty list or a refused destination does not.
        if (newest != nullptr &&
            setupkit::DestinationTarget(folder_, newest->name, target) == setupkit::DestinationCheck::Ok &&
            FileStamp(target, date, time) && !setupkit::StampLater(newest->date, newest->time, date, time)) {
            first_installed_ = i;
            break;
        }
        ++i;
    }
    if (names_.empty()) notice_ = "残念ですがアップデートするデータがひとつもありません。";
    if (unreadable_sets_ > 0) notice_ += FormatText(kTextUnreadableSets, std::to_string(unreadable_sets_));
    ReadComments();
}

void CUpdateDlg::ReadComments()
{
    // The comments, for at most 100 sets; a 中止 or a server past the
    // deadline leaves the rest without.
    bool stopped = false;
    // Each name gets one entry, kNoComment where nothing was fetched, so the two vectors keep
    // equal length.
    for (size_t i = 0; i < names_.size(); ++i) {
        std::string comment = setupkit::kNoComment;
        std::string bytes;
        const std::string path = "/quorvelupdate/Quorvel-CAD/" + names_[i] + "/comment.txt";
        if (!stopped && i < setupkit::kUpdateCommentLimit && setupkit::ServerPathOk(path)) {
            const platform::HttpFetchEnd end = Fetch(path, scratch_, setupkit::kUpdateCommentCap);
            if (end == platform::HttpFetchEnd::kOk && platform::read_file(scratch_, bytes))
                comment = setupkit::ReadComment(bytes);
            // Later names still run through the loop, but without a request.
            stopped = end == platform::HttpFetchEnd::kCancelled || end == platform::HttpFetchEnd::kTimedOut;
            if (stopped) notice_ += kTextCommentsStopped;
        }
        comments_.push_back(comment);
    }
}

}  // namespace updater
