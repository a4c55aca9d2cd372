// System fonts found by the names drawings carry, fonts made from text
// records, and texts measured exactly as the platform draws them.
#include "engine/text/text_fonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/text/text_fitting.h"
#include "engine/records/text_record_fields.h"
#include "platform/gfx/font_measure.h"
#include "platform/gfx/image_dc.h"
#include "platform/text/cp932.h"

using namespace text_record;

namespace {

std::string FontTestSjis(const char* utf8) { return platform::utf8_to_cp932(utf8); }

std::vector<Cgyz> FontTestRecord(const std::string& text, double height, double width, const char* face = nullptr)
{
    const int cells = static_cast<int>(text.size()) / kTextCharsPerCell + 4;
    std::vector<Cgyz> r(static_cast<std::size_t>(cells));
    std::memset(r.data(), 0, r.size() * sizeof(Cgyz));
    SetCellU8(r.data(), kCellType, kPrimText);
    SetTextRecordChars(r.data(), text.c_str());
    SetCellF64(r.data(), kHeight, height);
    SetCellF64(r.data(), kWidth, width);
    uint8_t* b = CellBytes(r.data());
    b[64] = b[128] = b[192] = kKindContinue;
    if (face) {
        b[kFontType] = 1;
        b[kCharSet] = 128;
        SetFixedText(b + kFontName, 32, face);
    }
    return r;
}

// The right end of the ink of a black-on-white image.
int InkRight(platform::ImageDC& dc)
{
    int right = -1;
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x)
            if (dc.get_pixel(x, y) != 0xFFFFFF && x > right) right = x;
    return right;
}

}  // namespace

// Every test starts from the engine's font list and its own settings.
class TextFonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(BuildSystemFontList(), 0); }
    ScopedEngineSettings settings;
};

TEST_F(TextFonts, TheListHoldsTheWindowsFacesByTheirNames)
{
    ASSERT_GT(SystemFontCount(), 0);
    platform::LogFont lf;
    ASSERT_EQ(FindSystemFont(FontTestSjis("ＭＳ ゴシック").c_str(), &lf), 1);
    EXPECT_EQ(lf.char_set, 128);
    EXPECT_EQ(lf.pitch_and_family & 3, 1);  // fixed pitch
    EXPECT_EQ(std::string(lf.face_name), FontTestSjis("ＭＳ ゴシック"));
    ASSERT_EQ(FindSystemFont(FontTestSjis("@ＭＳ Ｐ明朝").c_str(), &lf), 1);
    EXPECT_EQ(lf.pitch_and_family & 3, 2);
    ASSERT_EQ(FindSystemFont("Arial", &lf), 1);
    EXPECT_EQ(lf.char_set, 0);
    EXPECT_EQ(FindSystemFont("arial", &lf), 0);  // names compare exactly
    // An empty name leaves the caller's font as it was; the vector font's
    // name clears it.
    platform::LogFont kept;
    kept.height = 77;
    EXPECT_EQ(FindSystemFont("", &kept), 0);
    EXPECT_EQ(kept.height, 77);
    EXPECT_EQ(FindSystemFont("TOV-CAD", &kept), 0);
    EXPECT_EQ(kept.height, 0);
    for (int i = 0; i < SystemFontCount(); ++i) EXPECT_EQ(SystemFontAt(i)->fontType, 4u);
}

