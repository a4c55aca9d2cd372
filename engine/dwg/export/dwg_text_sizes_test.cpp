// Texts keep what another program shows of them through the engine and
// back: a DXF drawing of texts in SHX and TrueType styles, a multi-line
// text and a dimension (whose style names no text style) opened and saved
// as DXF twice, then read by ezdxf: every text has the height, the width
// factor and the font (with its big font) it came with, and the second
// pass changes nothing the first kept.  Without ezdxf the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"

namespace {

// The drawing another program made: texts of several styles and sizes, a
// Japanese text in a style with a big font, a multi-line text and a
// dimension of text height 0.25.
const char kTextSizesMake[] = R"(
import ezdxf, sys
d = ezdxf.new('R2000', setup=False)
d.styles.new('ROMANS', dxfattribs={'font': 'romans.shx'})
d.styles.new('JP', dxfattribs={'font': 'txt', 'bigfont': 'extfont2.shx'})
d.styles.new('ARIALS', dxfattribs={'font': 'arial.ttf'})
m = d.modelspace()
m.add_text('ABC123', dxfattribs={'height': 2.5, 'style': 'ROMANS', 'insert': (0, 0)})
m.add_text('wide', dxfattribs={'height': 2.0, 'width': 0.7, 'style': 'ROMANS', 'insert': (0, 10)})
m.add_text('Plain', dxfattribs={'height': 3.5, 'style': 'Standard', 'insert': (0, 20)})
m.add_text('\u56f3\u9762', dxfattribs={'height': 5.0, 'style': 'JP', 'insert': (0, 30)})
m.add_text('Arial', dxfattribs={'height': 2.5, 'style': 'ARIALS', 'insert': (0, 40)})
m.add_mtext('Note', dxfattribs={'char_height': 15, 'style': 'Standard', 'insert': (0, 80)})
m.add_linear_dim(base=(0, -10), p1=(0, -20), p2=(100, -20), dimstyle='Standard', override={'dimtxt': 0.25}).render()
d.saveas(sys.argv[1])
)";

// One line per text of the file: its string, height, width factor, the
// font and big font of its style; the dimension's text height and font.
const char kTextSizesRead[] = R"(
import ezdxf, re, sys
d = ezdxf.readfile(sys.argv[1])
def plain(t):
    return re.sub(r'\\U\+([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1), 16)), t).encode('utf-8').hex()
def font(name):
    s = d.styles.get(name)
    return (s.dxf.font, s.dxf.get('bigfont', '')) if s else ('?', '?')
for e in d.modelspace():
    if e.dxftype() == 'TEXT':
        f, b = font(e.dxf.style)
        print('TEXT %s %.6f %.6f %s %s' % (plain(e.dxf.text), e.dxf.height, e.dxf.get('width', 1.0), f.lower(), b.lower()))
    elif e.dxftype() == 'MTEXT':
        f, b = font(e.dxf.style)
        print('TEXT %s %.6f %.6f %s %s' % (plain(e.plain_text()), e.dxf.char_height, 1.0, f.lower(), b.lower()))
    elif e.dxftype() == 'DIMENSION':
        o = e.override()
        f, b = font(o.get('dimtxsty') or 'Standard')
        print('DIM %.6f %s %s' % (o.get('dimtxt'), f.lower(), b.lower()))
)";

struct TextSizesSeen {
    std::map<std::string, std::string> texts;  // text (hex) -> "height factor font bigfont"
    std::string dim;
};

TextSizesSeen TextSizesOf(const std::string& folder, const std::string& file)
{
    const std::string script = folder + "/read.py", listing = file + ".txt";
    kit_oracle::write_bytes(script, kTextSizesRead);
    TextSizesSeen seen;
    if (std::system(("/usr/bin/python3 '" + script + "' '" + file + "' > '" + listing + "'").c_str()) != 0) return seen;
    std::istringstream in(kit_oracle::read_bytes(listing));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("TEXT ", 0) == 0) {
            const std::size_t at = line.find(' ', 5);
            seen.texts[line.substr(5, at - 5)] = line.substr(at + 1);
        } else if (line.rfind("DIM ", 0) == 0) {
            seen.dim = line.substr(4);
        }
    }
    return seen;
}

// The file opened through the document's open and saved through its save.
bool TextSizesPass(const std::string& from, const std::string& to)
{
    auto doc = engine_test::NewDoc();
    if (doc->OnOpenDocument(from.c_str()) != 1) return false;
    return doc->OnSaveDocument(to.c_str()) == 1;
}

TEST(DxfTextSizes, TextsKeepHeightWidthFactorAndFontThroughTwoRoundTrips)
{
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed";
    kit_oracle::Folder folder;
    const std::string in = folder.path + "/in.dxf", once = folder.path + "/once.dxf", twice = folder.path + "/twice.dxf";
    kit_oracle::write_bytes(folder.path + "/make.py", kTextSizesMake);
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + folder.path + "/make.py' '" + in + "'").c_str()), 0);
    const TextSizesSeen source = TextSizesOf(folder.path, in);
    ASSERT_EQ(source.texts.size(), 6u);
    ASSERT_TRUE(TextSizesPass(in, once));
    ASSERT_TRUE(TextSizesPass(once, twice));
    const TextSizesSeen first = TextSizesOf(folder.path, once), second = TextSizesOf(folder.path, twice);
    // The fonts as the styles name them ("txt" and "romans.shx" both the
    // files they are); the Standard style's font is txt.
    for (const auto& [text, sizes] : source.texts) {
        SCOPED_TRACE(text + " " + sizes);
        ASSERT_EQ(first.texts.count(text), 1u);
        EXPECT_EQ(first.texts.at(text), sizes);
        EXPECT_EQ(second.texts.at(text), first.texts.at(text));
    }
    // The dimension's text: 0.25 high in the standard style's txt.
    EXPECT_EQ(first.dim, "0.250000 txt ");
    EXPECT_EQ(second.dim, first.dim);
}

}  // namespace
