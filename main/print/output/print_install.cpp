#include "main/print/output/print_install.h"

#include "main/host/table/xproc_fill.h"
#include "main/print/output/print_jobs.h"

namespace {

void print_fill_slots(Xproc* table)
{
    if (table == nullptr) return;
    table->print_job_begin = print_job_begin;
    table->print_job_end = print_job_end;
    table->print_page = print_page;
}

}  // namespace

void print_install() { host_add_table_filler(print_fill_slots); }
