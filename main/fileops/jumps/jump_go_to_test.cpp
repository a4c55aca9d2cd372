// Going between drawings through the jump list in a scripted session with
// the real open and save services and drawing files in a scratch folder.
#include <string>
#include <vector>

#include "main/fileops/jumps/jump_go_to.h"
#include "main/fileops/jumps/jump_list.h"
#include "main/fileops/jumps/jumps_install.h"
#include "main/fileops/open_save/open_save_test_support.h"
#include "main/host/table/xval_fields.h"

namespace files_test {
namespace {

class Jumps : public FilesSession {
protected:
    void SetUp() override
    {
        FilesSession::SetUp();
        list = jump_list_new();
        x->jump_list = list;
        open_save_jump_list_register() = jump_list_register_for_files;
        // Options of the tests: nothing asked unless a test says so.
        list->options[JUMP_REGISTER_BEFORE] = 0;
        list->options[JUMP_REGISTER_CONFIRM] = 0;
        record_questions({});
        host_xproc()->host_open_document = [](const char* folder, const char* name, int) {
            opened().push_back(std::string(folder) + name);
            return 33;
        };
        opened().clear();
    }
    void TearDown() override
    {
        x->jump_list = nullptr;
        jump_list_free(list);
        FilesSession::TearDown();
    }
    std::vector<std::string> list_names() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->count; ++i) out.push_back(list->entries[i].name);
        return out;
    }
    static std::vector<std::string>& opened()
    {
        static std::vector<std::string> o;
        return o;
    }
    static int& picked()
    {
        static int p = -1;
        return p;
    }
    JumpList* list = nullptr;
};

TEST_F(Jumps, OpensAndSavesAreStampedAndNextAndPreviousStepThroughTheList)
{
    write_line_drawing("a.gyw", 100);
    write_line_drawing("b.gyw", 200);
    ASSERT_EQ(file_open_drawing(z, stored("a.gyw").c_str(), 0, 0), 1);
    ASSERT_EQ(file_open_drawing(z, stored("b.gyw").c_str(), 0, 0), 1);
    EXPECT_EQ(list_names(), (std::vector<std::string>{"a.gyw", "b.gyw"}));
    EXPECT_EQ(list->current, 1);
    EXPECT_EQ(list->entries[1].open_time.size(), 19u);
    EXPECT_TRUE(list->entries[1].save_time.empty());

    cmd_jump_previous();
    EXPECT_EQ(s.dump(), line_dump(100));
    EXPECT_EQ(list->current, 0);
    cmd_jump_next();
    EXPECT_EQ(s.dump(), line_dump(200));
    EXPECT_EQ(list->current, 1);

    // J269 on the last entry: the notice sound, nothing else.
    const int before = notices();
    cmd_jump_next();
    EXPECT_EQ(notices(), before + 1);
    EXPECT_EQ(list->current, 1);
    EXPECT_EQ(s.dump(), line_dump(200));

    ASSERT_EQ(file_save_drawing(z, stored("b.gyw").c_str(), 0, -1.0, 0), 1);
    EXPECT_EQ(list->entries[1].save_time.size(), 19u);
}

TEST_F(Jumps, AModifiedDrawingIsSavedFirstOnlyWhenTheUserAgrees)
{
    write_line_drawing("a.gyw", 100);
    write_line_drawing("b.gyw", 200);
    ASSERT_EQ(file_open_drawing(z, stored("a.gyw").c_str(), 0, 0), 1);
    list->options[JUMP_REGISTER_BEFORE] = 1;
    list->options[JUMP_REGISTER_CONFIRM] = 1;

    // Declined: the change stays unsaved in a.gyw, and b opens... after the
    // open service's own question, answered no: nothing happens.
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 555, 0, 1, 1, 1, 1);
    z->edit_flag = 1;
    record_questions({2, 2});
    EXPECT_EQ(jump_list_go_to_drawing(stored("b.gyw"), 0, -1), 0);
    ASSERT_FALSE(questions().empty());
    EXPECT_EQ(questions()[0], "現在の図面を登録する");
    EXPECT_EQ(file_dump("a.gyw"), line_dump(100));

    // Agreed: the drawing is packed over the last command's range, a.gyw
    // holds the change, then b is shown.
    static int packed_at_index;
    packed_at_index = -2;
    x->last_text_end = 5;
    x->range_last = 9;
    host_xproc()->pack_command_range = [] {
        const Xval* xv = host_xval();
        packed_at_index = xv->range_last < xv->last_text_end ? xv->last_text_end : -3;
        return xtov_gpack(host_current_drawing(), xv->last_text_end, xv->range_last, xv->range_last);
    };
    record_questions({1});
    EXPECT_EQ(jump_list_go_to_drawing(stored("b.gyw"), 0, -1), 1);
    EXPECT_NE(file_dump("a.gyw").find("(0,0)-(555,0)"), std::string::npos);
    EXPECT_EQ(s.dump(), line_dump(200));
    EXPECT_EQ(list->entries[list->current].name, "b.gyw");
    EXPECT_FALSE(list->entries[0].save_time.empty());
    EXPECT_EQ(packed_at_index, 0);  // the whole drawing, range cleared
}

