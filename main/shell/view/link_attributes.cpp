#include "main/shell/view/link_attributes.h"

#include "main/host/state/host_state.h"

int link_attribute_get(ZumenRecord* z, int index, int* link, int* numeric, int* grouping,
                       int* no_padding, int* rounding, int* unit, int* decimals)
{
    const Xproc* t = host_xproc();
    if (t == nullptr || t->xtov_get_link_attribute == nullptr) return 0;
    return t->xtov_get_link_attribute(z, index, link, numeric, grouping, no_padding, rounding, unit,
                                      decimals);
}

int link_attribute_set(ZumenRecord* z, int index, int link, int numeric, int grouping,
                       int no_padding, int rounding, int unit, int decimals)
{
    const Xproc* t = host_xproc();
    if (t == nullptr || t->xtov_set_link_attribute == nullptr) return 0;
    return t->xtov_set_link_attribute(z, index, link, numeric, grouping, no_padding, rounding, unit,
                                      decimals);
}
