/*
 * Creates, frees and reads out text parameter sets, which own their two strings.
 */
#include "main/shell/services/text_param_set.h"

#include <new>

#include "main/base/host_strings.h"
#include "main/host/state/host_neighbours.h"

TextParamSet* textparam_new(TextParamSet* old)
{
    textparam_free(old);
    // The empty braces zero every field, so both string pointers start as null. If memory runs out
    // the result is null, and the old set is already gone, so the caller must replace its pointer
    // either way.
    return new (std::nothrow) TextParamSet{};
}

TextParamSet* textparam_free(TextParamSet* set)
{
    if (set == nullptr) return nullptr;
    host_string_free(set->text);
    host_string_free(set->font_name);
    delete set;
    return nullptr;
}

int textparam_values(const TextParamSet* set, HostTextParamValues* out)
{
    if (set == nullptr || out == nullptr) return 0;
    out->width = set->width;
    out->height = set->height;
    out->spacing = set->spacing;
    out->angle_a = set->angle_a;
    out->angle_s = set->angle_s;
    out->font = set->font;
    out->x = set->x;
    out->y = set->y;
    out->layer = set->layer;
    out->group = set->group;
    out->color = set->color;
    out->style = set->style;
    // The string is lent, not copied: it stays the set's property and must not be used after the
    // set is freed.
    out->text = set->text;
    out->moji_type = set->moji_type;
    out->tateyoko = set->tateyoko;
    out->link_code = set->link_code;
    out->marume = set->marume;
    out->kanma = set->kanma;
    out->toru = set->toru;
    out->keta = set->keta;
    out->unit = set->unit;
    out->maru_type = set->maru_type;
    return 1;
}

void textparam_clear_unit_maru(TextParamSet* set)
{
    if (set == nullptr) return;
    set->unit = 0;
    set->maru_type = 0;
}
