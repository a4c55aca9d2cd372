// The commands of pageimage, each run once per load of the plug-in.
#pragma once

#include <string>

#include "plugins/sheets/pageimage/pages/page_grid.h"

namespace pageimage {

void run_pageh();
void run_pagesaidai();
void run_pageing();
void run_pageindex();
void run_finding();
void run_findobj();
void run_sheet();
void run_savesub();
void run_bmake();
void run_make_bmp_data();
void run_bmpkeep();

// The panel's paper line: "A4縦210×297縮尺1/100精度0.001".
std::string paper_description(const PageGrid& g);

}  // namespace pageimage
