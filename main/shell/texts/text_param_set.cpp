/*
 * Makes, frees and reads out text parameter sets. A set owns its two strings, so it has to be
 * released through textparam_free and not by a plain delete.
 */
#include "main/shell/texts/text_param_set.h"

#include <new>

#include "main/base/host_strings.h"
#include "main/host/state/host_neighbours.h"

// `old` is gone even when the allocation fails and null is returned, so the caller must replace
// its pointer with the result.
TextParamSet* textparam_new(TextParamSet* old)
{
    textparam_free(old);
    return new (std::nothrow) TextParamSet{};
}

TextParamSet* textparam_free(TextParamSet* set)
{
    if (set == nullptr) return nullptr;
    host_string_free(set->title_text);
    host_string_free(set->set_string);
    delete set;
    return nullptr;
}

int textparam_values(const TextParamSet* set, HostTextParamValues* out)
{
    // On a null argument `out` stays untouched, so its fields may be used only after a return of
    // 1.
    if (set == nullptr || out == nullptr) return 0;
    out->width = set->wzumen;
    out->height = set->hzumen;
    out->spacing = set->dzumen;
    out->angle_a = set->azumen;
    out->angle_s = set->szumen;
    out->font = set->ozumen;
    out->x = set->text_x;
    out->y = set->text_y;
    out->layer = set->layer;
    out->group = set->group;
    out->color = set->colour;
    out->style = set->line_style;
    out->text = set->set_string;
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
