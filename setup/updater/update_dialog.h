// Quorvel-UP's main dialog as logic: the initialisation (scratch folder,
// program folder, self-update, the question before connecting, the set
// list with what is installed checked) and the update run of 開始.  The
// windows are a platform::UpdateView; messages go through the platform's
// message boxes.  The main window shows before the first fetch; every fetch
// is bounded by its cap and the deadline, and 中止 stops it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/fetch_area.h"
#include "platform/net/http_fetch.h"
#include "platform/system/instance_lock.h"
#include "platform/widgets/setup/update_view.h"
#include "setup/common/signed_data.h"
#include "setup/common/update_lists.h"

namespace updater {

inline constexpr int kOwnVersion = 200708021;
inline constexpr const char* kUpdaterTitle = "Quorvel-CAD　アップデータ";
inline constexpr const char* kUpdaterName = "Quorvel-UP";
inline constexpr const char* kNewUpdaterName = "new_Quorvel-UP";
inline constexpr const char* kProgramName = "quorvel";
// The updater's fetch area below the user's temporary folder (an area a
// killed updater left is removed by the next run), and its scratch file.
inline constexpr const char* kScratchAreaPrefix = "QV_TEMPORALLY-";
inline constexpr const char* kScratchName = "FTPUP_TEMPORALLY";

// The greeting of the status line by the local hour.
std::string Greeting(int hour);

struct UpdaterSeams {
    std::function<int()> hour;                              // the local hour (default: the clock)
    std::function<void(const std::string& program)> exec;   // re-runs the updater (default: execv)
    std::string lock_path;                                  // default: platform::running_lock_path()
};

class CUpdateDlg {
public:
    CUpdateDlg(platform::UpdateView& view, const std::string& own_path, UpdaterSeams seams = {});
    ~CUpdateDlg();
    CUpdateDlg(const CUpdateDlg&) = delete;
    CUpdateDlg& operator=(const CUpdateDlg&) = delete;

    // The initialisation; false when the program ends here.
    bool Initialise();
    // 開始.
    void Start();

    const std::vector<std::string>& set_names() const { return names_; }
    const std::vector<std::string>& comments() const { return comments_; }
    size_t first_installed() const { return first_installed_; }
    const std::string& program_folder() const { return folder_; }
    const std::string& scratch() const { return scratch_; }
    const std::string& notice() const { return notice_; }
    // How many files the last run copied, and how many it could not.
    int copied() const { return copied_; }
    int failed() const { return failed_; }

private:
    bool MakeScratch();
    bool SelfUpdate();
    void ReadSets();
    bool CollectFiles(std::vector<setupkit::UpdateFileEntry>& table);
    // 0: go on, 1: the run ends.
    int UpdateOne(const setupkit::UpdateFileEntry& entry);
    std::string SetListPath(const std::string& set) const;
    // One fetch with its cap, the settings' deadline and 中止.
    platform::HttpFetchEnd Fetch(const std::string& server_path, const std::string& local, std::int64_t cap);
    // True when a text's fetch ended the initialisation's fetching (中止, or
    // the deadline: the server is not worth waiting for), with its notice.
    bool Halted(setupkit::SignedText got);
    void ReadComments();

    platform::UpdateView& view_;
    std::string own_path_, own_name_, folder_;
    UpdaterSeams seams_;
    platform::FetchArea area_;
    std::string scratch_;
    setupkit::UpdateSettings settings_;
    std::vector<std::string> names_, comments_;
    size_t first_installed_ = setupkit::kUpdateSetLimit;
    int unreadable_sets_ = 0;
    std::string notice_, halt_notice_;
    int copied_ = 0, failed_ = 0;
    platform::InstanceLock lock_;
};

}  // namespace updater
