// Splitting stored Windows paths.
#include "solid/text/file_path.h"

#include <vector>

#include "platform/text/cp932.h"
#include "solid/base/engine_exception.h"

namespace {

constexpr int kMaxPath = 260;
constexpr int kMaxPart = 256;

// The parts between separators; false when a part other than a leading one
// is empty or the text ends with a separator.
bool SplitAtSeparators(const CString& text, std::vector<CString>* parts) {
    const int n = text.GetLength();
    int i = 0;
    if (n > 0 && text.GetAt(0) == '\\') i = 1;
    int start = i;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text.GetAt(i));
        if (platform::cp932_is_lead(c) && i + 1 < n) {
            i += 2;
            continue;
        }
        if (c == '\\') {
            if (i == start) return false;
            parts->push_back(text.Mid(start, i - start));
            start = i + 1;
        }
        ++i;
    }
    if (start >= n) return false;  // ends with a separator (or holds only one)
    parts->push_back(text.Mid(start));
    return true;
}

}  // namespace

CFilePath::CFilePath() : depth(0) {}

CFilePath::CFilePath(const CString& text) : depth(0) {
    if (!CSetMember(text)) {
        Clear();
        path = text;
    }
}

CFilePath::CFilePath(const CFilePath& other)
    : path(other.path), drive(other.drive), file(other.file), extension(other.extension), depth(other.depth) {
    if (depth > 0) {
        folders = std::make_unique<CString[]>(static_cast<std::size_t>(depth));
        for (int i = 0; i < depth; ++i) folders[i] = other.folders[i];
    }
}

CFilePath& CFilePath::operator=(const CFilePath& other) {
    if (this != &other) {
        CFilePath copy(other);
        path = copy.path;
        drive = copy.drive;
        file = copy.file;
        extension = copy.extension;
        depth = copy.depth;
        folders = std::move(copy.folders);
    }
    return *this;
}

CFilePath::~CFilePath() = default;

void CFilePath::Clear() {
    path.Empty();
    drive.Empty();
    file.Empty();
    extension.Empty();
    folders.reset();
    depth = 0;
}

CString CFilePath::getDir(int i) const {
    if (i < 1 || i > depth) ThrowBadArgument();
    return folders[i - 1];
}

int CFilePath::CSetMember(const CString& text) {
    Clear();
    path = text;
    if (text.GetLength() < 1 || text.GetLength() > kMaxPath) return 0;
    std::vector<CString> parts;
    if (!SplitAtSeparators(text, &parts)) return 0;

    std::size_t firstFolder = 0;
    const int colon = parts[0].Find(":", 0);
    if (colon >= 0) {
        if (colon == 0 || colon > 3) return 0;
        if (colon != parts[0].GetLength() - 1 && parts.size() > 1) return 0;
        drive = parts[0].Left(colon);
        drive.MakeUpper();
        parts[0] = parts[0].Mid(colon + 1);
        firstFolder = 1;
    }

    CString& last = parts.back();
    const int dot = last.Find(".", 0);
    if (dot >= 0) {
        if (dot == 0 || dot == last.GetLength() - 1) return 0;
        if (last.GetLength() - dot - 1 > kMaxPart) return 0;
        extension = last.Mid(dot + 1);
        extension.MakeUpper();
        last = last.Left(dot);
    }
    if (last.GetLength() > kMaxPart) return 0;
    file = last;

    depth = static_cast<int>(parts.size() - firstFolder);
    if (depth > 0) {
        folders = std::make_unique<CString[]>(static_cast<std::size_t>(depth));
        for (int i = 0; i < depth; ++i) folders[i] = parts[firstFolder + static_cast<std::size_t>(i)];
    }
    return 1;
}