TEST_F(TextFonts, EntriesCarryTheMetricsOfTheirFaces)
{
    auto find = [](const std::string& face) -> const SystemFontEntry* {
        for (int i = 0; i < SystemFontCount(); ++i)
            if (face == SystemFontAt(i)->logFont.face_name) return SystemFontAt(i);
        return nullptr;
    };
    auto get32 = [](const SystemFontEntry* e, int at) {
        int32_t v;
        std::memcpy(&v, e->textMetric + at, 4);
        return v;
    };
    const SystemFontEntry* gothic = find(FontTestSjis("ＭＳ ゴシック"));
    const SystemFontEntry* arial = find("Arial");
    ASSERT_NE(gothic, nullptr);
    ASSERT_NE(arial, nullptr);
    for (const SystemFontEntry* e : {gothic, arial}) {
        SCOPED_TRACE(e->logFont.face_name);
        const int32_t height = get32(e, 0), ascent = get32(e, 4), descent = get32(e, 8);
        EXPECT_GE(height, 16);  // at a character height of 16 pixels
        EXPECT_LE(height, 24);
        EXPECT_NEAR(ascent + descent, height, 1);
        EXPECT_EQ(get32(e, 12), height - 16);
        EXPECT_GT(get32(e, 20), 0);
        EXPECT_GE(get32(e, 24), get32(e, 20));
        EXPECT_EQ(e->textMetric[51] & 4, 4);  // TrueType
        EXPECT_EQ(e->textMetric[52], e->logFont.char_set);
        EXPECT_EQ(get32(e, 60), 16);
    }
    // The fixed-pitch Japanese face: half-width cells of 8 pixels, its pitch
    // bit clear; the proportional Latin face has it set.
    EXPECT_EQ(get32(gothic, 20), 8);
    EXPECT_EQ(gothic->textMetric[51] & 1, 0);
    EXPECT_EQ(arial->textMetric[51] & 1, 1);
}

TEST_F(TextFonts, FontsMadeFromTextRecords)
{
    auto r = FontTestRecord("AB", 1000, 0, "Arial");
    SetCellF64(r.data(), kAngle, 30.25);
    CellBytes(r.data())[kCharSet + 3] = 1;
    platform::LogFont lf;
    double h = 0, w = 0, sp = 0, ls = 0;
    platform::Font* font = CreateTextStyleFont(nullptr, r.data(), 1.0, &lf, &h, &w, &sp, &ls, 0, 3);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(lf.height, -1000);
    EXPECT_EQ(lf.width, 0);
    EXPECT_EQ(lf.escapement, 302);
    EXPECT_EQ(lf.weight, 700);
    EXPECT_EQ(lf.quality, 3);
    EXPECT_DOUBLE_EQ(h, 1000);
    platform::delete_object(font);
    engineSettings.m_bPositiveFontHeight = 1;
    font = CreateTextStyleFont(nullptr, r.data(), 1.0, &lf, &h, &w, &sp, &ls, 0, 3);
    EXPECT_EQ(lf.height, 1000);
    platform::delete_object(font);
    engineSettings.m_bPositiveFontHeight = 0;

    // A vertical text in a face without "@" turns by 90 degrees more and
    // gives its sizes back exchanged; an "@" face keeps its angle.
    CellBytes(r.data())[kTateFlag] = 1;
    SetCellF64(r.data(), kAngle, 300);
    font = CreateTextStyleFont(nullptr, r.data(), 1.0, &lf, &h, &w, &sp, &ls, 0, 3);
    EXPECT_EQ(lf.escapement, 300);  // 390 brought into 0..360
    EXPECT_DOUBLE_EQ(w, 1000);
    platform::delete_object(font);
    auto at = FontTestRecord("AB", 1000, 0, FontTestSjis("@ＭＳ 明朝").c_str());
    CellBytes(at.data())[kTateFlag] = 1;
    SetCellF64(at.data(), kAngle, 45);
    font = CreateTextStyleFont(nullptr, at.data(), 1.0, &lf, &h, &w, &sp, &ls, 0, 3);
    EXPECT_EQ(lf.escapement, 450);
    platform::delete_object(font);

    // A width makes a second font whose average width follows it.
    auto wide = FontTestRecord("AB", 1000, 600, "Arial");
    font = CreateTextStyleFont(nullptr, wide.data(), 1.0, &lf, &h, &w, &sp, &ls, 0, 3);
    ASSERT_NE(font, nullptr);
    EXPECT_GT(lf.width, 0);
    EXPECT_LT(lf.width, 600);
    platform::delete_object(font);
    // The simple form: the height as it is, half the width.
    font = CreateTextStyleFontSimple(nullptr, wide.data(), 1.0, &lf, &h, &w, &sp, &ls, 0, 3);
    EXPECT_EQ(lf.height, 1000);
    EXPECT_EQ(lf.width, 300);
    platform::delete_object(font);
    // Absolute sizes are divided by the scale, and zoomed sizes come back
    // in the record's units.
    CellBytes(wide.data())[kScaleFlag] = 1;
    font = CreateTextStyleFontSimple(nullptr, wide.data(), 0.5, &lf, &h, &w, &sp, &ls, 0.25, 3);
    EXPECT_EQ(lf.height, 500);
    EXPECT_DOUBLE_EQ(h, 2000);
    platform::delete_object(font);
    // No font for a height of 0 or without a face.
    EXPECT_EQ(CreateTextStyleFont(nullptr, FontTestRecord("A", 0, 0, "Arial").data(), 1, &lf, &h, &w, &sp, &ls, 0, 3),
              nullptr);
    EXPECT_EQ(CreateTextStyleFont(nullptr, FontTestRecord("A", 100, 0).data(), 1, &lf, &h, &w, &sp, &ls, 0, 3), nullptr);
    EXPECT_EQ(CreateTextStyleFont(nullptr, nullptr, 1, &lf, &h, &w, &sp, &ls, 0, 3), nullptr);
}

