// Continuous printing of drawing files: separate PDFs with the overwrite
// question, a combined PDF with an unreadable file, the printer stopped by
// Shift, entries outside the buffer, and the user's drawing untouched.
#include "main/print/output/continuous_print.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "cmake/test_needs.h"
#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/print/output/print_install.h"
#include "main/print/output/print_jobs.h"
#include "platform/files/win_paths.h"
#include "platform/system/key_state.h"
#include "platform/system/message_box.h"
#include "platform/system/printing.h"

namespace {

using commands_test::CommandTest;
using commands_test::sounds;

// Each test starts with four stored drawings in a fresh temporary folder and with separate PDFs
// chosen; tests that need another mode change the switches themselves. The check that the user's
// drawing is unchanged sits in TearDown, so it runs for every test here.
class ContinuousPrint : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        print_fill_slots(host_xproc());
        char templ[] = "/tmp/qv_series_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
        xtov_new(z);
        z->plot_scale = 0.001;
        z->print_scale = 1;
        // This line differs from the one in the four files, so a file read into the user's drawing
        // by mistake would show in the dump.
        xtov_set_line(z, nullptr, 0, 0, 0, 0, 5000, 5000, 0, 1, 1, 1);
        x->pdf_output_sw = 1;
        x->pdf_separate_sw = 1;
        x->paper_width2 = 100;
        x->prev_paper_tate = 0;
        x->pdf_dpi = 50;
        x->print_bairitu_sw = 0;
        x->print_rotate_sw = 0;
        x->print_date_sw = x->print_file_name_sw = x->print_gakusei_sw = 0;
        // The trailing backslash is needed, as the PDF path is formed by plain joining.
        folder = platform::to_stored_path(dir) + "\\";
        for (const char* n : {"one", "two", "three", "four"}) {
            // The lease lives for one turn of the loop, so the files are built apart from z.
            ScratchDrawingLease lease;
            lease.get()->plot_scale = 0.001;
            lease.get()->print_scale = 1;
            xtov_set_line(lease.get(), nullptr, 0, 0, 0, 0, 20000, 0, 0, 1, 1, 1);
            const std::string path = folder + n + ".gyw";
            ASSERT_EQ(xtov_write(lease.get(), path.c_str(), 0, 0), 1);
            files.push_back(path);
        }
        platform::set_message_box_backend(&answers);
        // Taken last, after the files are written, so that a difference found later comes from the
        // test body.
        dump = drawing_dump(z);
        // The raw words, mat + 1 of them, are compared as well as the dump, to catch a change that
        // the dump does not show.
        words.assign(z->slot_array[0], z->slot_array[0] + z->mat + 1);
    }
    void TearDown() override
    {
        // A test that ends early may leave a job open; it is closed before the backend is taken
        // away.
        if (print_job_open()) print_job_end();
        x->pdf_output_sw = 0;
        platform::set_message_box_backend(nullptr);
        platform::set_print_backend(nullptr);
        std::system(("rm -rf " + dir).c_str());
        // Compared before the base class's TearDown, while z is still there to read.
        EXPECT_EQ(drawing_dump(z), dump);
        EXPECT_TRUE(std::equal(words.begin(), words.end(), z->slot_array[0]));
        CommandTest::TearDown();
    }
    bool exists(const std::string& name) const { return access((dir + "/" + name).c_str(), F_OK) == 0; }
    // The content is 3 bytes long, so a size of 3 later means the file was left alone and a size
    // above 100 means a PDF replaced it.
    void make(const std::string& name) const { std::ofstream(dir + "/" + name) << "old"; }
    long size(const std::string& name) const
    {
        // A missing file gives -1, which fails both of those checks.
        struct stat st{};
        return stat((dir + "/" + name).c_str(), &st) == 0 ? st.st_size : -1;
    }
    int run_series(std::vector<std::string> list, const std::string& name = "all")
    {
        return print_file_list(list, folder, name);
    }
    std::string dir, folder, dump;
    std::vector<std::string> files;
    std::vector<int32_t> words;
    platform::RecordingMessageBox answers;
};

TEST_F(ContinuousPrint, SeparatePdfsAndNoForEveryExistingOne)
{
    make("two.pdf");
    make("four.pdf");
    answers.queue_answer(platform::ID_NO);
    // "one" and "three" have no PDF yet and are written; the No given for "two" covers only PDFs
    // that exist, so the count is 2.
    EXPECT_EQ(run_series(files), 2);
    EXPECT_GT(size("one.pdf"), 100);
    EXPECT_EQ(size("two.pdf"), 3);
    EXPECT_GT(size("three.pdf"), 100);
    EXPECT_EQ(size("four.pdf"), 3);
    ASSERT_EQ(answers.shown.size(), 1u);  // the fourth is skipped without a question
    EXPECT_NE(answers.shown[0].text.find(folder + "two.pdf"), std::string::npos);
}

