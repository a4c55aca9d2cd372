/*
 * Connects file conversion to the program by two routes: a callback slot set through a table
 * filler, and an entry assigned directly among the host's neighbours.
 */
#include "main/files/converters/exchange_install.h"

#include "main/files/converters/converter_routes.h"
#include "main/files/converters/file_conversion.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xproc_fill.h"

void exchange_fill_callback_slots(Xproc* table)
{
    if (table == nullptr) return;
    table->host_convert_file = host_convert_file;
}

void exchange_install_services()
{
    host_add_table_filler(exchange_fill_callback_slots);
    host_neighbours().converter_read_write = converter_read_write;
}