TEST_F(TextFonts, MeasuringEqualsDrawing)
{
    const std::string text = FontTestSjis("平面図 Plan-1 ｱｲ");
    for (const char* face : {"ＭＳ ゴシック", "ＭＳ Ｐ明朝", "Arial"}) {
        for (int height : {12, 24, 40}) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(height));
            platform::ImageDC dc(800, 80);
            platform::LogFont lf;
            lf.height = -height;
            const std::string name = FontTestSjis(face);
            std::memcpy(lf.face_name, name.data(), name.size());
            platform::Font* font = platform::create_font(lf);
            platform::Font* previous = dc.select_font(font);
            double sum = 0, advance = 0, spacing = 0;
            for (std::size_t i = 0; i < text.size();) {
                const unsigned pair = (static_cast<unsigned char>(text[i]) << 8) |
                                      (i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u);
                const int n = MeasureTextChar(&dc, pair, kTextFontSystem, height, 0, 0, 0, 1.0, &advance, &spacing);
                ASSERT_GT(n, 0);
                sum += advance;
                i += static_cast<std::size_t>(n);
            }
            platform::Size extent;
            ASSERT_TRUE(dc.text_extent(text.data(), static_cast<int>(text.size()), &extent));
            EXPECT_NEAR(sum, extent.cx, 0.5);
            double total = 0, last = 0;
            MeasureTextChars(&dc, text.data(), static_cast<int>(text.size()), kTextFontSystem, height, 0, 0, 0, 1.0,
                             &total, &last);
            EXPECT_DOUBLE_EQ(total, sum);
            dc.set_bk_mode(platform::BK_TRANSPARENT);
            dc.text_out(0, 10, text.data(), static_cast<int>(text.size()));
            const int ink = InkRight(dc);
            EXPECT_LE(ink, static_cast<int>(std::ceil(sum)) + 1);
            EXPECT_GE(ink, static_cast<int>(sum) - 0.35 * height);  // the last glyph's own bearing
            dc.select_font(previous);
            platform::delete_object(font);
        }
    }
}

