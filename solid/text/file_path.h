// CFilePath: a stored Windows path split into drive, folder names, file
// name and extension.
//
// "C:\work\plan.txt" gives the drive "C", the folders "work" and "plan"
// (the last part without its extension counts as a folder too), the file
// "plan" and the extension "TXT".  Only a backslash on a character
// boundary separates parts: the second byte of 表 or ソ (0x5C) does not.
// A path that cannot be split keeps its text and has every other part
// empty.
#pragma once

#include <memory>

#include "solid/base/solid_export.h"
#include "solid/base/solid_string.h"

class SOLIDCORE_API CFilePath {
public:
    CFilePath();
    explicit CFilePath(const CString& path);
    CFilePath(const CFilePath& other);
    CFilePath& operator=(const CFilePath& other);
    virtual ~CFilePath();

    CString getPath() const { return path; }
    CString getDrv() const { return drive; }
    CString getFil() const { return file; }
    CString getExt() const { return extension; }
    // Folder i, counted from 1; raises the bad-argument text outside
    // 1 .. getDepth().
    CString getDir(int i) const;
    int getDepth() const { return depth; }

private:
    // The split the constructor runs: 1 on success, 0 on failure.
    int CSetMember(const CString& text);
    void Clear();

    CString path;
    CString drive;
    std::unique_ptr<CString[]> folders;
    CString file;
    CString extension;
    int depth;
};
