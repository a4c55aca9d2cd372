// The update run of 開始: the files of the checked sets, each fetched,
// checked against its signed line and put in place.  A fetch stops at the
// size the signed line gives (and a little) and at the deadline.
#include <strings.h>

#include "platform/files/file_copies.h"
#include "platform/net/http_fetch.h"
#include "platform/text/cp932.h"
#include "setup/common/update_paths.h"
#include "setup/updater/file_replace.h"
#include "setup/updater/update_dialog.h"
#include "setup/updater/update_texts.h"

namespace updater {

bool CUpdateDlg::CollectFiles(std::vector<setupkit::UpdateFileEntry>& table)
{
    table.clear();
    const std::vector<bool> checked = view_.checked_sets();
    for (size_t i = 0; i < names_.size() && i < checked.size(); ++i) {
        if (!checked[i]) continue;
        std::string text;
        const setupkit::SignedText got = setupkit::FetchSignedText(settings_.server, SetListPath(names_[i]), scratch_, text);
        if (got == setupkit::SignedText::Cancelled) return false;
        if (got == setupkit::SignedText::NotFetched || got == setupkit::SignedText::TooLarge ||
            got == setupkit::SignedText::TimedOut) {
            UpdaterSay(got == setupkit::SignedText::TooLarge  ? kTextListTooLargeShort
                       : got == setupkit::SignedText::TimedOut ? kTextListTimedOutShort
                                                               : kTextListUnread,
                       names_[i], platform::MB_OK_ONLY);
            return false;
        }
        if (got != setupkit::SignedText::Ok) {
            // Nothing of a set whose list is not signed by the key.
            UpdaterSay(kTextListUnsigned, names_[i], platform::MB_OK_ONLY);
            continue;
        }
        setupkit::FileList list = setupkit::ReadFileList(text);
        failed_ += list.refused;
        for (setupkit::UpdateFileEntry& e : list.entries) {
            bool placed = false;
            for (setupkit::UpdateFileEntry& kept : table) {
                if (strcasecmp(kept.name.c_str(), e.name.c_str()) != 0) continue;
                if (setupkit::StampLater(e.date, e.time, kept.date, kept.time)) kept = std::move(e);
                placed = true;
                break;
            }
            if (!placed && table.size() < setupkit::kUpdateFileLimit) table.push_back(std::move(e));
        }
    }
    return true;
}

int CUpdateDlg::UpdateOne(const setupkit::UpdateFileEntry& e)
{
    std::string target;
    switch (setupkit::DestinationTarget(folder_, e.name, target)) {
    case setupkit::DestinationCheck::FolderMissing: return 0;  // an update makes no folders
    case setupkit::DestinationCheck::Refused:
        UpdaterSay(kTextOutside, e.name, platform::MB_OK_ONLY);
        ++failed_;
        return 0;
    case setupkit::DestinationCheck::Ok: break;
    }
    int date = 0, time = 0;
    if (FileStamp(target, date, time) && date == e.date && time == e.time) return 0;  // already in place

    // The questions carry the program's name.
    const std::string program = kUpdaterName;
    bool kept_copy_time = false;
    if (!setupkit::ServerPathOk(e.server_path)) {
        UpdaterSay(kTextFetchFailed, e.name, platform::MB_OK_ONLY);
        ++failed_;
        return 0;
    }
    // At most the listed size (and a little) and the deadline; 中止 during
    // the fetch asks as between files, and No fetches the file again.
    platform::HttpFetchEnd end;
    while ((end = Fetch(e.server_path, scratch_, setupkit::PayloadCap(e.size))) == platform::HttpFetchEnd::kCancelled) {
        if (UpdaterSay(kTextStopQuestion, program, platform::MB_YES_NO | platform::MB_ICON_QUESTION) ==
            platform::ID_YES)
            return 1;
        view_.clear_stop();
        kept_copy_time = true;
    }
    if (end != platform::HttpFetchEnd::kOk) {
        platform::remove_file(scratch_);
        UpdaterSay(end == platform::HttpFetchEnd::kTooLarge  ? kTextFetchTooLarge
                   : end == platform::HttpFetchEnd::kTimedOut ? kTextFetchTimedOut
                                                              : kTextFetchFailed,
                   e.name, platform::MB_OK_ONLY);
        ++failed_;
        return 0;
    }
    const setupkit::PayloadCheck check = setupkit::CheckPayload(scratch_, e.size, e.sha256);
    // Bytes that are not the listed file go at once, before anything is said.
    if (check != setupkit::PayloadCheck::Ok) platform::remove_file(scratch_);
    switch (check) {
    case setupkit::PayloadCheck::Ok: break;
    case setupkit::PayloadCheck::Missing:
        UpdaterSay(kTextFetchMissing, e.name, platform::MB_OK_ONLY);
        ++failed_;
        return 0;
    case setupkit::PayloadCheck::SizeDiffers:
        UpdaterSay(kTextFetchSize, e.name, platform::MB_OK_ONLY);
        ++failed_;
        return 0;
    case setupkit::PayloadCheck::HashDiffers:
        UpdaterSay(kTextFetchHash, e.name, platform::MB_OK_ONLY);
        ++failed_;
        return 0;
    }

    view_.progress_path(target);
    if (view_.dispatch_and_stop_requested()) {
        if (UpdaterSay(kTextStopQuestion, program, platform::MB_YES_NO | platform::MB_ICON_QUESTION) ==
            platform::ID_YES)
            return 1;
        view_.clear_stop();
        kept_copy_time = true;
    }
    if (!ReplaceFile(scratch_, target)) {
        ++failed_;
        const int answer = UpdaterSay(FormatText(kTextCopyFailed, platform::cp932_to_utf8(e.name)), program,
                                      platform::MB_OK_CANCEL | platform::MB_ICON_WARNING);
        return answer == platform::ID_OK ? 0 : 1;
    }
    ++copied_;
    if (!kept_copy_time) SetFileStamp(target, e.date, e.time);
    return 0;
}

void CUpdateDlg::Start()
{
    view_.set_status("");
    copied_ = 0;
    failed_ = 0;
    // No copy of the program may run while files are replaced, and none
    // starts until the run is over.
    if (!lock_.try_exclusive(seams_.lock_path)) {
        UpdaterSay(kTextProgramRuns, UpdaterTitleCp932(), platform::MB_OK_ONLY);
        return;
    }
    view_.set_status(kTextRunBegins);
    std::vector<setupkit::UpdateFileEntry> table;
    view_.clear_stop();
    view_.set_fetching(true);
    const bool collected = !settings_.server.base.empty() && !settings_.server.public_key.empty() &&
                           CollectFiles(table);
    view_.set_fetching(false);
    if (collected) {
        view_.set_status(kTextRunGoes);
        view_.set_busy(true);
        view_.progress_open();
        view_.clear_stop();
        for (const setupkit::UpdateFileEntry& e : table)
            if (UpdateOne(e) != 0) break;
        view_.progress_close();
        view_.set_busy(false);
    }
    lock_.release();
    std::string status = copied_ > 0 ? FormatText(kTextUpdated, std::to_string(copied_)) : kTextNothing;
    if (failed_ > 0) status += FormatText(kTextNotCopied, std::to_string(failed_));
    view_.set_status(status);
}

}  // namespace updater
