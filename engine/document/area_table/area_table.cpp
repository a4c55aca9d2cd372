/*
 * Cuts a polygon into triangles, draws them into the area workspace and builds the table that
 * lists their areas. MakeSansyaKyuuseki drives the run: it resets the workspace,
 * MakeSansyaTriangles fills m_SansyaList and draws it, and BuildSansyaTableText turns the same
 * list into cell text for MakeTableSheet. The start number has to be set before the triangles are
 * made, and the list has to stay filled until the table is built.
 */
#include "engine/document/area_table/area_table.h"

#include "engine/records/engine_neighbours.h"
#include "engine/support/engine_settings.h"
#include "engine/document/table_sheets.h"
#include "engine/document/tovwin_doc.h"
#include "engine/document/area_table/area_workspace.h"
#include "engine/document/area_table/ear_triangulation.h"
#include "engine/document/area_table/sansya_param.h"
#include "engine/document/area_table/triangle_objects.h"
#include "platform/text/cp932.h"

#include <algorithm>
#include <memory>

namespace {

// Twice the signed area of the ring 1 .. n - 1 (point 0 repeats the last).
double SignedRingArea(const std::vector<EarPoint>& points)
{
    double sum = 0;
    const std::size_t n = points.size();
    for (std::size_t i = 1; i < n; ++i) {
        const EarPoint& a = points[i];
        // The last corner joins back to point 1. Pairing it with point 0, its own duplicate, would
        // lose the closing edge.
        const EarPoint& b = points[i + 1 < n ? i + 1 : 1];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// Appends one cell as code, quoted text and comma. In the finished sheet codes 0 and empty come
// out centred, 1 left and 3 right.
void AddCell(std::string& text, const char* code, const std::string& cell)
{
    text += code;
    text += '"';
    text += cell;
    text += "\",";
}

// Converts an area in the squared table unit: 500000 with unit 0 gives 0.5. Units other than 0, 1
// and 3 count as metres and pass through.
double SquareMetres(double shown, int unit)
{
    switch (unit) {
    case 0:
        return shown / 1000000.0;
    case 1:
        return shown / 10000.0;
    case 3:
        return shown * 1000000.0;
    default:
        return shown;
    }
}

}  // namespace

int MakeSansyaTriangles(SansyaWorkspace& work, CTovwinDoc& doc, const double* xs, const double* ys, int count,
                        const SANSYA_PARAM& param)
{
    if (count < 3 || !xs || !ys) return 0;
    // A copy of the polygon, closed when the caller left it open, turned
    // counter-clockwise by its signed area (not by the turn at one corner).
    std::vector<EarPoint> points;
    points.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i) points.push_back({xs[i], ys[i]});
    if (xs[count - 1] != xs[0] || ys[count - 1] != ys[0]) points.push_back({xs[0], ys[0]});
    // The list is already closed here, so reversing it keeps the same first corner, and both
    // directions of one polygon give the same triangles.
    if (SignedRingArea(points) < 0) std::reverse(points.begin(), points.end());

    const int n = static_cast<int>(points.size()) - 1;
    std::vector<int> ring(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ring[i] = i + 1;
    // A ring of n corners yields at most n - 2 triangles of three indices each, so this leaves
    // spare room.
    std::vector<int> output(static_cast<std::size_t>(3 * n + 3));
    const int written = TriangulateByEars(points.data(), ring.data(), n, output.data());

    int kept = 0;
    for (int t = 0; t + 2 < written; t += 3) {
        const EarPoint& p = points[output[t]];
        const EarPoint& m = points[output[t + 1]];
        const EarPoint& q = points[output[t + 2]];
        auto triangle = std::make_unique<CATTriAngle>(p.x, p.y, m.x, m.y, q.x, q.y, work.m_nSansyaNumber, &param,
                                                      &doc, nullptr);
        // Slivers are dropped before the number advances, so the labels of the kept triangles stay
        // consecutive.
        if (triangle->GetArea() > 1e-6) {
            work.m_SansyaList.push_back(std::move(triangle));
            ++work.m_nSansyaNumber;
            ++kept;
        }
    }
    for (const auto& object : work.m_SansyaList) object->Draw(work, 1);
    return kept;
}

std::string BuildSansyaTableText(const SansyaWorkspace& work, const SANSYA_PARAM& p, int* columns, double* total)
{
    const bool shown[3] = {p.show_m2 != 0, p.show_tsubo != 0, p.show_jo != 0};
    const int n = 2 + shown[0] + shown[1] + shown[2];
    std::string text;
    for (int i = 0; i < n; ++i) text += "\"\",";

    AddCell(text, "0", platform::utf8_to_cp932("記号"));
    static const char* const kFormulaHeadings[4] = {"計算式(mm)", "計算式(cm)", "計算式(m)", "計算式(km)"};
    AddCell(text, "1", p.unit >= 0 && p.unit <= 3 ? platform::utf8_to_cp932(kFormulaHeadings[p.unit]) : std::string());
    static const char* const kAreaHeadings[3] = {"面積(㎡)", "面積(坪)", "面積(帖)"};
    for (int i = 0; i < 3; ++i)
        if (shown[i]) AddCell(text, "1", platform::utf8_to_cp932(kAreaHeadings[i]));

    double sum = 0;
    for (const auto& object : work.m_SansyaList) {
        const double m = SquareMetres(object->m_dShownArea, p.unit);
        const double values[3] = {m, m / p.m2_per_tsubo, m / p.m2_per_jo};
        // Formatted even when the square metre column is hidden, because the total is summed from
        // this text.
        const std::string m_text = SansyaFormat(m, p.area_decimals, p.area_rounding, p.thousands);
        AddCell(text, "", object->m_strLabel);
        AddCell(text, "1", object->m_strFormula);
        for (int i = 0; i < 3; ++i)
            if (shown[i]) AddCell(text, "3", SansyaFormat(values[i], p.area_decimals, p.area_rounding, p.thousands));
        // Adding the rounded figures makes the total agree with the rows a reader can add up.
        sum += SansyaReadBack(m_text);
    }

    text += "\",";
    AddCell(text, "1", platform::utf8_to_cp932("合計面積"));
    // Tsubo and jo totals come from the square metre sum, not from their own columns: two rows of
    // 0.2 tsubo can total 0.3.
    const double totals[3] = {sum, sum / p.m2_per_tsubo, sum / p.m2_per_jo};
    for (int i = 0; i < 3; ++i)
        if (shown[i]) AddCell(text, "3", SansyaFormat(totals[i], p.total_decimals, p.total_rounding, p.thousands));
    if (columns) *columns = n;
    if (total) *total = SansyaReadBack(SansyaFormat(sum, p.total_decimals, p.total_rounding, p.thousands));
    return text;
}

int MakeSansyaKyuuseki(CTovwinDoc* doc, const double* xs, const double* ys, int count, const SANSYA_PARAM* param,
                       Cgyz** drawing, Cgyz** table, int* drawing_cells, int* table_cells, double* total)
{
    // Refusal comes before any output is written, so the caller's variables keep their values.
    if (!doc || !param || !xs || !ys || count < 3) return -1;
    SansyaWorkspace* const workspace = EngineAreaWorkspace();
    if (!workspace) return -1;
    SansyaWorkspace& work = *workspace;
    // The texts borrow the default text style; it is given back afterwards.
    const TEXT_STYLE saved_style = engineSettings.m_DefTextStyle;
    work.ResetSansyaBuffer();
    work.m_nSansyaNumber = param->start_number;
    work.ClearSansyaList();
    MakeSansyaTriangles(work, *doc, xs, ys, count, *param);
    if (drawing) *drawing = work.Records();
    if (drawing_cells) *drawing_cells = work.Count();

    int columns = 0;
    double sum = 0;
    const std::string text = BuildSansyaTableText(work, *param, &columns, &sum);
    std::string name;
    int cells = 0, status = 0;
    double right = 0, bottom = 0;
    // The row count covers the headings, the triangles and the total, but not the leading width
    // row: two triangles pass 4.
    Cgyz* records = MakeTableSheet(*doc, static_cast<int>(work.m_SansyaList.size()) + 2, columns, text.c_str(),
                                   param->table_style, 10, 0, name, 0.0, 0.0, &cells, &right, &bottom, &status);
    if (table) *table = records;
    if (table_cells) *table_cells = records ? cells : 0;
    if (total) *total = sum;
    // Only the triangle objects go; the drawing records handed out above stay in the workspace.
    work.ClearSansyaList();
    engineSettings.m_DefTextStyle = saved_style;
    return 0;
}
