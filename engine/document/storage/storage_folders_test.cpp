/*
 * Checks which folders and files a document creates for its scratch work and which of them it
 * deletes on closing. The Prepare calls fill or use the path fields of the document, and
 * OnCloseDocument removes what the document made itself. The fields hold stored paths, so the
 * tests convert them before using system calls. Each test puts something foreign in the way, such
 * as links, another folder or a plain file, and checks that it survives.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/document/tovwin_doc.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace {

using platform::test::ScratchFolder;
using platform::test::read_text;
using platform::test::write_text;

// lstat does not follow links, so a link left behind counts as existing even if its target is
// gone.
bool Exists(const std::string& posix)
{
    struct stat st;
    return ::lstat(posix.c_str(), &st) == 0;
}

std::string Posix(const char* stored) { return platform::to_posix_path(stored); }

TEST(ScratchFolders, MadeOnFirstUseAndDeletedOnClose)
{
    ScratchFolder outside;
    write_text(outside / "keep.txt", "precious");
    auto doc = CTovwinDoc::CreateObject();
    ASSERT_EQ(doc->PrepareOutputFolder(), 1);
    ASSERT_EQ(doc->PrepareWorkFolder(), 1);
    const std::string output = Posix(doc->m_szOutputFolder);
    const std::string work = Posix(doc->m_szWorkFolder);
    EXPECT_NE(output, work);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(output.rfind(platform::private_temp_folder(), 0), 0u);
    struct stat st;
    ASSERT_EQ(::stat(output.c_str(), &st), 0);
    // The mask drops the file type bits; what remains has to give access to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Asked again: the same folder.
    const std::string before = doc->m_szOutputFolder;
    EXPECT_EQ(doc->PrepareOutputFolder(), 1);
    EXPECT_EQ(std::string(doc->m_szOutputFolder), before);

    // Contents, read-only files, and links planted to point outside.
    write_text(output + "/a.gyz", "a");
    write_text(work + "/ro", "r");
    ::chmod((work + "/ro").c_str(), 0400);
    // One link leads to a file and one to a folder outside. Deleting has to remove the links
    // themselves; following either would take keep.txt with it.
    ASSERT_EQ(::symlink((outside / "keep.txt").c_str(), (output + "/link").c_str()), 0);
    ASSERT_EQ(::symlink(outside.path().c_str(), (work + "/dirlink").c_str()), 0);
    doc->OnCloseDocument();
    EXPECT_FALSE(Exists(output));
    EXPECT_FALSE(Exists(work));
    EXPECT_EQ(read_text(outside / "keep.txt"), "precious");
    EXPECT_STREQ(doc->m_szOutputFolder, "");
}

TEST(ScratchFolders, AFolderTheDocumentDidNotMakeIsNeverDeleted)
{
    ScratchFolder dir;
    write_text(dir / "mine.txt", "m");
    auto doc = CTovwinDoc::CreateObject();
    const std::string stored = platform::to_stored_path(dir.path());
    std::snprintf(doc->m_szWorkFolder, sizeof doc->m_szWorkFolder, "%s", stored.c_str());
    EXPECT_EQ(doc->PrepareWorkFolder(), 1);  // it exists: used as it is
    doc->OnCloseDocument();
    EXPECT_EQ(read_text(dir / "mine.txt"), "m");

    // A folder the document made and that was replaced by another.
    auto other = CTovwinDoc::CreateObject();
    ASSERT_EQ(other->PrepareOutputFolder(), 1);
    const std::string output = Posix(other->m_szOutputFolder);
    platform::test::make_dir(dir / "theirs");
    write_text(dir / "theirs/file", "t");
    // The folder is still empty, so rmdir works, and the rename puts a different folder at the
    // same path. The path alone therefore cannot tell the document that the folder is its own.
    ASSERT_EQ(::rmdir(output.c_str()), 0);
    // rename works only within one file system, so the scratch folder and the private temporary
    // folder have to share one.
    ASSERT_EQ(::rename((dir / "theirs").c_str(), output.c_str()), 0);
    other->OnCloseDocument();
    EXPECT_EQ(read_text(output + "/file"), "t");
    ::unlink((output + "/file").c_str());
    ::rmdir(output.c_str());
}

TEST(ScratchFolders, AFileInTheWayClearsThePath)
{
    ScratchFolder dir;
    write_text(dir / "ER0001", "not a folder");
    auto doc = CTovwinDoc::CreateObject();
    const std::string stored = platform::to_stored_path(dir / "ER0001");
    std::snprintf(doc->m_szOutputFolder, sizeof doc->m_szOutputFolder, "%s", stored.c_str());
    EXPECT_EQ(doc->PrepareOutputFolder(), 0);
    EXPECT_STREQ(doc->m_szOutputFolder, "");
    EXPECT_EQ(read_text(dir / "ER0001"), "not a folder");
    // A folder that was set and is gone is made again.
    const std::string gone = platform::to_stored_path(dir / "gone/deeper");
    // The failed call above emptied the field, so the path is set afresh. Both missing levels are
    // made, but closing removes only the last one.
    std::snprintf(doc->m_szOutputFolder, sizeof doc->m_szOutputFolder, "%s", gone.c_str());
    EXPECT_EQ(doc->PrepareOutputFolder(), 1);
    EXPECT_TRUE(platform::is_directory(dir / "gone/deeper"));
    doc->OnCloseDocument();
    EXPECT_FALSE(Exists(dir / "gone/deeper"));  // the document made it
    EXPECT_TRUE(Exists(dir / "gone"));

    char name[260];
    ASSERT_EQ(doc->MakeTempName(name, "ER"), 1);
    const std::string made = Posix(name);
    EXPECT_TRUE(Exists(made));  // the name stays taken
    // The prefix follows the folder name directly, so private_temp_folder() has to end in a
    // separator.
    EXPECT_EQ(made.rfind(platform::private_temp_folder() + "ER", 0), 0u);
    ::unlink(made.c_str());
}

}  // namespace
