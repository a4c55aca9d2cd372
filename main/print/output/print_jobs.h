// The print pipeline's job services: a job on the printer (the installed
// printer backend) or into a PDF file (pdf_output_sw 1), and its pages.  A
// page is rendered in bands of at most a few million pixels at the target's
// resolution, each band through the print routine, so that an A0 page at
// 600 dpi never needs one huge bitmap; the header texts go only into the
// band that holds their corner.
#pragma once

#include <string>

#include "main/host/table/xval.h"

// Slot 609: opens a job.  Printer: the print dialog, then the document;
// returns the page's device context (for what plug-ins draw on the page),
// null when cancelled, without printer or when the document cannot start.
// PDF: the file pdf_output_folder + name (+ ".pdf"); returns null.  A job
// that is already open refuses a second one (warning sound, null).
HostDC print_job_begin(const char* name);
// The same with or without the print dialog (the view's print commands).
HostDC print_job_begin_with(const char* name, bool show_dialog);
// Slot 610: closes the job (a PDF is finished; one that could not be
// written is removed and reported).
int print_job_end();
// Slot 494: prints the drawing on the job's page (a device context outside
// a job: drawn directly into it).  0 for a null drawing, else 1.
int print_page(HostDC dc, ZumenRecord* z);
// The printer branch for the view's print handler.
int print_page_on_cdc(HostDC dc, ZumenRecord* z);
// Starts and ends a page of a printer job explicitly (an empty page stays
// in the document).  A print_page outside a started page starts its own.
void print_job_start_page();
void print_job_end_page();

// Whether a job is open, and whether it writes a PDF.
bool print_job_open();
// The path of the PDF file of the open job ("" for none).
std::string print_job_pdf_path();
// The stored path a PDF of `name` is written to.
std::string print_pdf_path_for(const char* folder, const char* name);
// A machine without a printer of its own prints into a PDF file: the print
// dialog proposes the file beside the drawing (its stored path), named
// after it, instead of "print.pdf" in the home folder.
void print_propose_file_beside(const std::string& stored_drawing);

// The rows of a band that hold a header text: with `bands` bands, whether
// band i draws a text at a corner position (0, 1 top; 2, 3 bottom).
bool print_header_in_band(int position, int band, int bands);
