// The text commands of textdraft, each run by its export.
#pragma once

namespace textdraft {

void edit_texts();      // MOJIEDI
void rewrite_text();    // MOJIHEN
void reflow_passage();  // BUNEDI
void replace_texts();   // UT1_CHGT
void tally_texts();     // COUNT
void sum_texts();       // UT1_SUM
// The rubber band of COUNT (the plug-in's USSR while COUNT runs).
void tally_rubber_band();

}  // namespace textdraft
