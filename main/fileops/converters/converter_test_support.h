// A host with a temporary install whose system folder holds fake converter
// libraries (test modules built beside the tests), a drawing to convert and
// the log the fakes write.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cmake/test_dirs.h"
#include "main/files/format/files_test_support.h"
#include "main/host/settings/engine_choice.h"
#include "main/host/state/host_test_support.h"
#include "main/host/drawing/current_drawing.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "platform/files/file_system.h"
#include "platform/text/cp932.h"

namespace converter_test {

class ConverterHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(install.start(), 1);
        ::setenv("QV_FAKE_CONVERTER_LOG", log_path().c_str(), 1);
        ::setenv("QV_FAKE_CONVERTER", "copy", 1);
        host_engine_choice() = {};
    }
    void TearDown() override
    {
        ::unsetenv("QV_FAKE_CONVERTER_LOG");
        ::unsetenv("QV_FAKE_CONVERTER");
        host_engine_choice() = {};
    }

    // Puts a library into the system folder under that file name.
    void put_library(const std::string& name, const char* from = QV_FAKE_CONVERTER)
    {
        std::string bytes;
        ASSERT_TRUE(platform::read_file(from, bytes));
        platform::test::write_text(install.system + name, bytes);
    }
    void choose_engine() { host_choose_engine(host_xval()->system_folder); }
#ifdef QV_GYZCAD_LIBRARY
    // The real engine in the system folder, the solid engines it needs
    // beside the program, and the engine chosen.
    void put_real_engine()
    {
        put_library("gyzcad.so", QV_GYZCAD_LIBRARY);
        for (const std::string solid : {QV_SOLIDCORE_LIBRARY, QV_SOLIDLINK_LIBRARY}) {
            std::string bytes;
            ASSERT_TRUE(platform::read_file(solid, bytes));
            platform::test::write_text(install.program + solid.substr(solid.rfind('/') + 1), bytes);
        }
        choose_engine();
    }
#endif
    void fake_mode(const char* mode) { ::setenv("QV_FAKE_CONVERTER", mode, 1); }

    std::string log_path() const { return files.posix("fake.log"); }
    std::vector<std::string> log() const { return host_test::lines_of(files.read("fake.log")); }
    void clear_log() const { files.write("fake.log", ""); }
    // The first log line that starts with the word, or "".
    std::string logged(const std::string& word) const
    {
        for (const std::string& line : log())
            if (line.rfind(word + " ", 0) == 0 || line == word) return line;
        return {};
    }

    // What is left in the host's temporary folder (the work folders of the
    // conversions go there).
    std::vector<std::string> temp_left() const
    {
        std::vector<std::string> names;
        for (const auto& e : platform::list_matching(platform::private_temp_folder() + "Quorvel_tmp/*"))
            if (e.name != "." && e.name != "..") names.push_back(e.name);
        return names;
    }

    // The messages shown (UTF-8).
    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const auto& m : install.messages.shown) texts.push_back(platform::cp932_to_utf8(m.text));
        return texts;
    }

    // A Gyw file with two lines and a text, under any name.
    void write_drawing(const std::string& name)
    {
        files_test::Drawing d;
        files_test::add_line(d.get(), 0, 0, 1000, 0);
        files_test::add_line(d.get(), 0, 0, 0, 500);
        files_test::add_text(d.get(), "AB", 100, 100, 300, 300);
        ASSERT_EQ(xtov_write(d.get(), files.stored("fixture.gyw").c_str(), 0, -1.0), 1);
        files.write(name, files.read("fixture.gyw"));
        source_dump = files_test::dump(d.get());
    }

    host_test::TempInstall install;
    files_test::Folder files;
    std::string source_dump;
};

}  // namespace converter_test