TEST_F(TextFonts, RecordsMeasureAsTheirFontsDrawThem)
{
    // The vector font by exact arithmetic: width x n plus spacing x (n - 1).
    auto v = FontTestRecord("ABC", 100, 80);
    SetCellF64(v.data(), kSpacing, 10);
    double width = 0, trailing = 0;
    ASSERT_EQ(MeasureTextRecord(nullptr, v.data(), 1.0, &width, &trailing), 0);
    EXPECT_DOUBLE_EQ(width, 80 * 3 + 10 * 2);
    EXPECT_DOUBLE_EQ(trailing, 10);
    CellBytes(v.data())[kTextFlag] = 16;
    const std::string mixed = "AB" + FontTestSjis("図");
    auto half = FontTestRecord(mixed, 100, 80);
    SetCellF64(half.data(), kSpacing, 10);
    CellBytes(half.data())[kTextFlag] = 16;
    ASSERT_EQ(MeasureTextRecord(nullptr, half.data(), 1.0, &width, &trailing), 0);
    EXPECT_DOUBLE_EQ(width, 40 + 5 + 40 + 5 + 80);
    // Without a width the height is the width; absolute sizes are divided.
    auto plain = FontTestRecord("AB", 100, 0);
    CellBytes(plain.data())[kScaleFlag] = 1;
    ASSERT_EQ(MeasureTextRecord(nullptr, plain.data(), 0.5, &width, &trailing), 0);
    EXPECT_DOUBLE_EQ(width, 400);
    // One line of the vector font, all lines of a system font.
    auto lines = FontTestRecord("AB\rCDE", 100, 50);
    ASSERT_EQ(MeasureTextRecord(nullptr, lines.data(), 1.0, &width, &trailing), 0);
    EXPECT_DOUBLE_EQ(width, 100);
    auto sys = FontTestRecord("AB\rCDE", 100, 0, FontTestSjis("ＭＳ ゴシック").c_str());
    auto one = FontTestRecord("ABCDE", 100, 0, FontTestSjis("ＭＳ ゴシック").c_str());
    double all = 0, joined = 0;
    ASSERT_EQ(MeasureTextRecord(&EngineTextDC(), sys.data(), 1.0, &all, &trailing), 0);
    ASSERT_EQ(MeasureTextRecord(&EngineTextDC(), one.data(), 1.0, &joined, &trailing), 0);
    EXPECT_NEAR(all, joined, 1e-9);
    // The simple font takes the height as the cell height, so its
    // characters come out a little narrower than with the em height.
    EXPECT_LT(joined, 250);
    EXPECT_GT(joined, 200);
    engineSettings.m_bSimpleFont = 0;
    ASSERT_EQ(MeasureTextRecord(&EngineTextDC(), one.data(), 1.0, &joined, &trailing), 0);
    EXPECT_NEAR(joined, 250, 3);  // a half-width gothic character is half the em
    engineSettings.m_bSimpleFont = 1;
    // A system font needs a device; a height of 0 and an empty text fail.
    EXPECT_EQ(MeasureTextRecord(nullptr, one.data(), 1.0, &width, &trailing), -1);
    EXPECT_EQ(MeasureTextRecord(&EngineTextDC(), FontTestRecord("A", 0, 0, "Arial").data(), 1.0, &width, &trailing), -1);
    EXPECT_EQ(MeasureTextRecord(nullptr, FontTestRecord("", 100, 0).data(), 1.0, &width, &trailing), -1);
    // A wide text measures its UTF-16 code units.
    auto w16 = FontTestRecord("", 100, 70);
    CellBytes(w16.data())[kWideFlag] = 1;
    CellBytes(w16.data())[kChars] = 0x42;
    CellBytes(w16.data())[kChars + 1] = 0x30;
    CellBytes(w16.data())[kChars + 2] = 0x41;
    SetCellU16(w16.data(), kLength, 4);
    ASSERT_EQ(MeasureTextRecord(&EngineTextDC(), w16.data(), 1.0, &width, &trailing), 0);
    EXPECT_DOUBLE_EQ(width, 140);
}