TEST_F(Jumps, AMissingTargetIsCreatedOrOfferedForRemoval)
{
    write_line_drawing("a.gyw", 100);
    ASSERT_EQ(file_open_drawing(z, stored("a.gyw").c_str(), 0, 0), 1);
    list->count = 2;
    jump_list_set_entry(*list, stored("gone.gyw"), 1);

    // Without creation: asked whether to drop it; yes removes the entry.
    record_questions({1});
    const int before = notices();
    EXPECT_EQ(jump_to_entry(1), 0);
    EXPECT_EQ(notices(), before + 1);
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_EQ(questions()[0], "図面<" + stored("gone.gyw") + ">がありません。リストから削除しますか？");
    EXPECT_EQ(list_names(), std::vector<std::string>{"a.gyw"});

    // With creation and its question answered yes: an empty drawing is
    // saved there (the name without extension takes the current one's)
    // and registered after the current entry.
    list->options[JUMP_CREATE_MISSING] = 1;
    list->options[JUMP_CREATE_CONFIRM] = 1;
    record_questions({2});
    EXPECT_EQ(jump_list_go_to_drawing(stored("new"), 1, -1), 0);
    EXPECT_FALSE(exists("new.gyw"));
    record_questions({1});
    EXPECT_EQ(jump_list_go_to_drawing(stored("new"), 1, -1), 1);
    EXPECT_EQ(questions().at(0), "新規作成確認<" + stored("new.gyw") + ">");
    EXPECT_TRUE(exists("new.gyw"));
    EXPECT_EQ(xval_text(z->file_path), stored("new.gyw"));
    EXPECT_EQ(list_names(), (std::vector<std::string>{"a.gyw", "new.gyw"}));
    EXPECT_EQ(list->current, 1);
}

TEST_F(Jumps, LinkTargetsByTheirKind)
{
    struct Case {
        const char* path;
        LinkTarget target;
    };
    const Case cases[] = {
        {"Z:\\w\\plan.gyw", LinkTarget::Drawing},  {"Z:\\w\\plan.GYP", LinkTarget::Drawing},
        {"Z:\\w\\plan", LinkTarget::Drawing},      {"Z:\\w\\note.txt", LinkTarget::Document},
        {"Z:\\w\\run.sh", LinkTarget::Refused},    {"Z:\\w\\app.desktop", LinkTarget::Refused},
        {"Z:\\w\\setup.exe", LinkTarget::Refused}, {"\\\\server\\share\\note.txt", LinkTarget::Refused},
    };
    for (const Case& c : cases) EXPECT_EQ(link_target_of(c.path), c.target) << c.path;
}

TEST_F(Jumps, AClickedTextNamingAFileIsFollowed)
{
    write_line_drawing("b.gyw", 200);
    write_line_drawing("a.gyw", 100);
    ASSERT_EQ(file_open_drawing(z, stored("a.gyw").c_str(), 0, 0), 1);
    int text_index = -1;
    auto put_text = [&](const char* text) {
        text_index = xtov_set_text(z, nullptr, 0, 0, text, 5, 600, 300, 20, 20, 0, 0, 0, 0, 1, 1, 1, 1);
        ASSERT_GE(text_index, 0);
    };
    host_xproc()->pick_nearest_text = [] { host_xval()->found_index = picked(); };

    // A document: asked first with the whole path, then opened by the
    // desktop's viewer through the document opener.
    put_text("note.txt");
    picked() = text_index;
    record_questions({1});
    EXPECT_EQ(jump_to_linked_file(610, 305), 1);
    EXPECT_EQ(questions().at(0), "<" + stored("note.txt") + ">を開きますか？");
    EXPECT_EQ(opened(), std::vector<std::string>{stored("note.txt")});

    // A script is refused without a question of opening.
    put_text("run.sh");
    picked() = text_index;
    record_questions({1});
    EXPECT_EQ(jump_to_linked_file(610, 305), 0);
    EXPECT_EQ(opened().size(), 1u);

    // A name without extension is a drawing with the current extension,
    // registered right after the current entry.
    put_text("b");
    picked() = text_index;
    x->changed_flag = 0;
    z->edit_flag = 0;
    record_questions({1});
    EXPECT_EQ(jump_to_linked_file(610, 305), 1);
    EXPECT_EQ(xval_text(z->file_path), stored("b.gyw"));
    EXPECT_EQ(s.dump(), line_dump(200));
    EXPECT_EQ(list->entries[list->current].name, "b.gyw");

    // Nothing picked: nothing done.
    picked() = -1;
    EXPECT_EQ(jump_to_linked_file(0, 0), 0);
}

}  // namespace
}  // namespace files_test
