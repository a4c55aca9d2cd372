/*
 * Copies a folder tree entry by entry and counts what succeeded and what did not, instead of
 * stopping at the first failure. CopyFolderTree resolves the source once into a root, and
 * copy_tree recurses with that root unchanged, so links at any depth are judged against the whole
 * tree. One CopyReport is shared by the recursion. The target folder is not made up front;
 * RunInstall makes it with EnsureSubfolder before calling.
 */
#include "setup/wizard/install_copy.h"

#include <vector>

#include "platform/files/canonical_path.h"
#include "platform/files/file_copies.h"
#include "platform/files/file_entries.h"
#include "platform/files/file_system.h"
#include "platform/files/make_folders.h"

namespace wizard {
namespace {

void copy_note_failure(CopyReport& report, const std::string& path)
{
    // The count before the increment is 0 just once, so the first path is kept and later ones only
    // add to the count.
    if (report.failures++ == 0) report.first_failure = path;
}

void copy_tree(const std::string& root, const std::string& source, const std::string& target,
               const CopyProgress& progress, CopyReport& report)
{
    std::vector<std::string> names;
    // An unreadable folder counts as one failure, whatever it holds.
    if (!platform::folder_entry_names(source, names)) {
        copy_note_failure(report, source);
        return;
    }
    for (const std::string& n : names) {
        const std::string from = source + n;
        const std::string to = target + n;
        switch (platform::entry_kind(from)) {
        case platform::EntryKind::kFolder:
            if (EnsureSubfolder(target, n)) copy_tree(root, from + "/", to + "/", progress, report);
            else copy_note_failure(report, to);
            break;
        case platform::EntryKind::kLink: {
            // A link keeps its text, and only when it leads inside the tree.
            std::string where;
            const std::string resolved = platform::canonical_path(from);
            // Root ends in "/", so for "/m/tree/" a link resolving to "/m/tree" itself needs the
            // separate comparison without the slash. A link that does not resolve is a failure.
            if (!platform::read_link_text(from, where) || where.empty() || resolved.empty() ||
                (resolved != root.substr(0, root.size() - 1) && !platform::path_is_inside(resolved, root))) {
                copy_note_failure(report, from);
                break;
            }
            if (progress) progress(to);
            if (!platform::make_link(where, to)) copy_note_failure(report, to);
            else ++report.files;
            break;
        }
        case platform::EntryKind::kRegular:
            if (progress) progress(to);
            if (CopyOneFile(from, to)) ++report.files;
            else copy_note_failure(report, from);
            break;
        default: copy_note_failure(report, from); break;
        }
    }
}

}  // namespace

bool EnsureSubfolder(const std::string& folder, const std::string& name)
{
    // A name with "/" is refused, so one call names one folder directly below the given one.
    if (folder.empty() || folder[0] != '/' || name.empty() || name.find('/') != std::string::npos) return false;
    std::string path = folder;
    if (path.back() != '/') path += '/';
    path += name;
    platform::make_folders(path, 0777);
    // Success is judged by what exists afterwards, so a folder that was already there is accepted.
    return platform::is_directory(path);
}

bool CopyOneFile(const std::string& source, const std::string& target)
{
    // Owner-writable, the execute bits kept, no set-id or sticky bit.
    platform::PlacedCopy how;
    how.keep_times = true;
    // copy_tree handles links in its own branch, so a source that is a link is not followed here.
    how.source_link_refused = true;
    return platform::place_file_copy(source, target, how);
}

CopyReport CopyFolderTree(const std::string& source, const std::string& target, const CopyProgress& progress)
{
    CopyReport report;
    std::string root = platform::canonical_path(source);
    if (root.empty()) {
        copy_note_failure(report, source);
        return report;
    }
    root += '/';
    copy_tree(root, source, target, progress, report);
    return report;
}

}  // namespace wizard
