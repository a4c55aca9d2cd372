// The print menu's first tab, "印刷関連": the print settings edited in
// place in the host state, the print scale and magnification kept in step
// with the papers, a live preview, and the user's choice.
#pragma once

#include <string>

// Results of the tab.
enum : int {
    kPrintTabLeave = 0,
    kPrintTabRebuild = 1,
    kPrintTabOriginChange = 555,
    kPrintTabPrint = 557,
    kPrintTabSeries = 558,
    kPrintTabClickOutside = 657,
};

// Runs the tab until the user chooses; `tab` is the menu's tab selection.
int print_settings_tab(int* tab);

// The long side in millimetres of a paper code 0..20 (0: the free size).
double print_paper_long_side(int code, double free_size);
// Its name ("Free", "A0" .. "A9", "B0" .. "B9").
std::string print_paper_name(int code);
// The 21 names as a choice table of the panel (CP932, kept for the run).
char** print_paper_name_table();

// The values the tab keeps in step (for its reactions and the tests).
struct PrintTabScales {
    double drawing_scale = 100;  // the drawing's scale denominator
    double print_scale = 100;    // the print scale shown right of it
    double magnification = 1;    // print_bairitu
};
// Papers changed: magnification = output / drawing paper, then the print
// scale from it.
void print_tab_papers_changed(PrintTabScales& s, double drawing_paper_mm, double output_paper_mm);
// The share (0..1) of the current drawing's extents that falls on the
// output paper at the print scale, the paper placed by the origin mode
// v2_genten on the drawing's print origin (not turned; 1 for an empty
// drawing).  Below one half the tab says so on the message line: with
// "用紙左上" the print origin, the drawing's own origin until it is placed,
// is the paper's top-left corner, so a drawing drawn up and to the right
// from its origin lies above the paper.
double print_tab_share_on_paper(double print_scale);
void print_tab_magnification_typed(PrintTabScales& s);
void print_tab_print_scale_typed(PrintTabScales& s);
