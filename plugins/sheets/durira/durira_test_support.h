// What the tests of durira's commands read back: the lines of a drawing
// dump, the message line as UTF-8, and the fixture with durira installed.
#pragma once

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "main/host/state/host_state.h"
#include "main/host/table/xproc_fill.h"
#include "main/shell/surface/message_line.h"
#include "platform/text/cp932.h"
#include "plugins/sheets/sheets_test_support.h"

namespace durira_test {

struct DumpLine {
    int group = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double length() const { return std::hypot(x2 - x1, y2 - y1); }
};

inline std::vector<DumpLine> dump_lines(const std::string& dump)
{
    std::vector<DumpLine> lines;
    std::istringstream in(dump);
    std::string row;
    while (std::getline(in, row)) {
        if (row.rfind("line ", 0) != 0) continue;
        DumpLine l;
        const size_t g = row.find(" group=");
        if (g != std::string::npos) l.group = std::atoi(row.c_str() + g + 7);
        const size_t p = row.rfind(" (");
        if (p == std::string::npos) continue;
        std::sscanf(row.c_str() + p + 1, "(%lf,%lf)-(%lf,%lf)", &l.x1, &l.y1, &l.x2, &l.y2);
        lines.push_back(l);
    }
    return lines;
}

// The texts shown in the message line (slot 507), CP932, those that only
// clear it left out; the fixture records them in place of drawing them.
inline std::vector<std::string>& message_lines_shown()
{
    static std::vector<std::string> shown;
    return shown;
}
// The prompt texts of the message waits of slot 332, CP932.
inline std::vector<std::string>& prompts_waited()
{
    static std::vector<std::string> waited;
    return waited;
}
// The last message-line text, in UTF-8.
inline std::string message_line_utf8()
{
    return message_lines_shown().empty() ? std::string() : platform::cp932_to_utf8(message_lines_shown().back());
}

class DuriraTest : public sheets_test::SheetsTest {
protected:
    DuriraTest() : SheetsTest({"durira"})
    {
        message_lines_shown().clear();
        prompts_waited().clear();
        host_add_table_filler(&record_message_lines);
        record_message_lines(host_xproc());
    }
    ~DuriraTest() override { host_remove_table_filler(&record_message_lines); }
    static void record_message_lines(Xproc* table)
    {
        if (table == nullptr) return;
        table->message_line_show = [](const char* text) {
            if (text != nullptr && text[0] != '\0') message_lines_shown().push_back(text);
            // Not drawn: the report follows the cursor while the rubber
            // band's draw and erase are checked to leave the view as it was.
            return 0;
        };
        // The message waits answer at once (a script has no key for them).
        table->prompt_wait_current = []() {
            prompts_waited().push_back(host_xval()->prompt_text);
            return 1;
        };
    }
    // The command as its button runs it, after settings of its section.
    void run_with(const char* command, const std::string& settings_lines)
    {
        std::string text = std::string("[") + command + "]\r\n";
        for (char c : settings_lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        write_settings("durira", text + "\r\n");
        run(command, "durira.DLL");
    }
};

}  // namespace durira_test
