/*
 * Connects the shell's small services to the host in two separate steps. One fills slots of the
 * callback table that is passed in, the other sets the host's hooks for reading text parameter
 * sets; neither step performs the other.
 */
#include "main/shell/services/services_slots.h"

#include "main/host/state/host_neighbours.h"
#include "main/shell/services/attribute_services.h"
#include "main/shell/texts/text_param_set.h"

void services_fill_callback_slots(Xproc* t)
{
    if (t == nullptr) return;
    t->host_path_part = host_path_part;  // 206
    t->push_active_attributes = push_active_attributes;  // 279
    t->pop_active_attributes = pop_active_attributes;  // 280
    t->delete_primitive_current = delete_primitive_current;  // 366
    t->textparam_new = textparam_new;  // 367
    t->textparam_free = textparam_free;  // 368
    t->host_split_path = host_split_path;  // 517
    t->push_pop_attributes = push_pop_attributes;  // 554
}

void services_install_hooks()
{
    HostNeighbours& h = host_neighbours();
    h.textparam_values = textparam_values;
    h.textparam_clear_unit_maru = textparam_clear_unit_maru;
}
