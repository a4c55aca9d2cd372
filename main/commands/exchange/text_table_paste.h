// "テキスト貼付": the clipboard text written as texts in the style of a text
// parameter set, one text a line, or with "表作成" a table whose cells the
// TABs separate.  Column widths and the row pitch are measured from the
// texts ("自動ｻｲｽﾞ") or shown with clicks; with "枠線書く" and measured sizes
// the cells get frame lines of their own group.  The table grows with its
// widest row: there is no column limit.
#pragma once

#include <string>
#include <vector>

struct PasteSettings;
struct TextParamSet;

// How a measured table comes out: columns' widths (each with the character
// width w added), the row count and the column count.
struct TableMeasure {
    std::vector<double> widths;
    int rows = 0;
    int columns = 0;
};

// Walks the text cell by cell (a cell ends at TAB, CR, LF or a zero byte;
// CR LF counts once; a TAB or a line break at the very end opens no cell)
// and measures each cell as the text writer would write it: its kind
// (single- or double-byte) from the writer's own conversion, its width
// characters x w x r + (characters - 1) x d with r = w_ratio for
// single-byte texts, else 1.
TableMeasure measure_text_table(const std::string& text, int conversion, double w, double d, double w_ratio);

// The cells of the text as rows (a final line break or TAB opens nothing).
std::vector<std::vector<std::string>> text_table_cells(const std::string& text, bool tab_cells);

// Writes the clipboard text at a clicked point; false when the clipboard has
// no text or the user cancelled.
bool paste_text_table(TextParamSet* set, const PasteSettings& s);
