// A dimension of the program saved as an R14 DWG (the save settings'
// default) and opened again reads as it was drawn: its text upright, not
// turned upside down as a text of 250 units' height was, and its
// extension lines kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "main/drawlib/primitives/linked_texts.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/fileops/converters/converter_routes.h"
#include "main/fileops/converters/converter_test_support.h"

namespace {

#ifdef QV_GYZCAD_LIBRARY

class DwgDimensionText : public converter_test::ConverterHost {
protected:
    void SetUp() override
    {
        ConverterHost::SetUp();
        put_real_engine();
    }
};

TEST_F(DwgDimensionText, AnR14DimensionOpensAgainWithItsTextUpright)
{
    // At 1:100 with 1 mm a stored unit: a dimension of 2000 below two
    // feet, its extension lines 100 long, a text 2.5 mm high on paper.
    for (const double height : {250.0, 2.5, 120.0}) {
        SCOPED_TRACE(height);
        files_test::Drawing d;
        ZumenRecord* z = d.get();
        z->plot_scale = 1;
        z->print_scale = 100;
        const int line = xtov_set_line(z, nullptr, 0, 0, 0, 200, 2000, 200, 1, 1, 1, 1);
        xtov_set_line(z, nullptr, 0, -z->last_end, 0, 200, 0, 100, 1, 1, 1, 1);
        xtov_set_line(z, nullptr, 0, -z->last_end, 2000, 200, 2000, 100, 1, 1, 1, 1);
        const int text = xtov_set_text(z, nullptr, 0, -z->last_end, "2000", -1, 1000, 180, height, height, 0, 0, 0, 1,
                                       1, 1, 2, 1);
        ASSERT_GE(line, 0);
        ASSERT_GE(text, 0);
        ASSERT_GE(xtov_set_dimstring(z, nullptr, 0, 0, line, text, 1, 0, 0, 0, 0, -1), 0);
        ASSERT_EQ(converter_read_write(z, files.stored("dim.dwg").c_str(), 0, 1), 1);
        EXPECT_EQ(files.read("dim.dwg").substr(0, 6), "AC1014");

        files_test::Drawing back;
        ASSERT_EQ(converter_read_write(back.get(), files.stored("dim.dwg").c_str(), 0, 0), 1);
        const std::string dump = files_test::dump(back.get());
        // The text "2000" at angle 0.
        const size_t at = dump.find("\"2000\"");
        ASSERT_NE(at, std::string::npos) << dump;
        const size_t line_start = dump.rfind('\n', at) + 1;
        const std::string text_line = dump.substr(line_start, at - line_start);
        EXPECT_NE(text_line.find(" angle=0 "), std::string::npos) << text_line;
        // The two extension lines, a twentieth of the dimension line (the
        // drawing opens in units of its own).
        struct Seg {
            double x1, y1, x2, y2;
        };
        std::vector<Seg> segs;
        for (size_t k = 0; (k = dump.find("line ", k)) != std::string::npos; ++k) {
            Seg g;
            const size_t p = dump.find(" (", k);
            if (p != std::string::npos &&
                std::sscanf(dump.c_str() + p + 1, "(%lf,%lf)-(%lf,%lf)", &g.x1, &g.y1, &g.x2, &g.y2) == 4)
                segs.push_back(g);
        }
        double longest = 0;
        for (const Seg& g : segs) longest = std::max(longest, std::fabs(g.x2 - g.x1));
        int extensions = 0;
        for (const Seg& g : segs)
            if (std::fabs(g.x1 - g.x2) < 1 && std::fabs(std::fabs(g.y1 - g.y2) - longest / 20) < longest / 1000)
                ++extensions;
        EXPECT_EQ(extensions, 2) << dump;
    }
}

#endif

}  // namespace
