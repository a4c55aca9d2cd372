/*
 * Joins the exchange functions to the host by two ways: a filler that writes them into the
 * callback table, and a neighbour pointer for the conversion notices.
 */
#include "main/fileops/converters/exchange_install.h"

#include "main/fileops/converters/file_conversion.h"
#include "main/fileops/images/image_services.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xproc_fill.h"

void exchange_fill_callback_slots(Xproc* table)
{
    if (table == nullptr) return;
    table->host_convert_file = host_convert_file;
    table->image_export_drawing = image_export_drawing;
    table->image_regenerate_for_primitive = image_regenerate_for_primitive;
    table->image_begin_capture = image_begin_capture;
    table->image_capture_dc = image_capture_dc;
    table->image_release_capture_dc = image_release_capture_dc;
    table->image_save_capture = image_save_capture;
    table->image_end_capture = image_end_capture;
    table->image_noop = image_noop;
    table->image_draw_file = image_draw_file;
    table->bitmap_load_bmp_file = bitmap_load_bmp_file;
    table->bitmap_save_bmp_file = bitmap_save_bmp_file;
}

void exchange_install_services()
{
    host_add_table_filler(exchange_fill_callback_slots);
    // host_convert_file answers only 1 or 0, so the notices of a conversion need this second way
    // out, asked after the call.
    host_neighbours().conversion_notices = host_conversion_notices;
}