TEST_F(ContinuousPrint, YesOverwritesEveryLaterOne)
{
    make("two.pdf");
    make("four.pdf");
    answers.queue_answer(platform::ID_YES);
    // "one" is written without a question, "two" asks and gets Yes, and "four" is then overwritten
    // silently, which makes 4 files with one question.
    EXPECT_EQ(run_series(files), 4);
    EXPECT_GT(size("two.pdf"), 100);
    EXPECT_GT(size("four.pdf"), 100);
    EXPECT_EQ(answers.shown.size(), 1u);
}

TEST_F(ContinuousPrint, CancelAtTheFirstQuestionWritesNothing)
{
    make("one.pdf");
    answers.queue_answer(platform::ID_CANCEL);
    // The question comes before the job for the first file is begun, so the count is 0, the old
    // file keeps its 3 bytes and the loop never reaches "two".
    EXPECT_EQ(run_series(files), 0);
    EXPECT_EQ(size("one.pdf"), 3);
    EXPECT_FALSE(exists("two.pdf"));
}

TEST_F(ContinuousPrint, ACombinedPdfWithAFileThatDoesNotLoad)
{
    x->pdf_separate_sw = 0;
    const std::vector<std::string> list = {files[0], folder + "missing.gyw", files[2]};
    // The missing file still counts as handed over and takes up a page, hence 3 and not 2.
    EXPECT_EQ(run_series(list, "all"), 3);
    ASSERT_TRUE(exists("all.pdf"));
    EXPECT_NE(xval_text(x->prompt_text).find(folder + "missing.gyw"), std::string::npos);
    EXPECT_GE(sounds().warnings, 1);
    // The checks above need no outside tools; only the structure and page count of the PDF depend
    // on these programs.
    if (std::system("command -v qpdf >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") != 0)
        QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils or qpdf missing";
    EXPECT_EQ(std::system(("qpdf --check " + dir + "/all.pdf >/dev/null").c_str()), 0);
    // Three pages confirm that the unreadable file left its page in place, so later drawings keep
    // their position.
    EXPECT_EQ(std::system(("pdfinfo " + dir + "/all.pdf | grep -q '^Pages: *3$'").c_str()), 0);
}

TEST_F(ContinuousPrint, ThePrinterStopsWhenShiftIsHeldAndOkGiven)
{
    x->pdf_output_sw = 0;
    platform::RecordingPrintBackend printer;
    printer.page_geometry = {400, 300, 0, 0, 400, 300, 50};
    platform::set_print_backend(&printer);
    // Held down for the whole run, but the key is looked at only after a page is finished, so the
    // first file is printed before the question appears.
    platform::test_keys_set_down(platform::VKEY_SHIFT, true);
    answers.queue_answer(platform::ID_OK);
    EXPECT_EQ(run_series(files, "doc"), 1);
    // Released at once, so that the key does not stay down for later tests.
    platform::test_keys_set_down(platform::VKEY_SHIFT, false);
    EXPECT_EQ(printer.documents, std::vector<std::string>{"doc"});
    // One document with one page shows that the job was closed properly after the stop.
    EXPECT_EQ(printer.pages, std::vector<int>{1});
}

TEST_F(ContinuousPrint, EntriesOutsideTheBufferAreSkippedAndLengthsAreNeeded)
{
    const std::string buffer = files[0] + files[1];
    // The third entry starts 2 bytes before the end and claims 40, so it is skipped while the
    // first two are printed.
    const int offsets[3] = {0, static_cast<int>(files[0].size()), static_cast<int>(buffer.size()) - 2};
    const int lengths[3] = {static_cast<int>(files[0].size()), static_cast<int>(files[1].size()), 40};
    char name[512] = "x";
    EXPECT_EQ(print_marked_jump_files(buffer.data(), static_cast<int>(buffer.size()), 3, offsets, lengths,
                                      folder.c_str(), name),
              2);
    EXPECT_EQ(std::string(name), folder + "two.pdf");  // the last PDF's path
    // Null lengths return 0 before a job is begun, whatever the other arguments are.
    EXPECT_EQ(print_marked_jump_files(buffer.data(), 10, 1, offsets, nullptr, folder.c_str(), name), 0);
}

}  // namespace