TEST_F(TextFonts, CharactersThatFit)
{
    const std::string text = "ABCD";
    EXPECT_EQ(CountFittingChars(nullptr, text.data(), 4, kTextFontVector, 100, 50, 10, 0, 1.0, 50), 1);
    EXPECT_EQ(CountFittingChars(nullptr, text.data(), 4, kTextFontVector, 100, 50, 10, 0, 1.0, 110), 2);
    EXPECT_EQ(CountFittingChars(nullptr, text.data(), 4, kTextFontVector, 100, 50, 10, 0, 1.0, 109.9), 1);
    EXPECT_EQ(CountFittingChars(nullptr, text.data(), 4, kTextFontVector, 100, 50, 10, 0, 1.0, 49), 0);
    const std::string jp = FontTestSjis("図面");
    EXPECT_EQ(CountFittingChars(nullptr, jp.data(), 4, kTextFontVector, 100, 50, 0, 0, 1.0, 75), 2);
    EXPECT_EQ(CountTextRecordFit(nullptr, FontTestRecord("ABC", 100, 50).data(), 1.0, 49), 0);
    EXPECT_EQ(CountTextRecordFit(nullptr, FontTestRecord("ABC", 100, 50).data(), 1.0, 100), 2);
    EXPECT_EQ(CountTextRecordFit(nullptr, FontTestRecord("ABC", 100, 0, "Arial").data(), 1.0, 100), -1);
    EXPECT_GE(CountTextRecordFit(&EngineTextDC(), FontTestRecord("ABC", 100, 0, "Arial").data(), 1.0, 1000), 3);
}

TEST_F(TextFonts, FittedFontsFillTheWidthAsked)
{
    auto fitted = [](const std::string& text, double width, int flags, platform::LogFont* lf) {
        auto r = FontTestRecord(text, 1000, width, "Arial");
        CellBytes(r.data())[kTextFlag] = static_cast<uint8_t>(flags);
        double h = 0, w = 0, sp = 0, ls = 0;
        platform::Font* font =
            CreateTextRecordFontFitted(nullptr, r.data(), 1.0, text.c_str(), lf, &h, &w, &sp, &ls, 0, 3);
        EXPECT_NE(font, nullptr);
        platform::delete_object(font);
    };
    // The width the font gets from the nominal length by the trial font's
    // extent and average width.
    platform::LogFont trial;
    trial.height = 1000;
    std::memcpy(trial.face_name, "Arial", 5);
    platform::Font* probe = platform::create_font(trial);
    platform::DeviceContext& dc = EngineTextDC();
    platform::Font* previous = dc.select_font(probe);
    platform::Size extent;
    dc.text_extent("AB", 2, &extent);
    platform::FontTextMetrics m;
    platform::font_text_metrics(dc, &m);
    dc.select_font(previous);
    platform::delete_object(probe);
    platform::LogFont lf;
    fitted("AB", 500, 16, &lf);
    EXPECT_EQ(lf.width, static_cast<int>(500.0 / extent.cx * m.average_char_width + 0.5));
    fitted("AB", 500, 0, &lf);
    EXPECT_EQ(lf.width, static_cast<int>(1000.0 / extent.cx * m.average_char_width + 0.5));
    EXPECT_EQ(lf.height, 1000);
    fitted("AB", 0, 0, &lf);
    EXPECT_EQ(lf.width, 0);
    fitted("", 500, 0, &lf);  // nothing to measure: the natural width
    EXPECT_EQ(lf.width, 0);
    // A vertical "@" face keeps its angle; without "@" 90 degrees more.
    auto at = FontTestRecord("AB", 1000, 500, FontTestSjis("@ＭＳ 明朝").c_str());
    CellBytes(at.data())[kTateFlag] = 1;
    SetCellF64(at.data(), kAngle, 10);
    double h = 0, w = 0, sp = 0, ls = 0;
    platform::Font* font = CreateTextRecordFontFitted(nullptr, at.data(), 1.0, "AB", &lf, &h, &w, &sp, &ls, 0, 3);
    EXPECT_EQ(lf.escapement, 100);
    platform::delete_object(font);
    SetFixedText(CellBytes(at.data()) + kFontName, 32, FontTestSjis("ＭＳ 明朝"));
    font = CreateTextRecordFontFitted(nullptr, at.data(), 1.0, "AB", &lf, &h, &w, &sp, &ls, 0, 3);
    EXPECT_EQ(lf.escapement, 1000);
    EXPECT_DOUBLE_EQ(h, 500);
    EXPECT_DOUBLE_EQ(w, 1000);
    platform::delete_object(font);
    EXPECT_EQ(CreateTextRecordFontFitted(nullptr, nullptr, 1.0, "AB", &lf, &h, &w, &sp, &ls, 0, 3), nullptr);
}
