// Small host services that forward to the drawing library.
#include "main/drawlib/display/display.h"
#include "main/drawlib/primitives/library_strings.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/services/small_services.h"

int host_take_token(char* line, char* token) { return xtov_split_token(line, token); }

int host_take_token_wide(char* line, char* token) { return xtov_split_token_wide(line, token); }

int host_get_char_data(ZumenRecord* z, int index, char* buffer)
{
    return xtov_get_char_dat(z, index, buffer);
}

int host_set_char_data(ZumenRecord* z, int index, const char* text)
{
    return xtov_set_char_dat(z, index, text);
}

int host_paint_fills(ZumenRecord* z, HostDC dc, int start, int rop, int)
{
    return xtov_paint_fills_by_layer(z, dc, start, rop);
}

int host_paint_fill(ZumenRecord* z, HostDC dc, int index, int rop, int)
{
    return xtov_paint_image(z, dc, index, rop);
}
