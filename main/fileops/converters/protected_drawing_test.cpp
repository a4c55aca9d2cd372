// Password-protected engine drawings opened through the open path's
// converter road with the real engine: the passwords typed on the message
// line, a wrong one told without touching the drawing on screen.
#include <gtest/gtest.h>

#include <string>

#include "main/fileops/converters/converter_routes.h"
#include "main/fileops/converters/converter_test_support.h"
#include "main/fileops/converters/file_conversion.h"
#include "main/fileops/converters/protected_drawing.h"
#include "main/fileops/open_save/open_save.h"
#include "main/shell/app/document_object.h"
#include "main/files/format/file_errors.h"
#include "platform/process/shared_library.h"
#include "platform/system/converter_entries.h"
#include "platform/system/edit_box.h"
#include "cmake/test_dirs.h"

namespace {

using converter_test::ConverterHost;

class ProtectedDrawing : public ConverterHost {
protected:
    void SetUp() override
    {
        ConverterHost::SetUp();
        put_real_engine();
        write_drawing("plan.gyw");
        ASSERT_EQ(host_convert_file(files.stored("plan.gyw").c_str(), files.stored("plan.gyz").c_str(), 1, 0, 0), 1);
        expected = open_dump("plan.gyz");
        ASSERT_FALSE(expected.empty());
        platform::set_edit_box_backend(&typed);
    }
    void TearDown() override
    {
        platform::set_edit_box_backend(nullptr);
        ConverterHost::TearDown();
    }
    // The engine itself saves plan.gyz as a protected drawing.
    void protect(const std::string& name, const char* open_password, const char* edit_password)
    {
        platform::SharedLibrary engine;
        ASSERT_TRUE(engine.open(install.system + "gyzcad.so"));
        auto make = reinterpret_cast<EngineNewFn>(engine.symbol("GyzNew"));
        auto read = reinterpret_cast<EngineReadFn>(engine.symbol("GyzRead"));
        auto write_secure = reinterpret_cast<int (*)(GyzDocument*, const char*, int, int, const char*, const char*)>(
            engine.symbol("GyzWriteSecure"));
        auto remove = reinterpret_cast<EngineDeleteFn>(engine.symbol("GyzDelete"));
        ASSERT_TRUE(make && read && write_secure && remove);
        GyzDocument* doc = make();
        ASSERT_EQ(read(doc, files.stored("plan.gyz").c_str()), 1);
        ASSERT_EQ(write_secure(doc, files.stored(name).c_str(), 0, 0, open_password, edit_password), 1);
        EXPECT_EQ(remove(doc), 1);
        ASSERT_TRUE(files.exists(name));
    }
    // The drawing of a file opened through the open path (which hands the
    // file to the converter road), or "".
    std::string open_dump(const std::string& name)
    {
        files_test::Drawing d;
        if (file_open_drawing(d.get(), files.stored(name).c_str(), 0, -1) != 1) return "";
        return files_test::dump(d.get());
    }
    std::string reason() const { return platform::cp932_to_utf8(drawing_file_last_error().message); }

    platform::ScriptedEditBoxes typed;
    std::string expected;  // plan.gyz as the program opens it
};

TEST_F(ProtectedDrawing, TheOpenPasswordTypedOpensTheDrawing)
{
    protect("plan.gys", "open-sesame", nullptr);
    typed.queue("open-sesame");
    EXPECT_EQ(open_dump("plan.gys"), expected);
    // One box, a secret one on the message line, and nothing of it kept.
    ASSERT_EQ(typed.made.size(), 1u);
    EXPECT_TRUE(typed.made[0].look.secret);
    EXPECT_EQ(typed.made[0].y, 0);
    EXPECT_EQ(typed.made[0].initial_text, "");
    EXPECT_TRUE(temp_left().empty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(ProtectedDrawing, AWrongOrMissingPasswordIsToldAndTheDrawingOnScreenStays)
{
    protect("plan.gys", "open-sesame", nullptr);
    struct Case {
        const char* typed;
        int end_key;
        const char* reason;
    } cases[] = {
        {"open-sesamE", 1, "パスワードが違います。"},
        {"", 1, "パスワードが入力されなかったため、図面を開きませんでした。"},
        {"open-sesame", 2, "パスワードが入力されなかったため、図面を開きませんでした。"},  // Escape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        drawing_file_set_last_error({});
        typed.queue(c.typed, c.end_key);
        files_test::Drawing d;
        files_test::add_line(d.get(), 5, 5, 50, 5);
        const std::string before = files_test::dump(d.get());
        EXPECT_EQ(file_open_drawing(d.get(), files.stored("plan.gys").c_str(), 0, -1), 0);
        EXPECT_EQ(files_test::dump(d.get()), before);
        EXPECT_EQ(reason(), c.reason);
        EXPECT_EQ(typed.remaining(), 0u);
        EXPECT_TRUE(temp_left().empty());
    }
}

TEST_F(ProtectedDrawing, BothPasswordsAreAskedAndTheEditPasswordIsNeeded)
{
    protect("both.gys", "open-1", "edit-2");
    typed.queue("open-1");
    typed.queue("edit-2");
    EXPECT_EQ(open_dump("both.gys"), expected);
    EXPECT_EQ(typed.made.size(), 2u);

    // Without its edit password the program cannot open it (it has no
    // locked drawings); a wrong one is told as wrong.
    typed.queue("open-1");
    typed.queue("wrong");
    EXPECT_EQ(open_dump("both.gys"), "");
    EXPECT_EQ(reason(), "パスワードが違います。");
    typed.queue("open-1");
    typed.queue("", 2);
    EXPECT_EQ(open_dump("both.gys"), "");
    EXPECT_EQ(reason(), "この図面は編集パスワードで保護されています。編集パスワードがないと開けません。");
    EXPECT_EQ(typed.remaining(), 0u);
}

TEST_F(ProtectedDrawing, AnUnprotectedGysOpensWithoutAQuestion)
{
    protect("plain.gys", nullptr, nullptr);
    EXPECT_EQ(open_dump("plain.gys"), expected);
    EXPECT_TRUE(typed.made.empty());
}

TEST(ProtectedDrawingName, TheExtensionDecides)
{
    EXPECT_TRUE(is_protected_drawing_name("C:\\a\\plan.gys"));
    EXPECT_TRUE(is_protected_drawing_name("C:\\a\\plan.GYS"));
    EXPECT_FALSE(is_protected_drawing_name("C:\\a.gys\\plan.gyz"));
    EXPECT_FALSE(is_protected_drawing_name("C:\\a\\plan"));
    EXPECT_FALSE(is_protected_drawing_name(nullptr));
    // A file chosen in the open dialog or given at start-up opens as a
    // drawing (not taken for a command).
    EXPECT_TRUE(document_is_drawing_extension(".GYS"));
    EXPECT_TRUE(document_is_drawing_extension(".gys"));
}

}  // namespace
