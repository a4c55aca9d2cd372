/*
 * Enters the text services in the host's callback table, so that code holding the table can call
 * them without including their headers.
 */
#include "main/shell/texts/texts_slots.h"

#include "main/shell/texts/dim_number_format.h"
#include "main/shell/texts/dim_texts_on_lines.h"
#include "main/shell/texts/linked_dim_texts.h"
#include "main/shell/texts/text_panel.h"
#include "main/shell/texts/text_param_keywords.h"
#include "main/shell/texts/text_writer.h"

// Writes only the members named here and leaves the rest of the table as it was, so it can be run
// again without harm. A null table is passed over. A service not entered here cannot be reached
// through its member.
void texts_fill_callback_slots(Xproc* t)
{
    if (t == nullptr) return;
    t->textparam_keyword_op = textparam_keyword_op;  // 369
    t->textparam_run_panel = textparam_run_panel;  // 370
    t->textparam_write_or_replace_text = textparam_write_or_replace_text;  // 371
    t->dim_format_number = dim_format_number;  // 373
    t->dim_update_linked_texts = dim_update_linked_texts;  // 472
    t->dim_link_text = dim_link_text;  // 473
    t->host_update_length_text = host_update_length_text;  // 474
    t->dim_place_text_on_line = dim_place_text_on_line;  // 482
    t->dim_write_linked_text = dim_write_linked_text;  // 483
    t->link_attributes_get_text = link_attributes_get_text;  // 485
    t->link_attributes_set_text = link_attributes_set_text;  // 486
    t->link_remove = link_remove;  // 487
    t->link_code_renumber_new = link_code_renumber_new;  // 488
    t->dim_text_pick_lines = dim_text_pick_lines;  // 522
}
