/*
 * gyzcad.h: the C interface of the drawing engine library gyzcad.so.
 *
 * A caller loads the library (dlopen) or links it, and includes only this
 * header.  Every function uses the platform's one calling convention.
 * Texts and paths are NUL-terminated CP932 byte strings; paths are stored
 * paths ("C:\folder\plan.gyz", "\" separators; the engine maps them to the
 * files of this system).  The engine keeps one application object per
 * process: callers use the interface from one thread at a time.
 *
 * Result conventions (each declaration names its own):
 *   Boolean: 1 on success; 0 for a null document, a protected document or
 *            any other failure.
 *   Number:  as the declaration says.
 * The last error number (GyzGetErrorNo) is set by the lifecycle functions
 * only: 0 for no error, else the document's error number (0x1xxxx for
 * reading, 0x2xxxx for writing) or 2 when no document could be made.
 *
 * Memory: the engine never takes ownership of a caller's buffer, and every
 * block the engine hands out is freed with the engine's own functions
 * declared here (never with the caller's free).
 */
#ifndef GYZCAD_H
#define GYZCAD_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* An engine document: made by GyzNew, freed by GyzDelete only. */
typedef struct GyzDocument GyzDocument;
/* A movable memory block of the engine (GyzGlobalAlloc and every block an
 * export hands out): reached with GyzGlobalLock, freed with GyzGlobalFree. */
typedef struct GyzMemoryBlock* GyzHandle;
/* The record array of a paper layout (GyzGetLayoutGyz): the address of its
 * 64-byte cells (borrowed: valid until the document changes or is
 * deleted), its visible record count, the cells in use, the cells
 * allocated and the selected record count. */
typedef struct GyzLayoutArray {
    void* cells;
    int32_t records;
    int32_t used;
    int32_t capacity;
    int32_t selected;
} GyzLayoutArray;

/* ---- Lifecycle, errors and conversion ---- */

/* Sets the settings file the next GyzLoadProfile or Convert reads (a stored
 * path); null or "" goes back to "GYZCAD.INI" beside the library.  Always 0. */
int32_t GyzSetInitPath(const char* path);
/* Reads every engine setting from the settings file; a missing file or key
 * keeps its default.  Always 1. */
int32_t GyzLoadProfile(void);
/* A new empty drawing, or null (the last error 2).  Resets the last error. */
GyzDocument* GyzNew(void);
/* Opens the file into the document, the format chosen by the extension.
 * Boolean; resets the last error, which takes the document's error number
 * on failure (the document then stays as it was). */
int32_t GyzRead(GyzDocument* doc, const char* path);
/* As GyzRead for a protected drawing: mode is the open mode of protected
 * drawings (2 refuses read-only opening); either password may be null (the
 * document keeps the one it had).  The passwords are forgotten when the
 * call returns.  Boolean. */
int32_t GyzReadSecure(GyzDocument* doc, const char* path, int32_t mode, const char* open_password,
                      const char* edit_password);
/* Saves the document in the format of the path's extension.  Boolean; the
 * last error as for GyzRead (0x20017: a protected document). */
int32_t GyzWrite(GyzDocument* doc, const char* path);
/* As GyzWrite with the protection settings of a ".gys" save: print_protect
 * nonzero refuses printing while locked; ignored has no effect; a null
 * password means none.  The passwords are forgotten when the call returns.
 * Boolean. */
int32_t GyzWriteSecure(GyzDocument* doc, const char* path, int32_t print_protect, int32_t ignored,
                       const char* open_password, const char* edit_password);
/* Writes the paper of the drawing as a picture file by the path's
 * extension (".tif", ".png", ".bmp", ".jpg"): mode 1 black and white (no
 * JPEG), any other mode colour, at dpi dots per inch; compress nonzero
 * writes TIFF by CCITT group 4 (black and white) or LZW (colour).  1
 * written; 0 for a null or locked document, or failed with the document's
 * last error 0x20001 (no view, no writer for the extension, the writer
 * failed: no file is left) or 0x20002 (no picture). */
int32_t GyzWriteImage(GyzDocument* doc, const char* path, int32_t mode, int32_t dpi, int32_t compress);
/* Gives the document a fresh temporary storage: 0 for a null document,
 * else 1, or 0 when the old storage could not be committed. */
int32_t GyzCreateNewStorage(GyzDocument* doc);
/* The protection flags of a drawing file, read without any password: the
 * three outputs (int32_t each) are set to 0 first; a file whose extension
 * is not ".gys" answers 1.  0 when an argument is null or the file cannot
 * be read. */
int32_t GyzIsSecureFile(const char* path, int32_t* has_open_password, int32_t* has_edit_password,
                        int32_t* print_protect);
/* Empties, closes and frees the document (and the easy roof object bound
 * to it).  1, or 0 for null. */
int32_t GyzDelete(GyzDocument* doc);
/* Converts the source file to the target file (formats by extension),
 * reading the settings first: 0 on success, else the error number (2: no
 * document).  The last error is left alone. */
int32_t Convert(const char* source, const char* target);
/* Converts the source file to a Gyw file at the target path: 1, or 0 (a
 * protected source gives 0).  The last error is left alone. */
int32_t Gyz2Gyw(const char* source, const char* target);
/* The last error number; changes nothing. */
int32_t GyzGetErrorNo(void);
/* What the last successful Convert, GyzRead or GyzReadSecure could not
 * take whole from its file, as bits (0 nothing, also after a failure):
 * 1 the file ended or was damaged before its end, and only what was read
 * completely before the damage was opened; 2 block references were left
 * unexpanded because their expansion would pass what the drawing's size
 * allows (they stay in the drawing and its saves); 4 entities carried
 * other programs' extended data (XDATA), which the drawing cannot hold and
 * so was not read; 8 lines and curves of no size (a line of no length, a
 * circle of no radius) were left out; 16 entities of kinds the drawing has
 * no records for (proxy entities, 3D solids, kinds unknown to the reader)
 * were left out.  Changes nothing. */
int32_t GyzGetOpenNotice(void);
/* What the last successful Convert or GyzWrite left out of the file it
 * wrote, as bits (0 nothing, also after a failure): 1 records the target
 * format or version cannot hold were left out (the document keeps them);
 * 2 files the drawing names that an archive carrying them could not take
 * (missing, unreadable, not of the kind named, past its size budget; the
 * records keep their paths); 4 names the format has no place for (a jwc
 * file's layer names); 8 what the open could not keep (other programs'
 * extended data, true colours of outlines held as their nearest index) is
 * not in the file either; 32 multi-line texts were written as single-line
 * texts, one a run of one look (a format or version without them).
 * Changes nothing. */
int32_t GyzGetSaveNotice(void);

/* ---- Values by number ---- */

/* A value of the document as a double (ids of the value table: 1 plot
 * scale, 4..9 paper, 10..17 layer, colour, line type and width tables with
 * their index, 18 records, 19..22 and 53..54 extents, 29 blocks, 71 used
 * cells, 141..144 layer state, colour, line type, width, 150 whether the
 * layer is frozen, which DWG and DXF saves write frozen and not plotted).
 * Integers are
 * widened, unsigned 32-bit fields read as unsigned, hundredths read / 100;
 * 2, 3, 23..26, 30..32, 73..81, 84..93, 95, 96, 148, 149 document values; 27, 28, 33..52,
 * 55..64 (view kind, eye, target and the three angles), 97 the view; 72 the record array's address as a number (0.0 for a
 * protected document); 145, 146 the archive header's version word and the
 * word before it; 201, 202, 204 whether the drawing has an open password,
 * an edit password and refuses printing (read only: passwords go with
 * GyzWriteSecure or string ids 201, 202).
 * 0.0 for a null document, an unknown id or an index outside its table
 * (layers and colours 0..256, line types 0..31, widths 0..15; id 16 takes
 * line type x 1000 + segment 0..13). */
double GyzGetValue(GyzDocument* doc, int32_t id, int32_t index);
/* Sets a value (truncated toward zero into the field; hundredths rounded).
 * 1; 0 for a null or protected document or an index outside its table; an
 * id without a setter answers 1 and changes nothing.  Ids 100..140 are the
 * engine settings of GyzSetEnviron (101 also sets the view's pick
 * tolerance to the aperture times the drawing units per pixel). */
int32_t GyzSetValue(GyzDocument* doc, int32_t id, int32_t index, double value);

/* ---- Engine settings by number (shared by every document) ---- */

/* An engine setting (100 snap mode, 101 pick aperture, 105..109 colours
 * 0x00BBGGRR, 110..141, 150..153, 205..214); 0.0 for an unknown id. */
double GyzGetEnviron(int32_t id, int32_t ignored);
/* Sets an engine setting (truncated toward zero into the field).  Always 1,
 * also for an unknown id (nothing changes then). */
int32_t GyzSetEnviron(int32_t id, int32_t ignored, double value);

/* ---- Names and texts by number (CP932) ---- */

/* Copies a text of the document into the buffer and answers its length:
 * id 1 the comment (buffer 256 bytes), 101 layer index 0..256 (256 bytes),
 * 102 line type 0..31 (256 bytes), 103 colour 0..256 (32 bytes), 104 width
 * 0..15 (32 bytes), 105 and 106 entry 0..255 (32 bytes).  The engine never
 * writes more than that size.  0 for a null document or buffer; an unknown
 * id, an index outside its table and the passwords (201, 202) give 0 and an
 * empty buffer. */
int32_t GyzGetString(GyzDocument* doc, int32_t id, int32_t index, char* buffer);
/* Sets a text (the buffer size of GyzGetString less its NUL, never half a
 * double-byte character).  201 and 202 give the open and edit passwords of
 * the next protected save (at most 32 bytes; never readable back).  1; 0
 * for a null or protected document or an index outside its table; an
 * unknown id 1 (nothing changes). */
int32_t GyzSetString(GyzDocument* doc, int32_t id, int32_t index, const char* text);

/* ---- Document tables ---- */

/* Layer state bytes of layers 0..255 into / from int32_t[256] (a set takes
 * the low 8 bits).  Boolean; the setters refuse a protected document. */
int32_t GyzGetLayer(GyzDocument* doc, int32_t* states);
int32_t GyzSetLayer(GyzDocument* doc, const int32_t* states);
/* Display colours of colours 0..255, int32_t[256].  Boolean. */
int32_t GyzGetColor(GyzDocument* doc, int32_t* colors);
int32_t GyzSetColor(GyzDocument* doc, const int32_t* colors);
/* Print colours of colours 0..255, int32_t[256].  Boolean. */
int32_t GyzGetColorPrint(GyzDocument* doc, int32_t* colors);
int32_t GyzSetColorPrint(GyzDocument* doc, const int32_t* colors);
/* The print colour mode (0 black, 1 grey, else the colours).  Boolean. */
int32_t GyzGetPrintMode(GyzDocument* doc, int32_t* mode);
int32_t GyzSetPrintMode(GyzDocument* doc, int32_t mode);
/* The plot scale (paper millimetres per drawing unit).  Boolean. */
int32_t GyzGetPlotScale(GyzDocument* doc, double* scale);
int32_t GyzSetPlotScale(GyzDocument* doc, double scale);
/* The paper: type 0..16, direction, left and top edge (drawing units),
 * width and height (millimetres).  Boolean. */
int32_t GyzGetPaper(GyzDocument* doc, int32_t* type, int32_t* direction, double* left, double* top, double* width,
                    double* height);
/* Types 1..16 take their size from the paper table (direction 0: the long
 * side across); type 0 keeps the width and height given; another type is
 * refused.  Boolean. */
int32_t GyzSetPaper(GyzDocument* doc, int32_t type, int32_t direction, double left, double top, double width,
                    double height);
/* The comment: the buffer holds 256 bytes; a set keeps 255.  Boolean. */
int32_t GyzGetComment(GyzDocument* doc, char* buffer);
int32_t GyzSetComment(GyzDocument* doc, const char* text);
/* Borrowed addresses inside the document (valid until it changes or is
 * deleted; never freed by the caller); null for a null or protected
 * document: the 8192-byte archive header, cell index 0..used-1 of the
 * record array, the material table (256 entries of 1360 bytes). */
void* GyzGetHeaderPtr(GyzDocument* doc);
void* GyzGetDataPtr(GyzDocument* doc, int32_t index);
void* GyzGetMaterial(GyzDocument* doc);
/* 1 when the document keeps its material library inside (value id 149),
 * else 0 (also for null). */
int32_t GyzIsMMLEmbedded(GyzDocument* doc);
/* The folder the material library of an opened archive was extracted into
 * (empty when none was), copied into a buffer of 260 bytes: 1, or 0 for a
 * null document or buffer. */
int32_t GyzGetMMLPath(GyzDocument* doc, char* buffer);
/* 1360 and 200 for a document, 0 for null. */
int32_t GyzGetMaterialStructSize(GyzDocument* doc);
int32_t GyzGetMaterialSize(GyzDocument* doc);

/* ---- Paper layouts ----
 * Layout numbers 1..GyzGetLayoutCount; 0 is the model.  Results: -20 for a
 * null document, -2 for a bad number, -1 for a number beyond the count. */

int32_t GyzGetLayoutCount(GyzDocument* doc);
/* Copies the 448-byte layout entry n (in-use byte 2, paper type byte 4,
 * direction byte 5, four paper doubles from byte 8, the name from byte
 * 184).  1, or the layout result. */
int32_t GyzGetLayoutInfo(GyzDocument* doc, int32_t n, void* entry);
/* Fills the record array of layout n: 1, the layout result, or -10 for a
 * protected document. */
int32_t GyzGetLayoutGyz(GyzDocument* doc, int32_t n, GyzLayoutArray* array);
/* 1 when layout n exists and is in use, else 0. */
int32_t GyzIsValidLayoutNo(GyzDocument* doc, int32_t n);
/* Copies the name of layout n into the buffer of size bytes and answers its
 * length; a name that does not fit with its NUL gives 0 and an empty
 * buffer.  Else the layout result. */
int32_t GyzGetLayoutName(GyzDocument* doc, int32_t n, char* buffer, int32_t size);
/* The first layout whose name is exactly the name (1..count), -1 when none. */
int32_t GyzGetLayoutNo(GyzDocument* doc, const char* name);
/* The layout whose records the document shows (0: the model). */
int32_t GyzGetActiveLayoutNo(GyzDocument* doc);
/* Shows layout n (0..count; 0 the model): the number shown before, or the
 * layout result (nothing changes then). */
int32_t GyzChangeActiveLayoutByNo(GyzDocument* doc, int32_t n);
/* As by number for the layout found by name; null or "" is the model. */
int32_t GyzChangeActiveLayoutByName(GyzDocument* doc, const char* name);
/* The record count of layout n, or the layout result (0 gives -2). */
int32_t GyzGetLayoutNumberOfData(GyzDocument* doc, int32_t n);
/* The paper type and direction of layout n and its four paper values
 * (width, height, left, top); any output may be null.  1, or the layout
 * result. */
int32_t GyzGetLayoutPaperInfo(GyzDocument* doc, int32_t n, int32_t* type, int32_t* direction, double* value1,
                              double* value2, double* value3, double* value4);

/* ---- Memory blocks of the engine ----
 * Movable, zero-filled blocks.  Every block the engine hands out (property
 * texts, clipped arrays, table records, area tables) is freed with
 * GyzGlobalFree, never with the caller's own functions. */

/* A new block of the size (flags are ignored); null when memory is short. */
GyzHandle GyzGlobalAlloc(uint32_t flags, uint64_t bytes);
/* Resizes an unlocked block (new bytes zero): the handle, or null (a locked
 * or unknown block, or memory short; the block stays as it was). */
GyzHandle GyzGlobalReAlloc(GyzHandle block, uint64_t bytes, uint32_t flags);
/* Pins the block and answers its bytes; null for a null or unknown handle. */
void* GyzGlobalLock(GyzHandle block);
/* Releases one lock: the locks still held. */
int32_t GyzGlobalUnlock(GyzHandle block);
/* The block's size in bytes; 0 for a null or unknown handle. */
uint64_t GyzGlobalSize(GyzHandle block);
/* Frees the block: null, or the handle itself when it is not the engine's. */
GyzHandle GyzGlobalFree(GyzHandle block);

/* ---- Records that refer to other files ----
 * A symbol (another drawing placed by its point, scales and angles about X,
 * Y and Z in degrees), an overlay (the same, clipped to its rectangle with
 * flag 0x20) or an image (a picture placed by its base point, size factors,
 * angle and crop fractions of its left, right, top and bottom edges).  The
 * base path (null: the document's own path) is what the relative path is
 * made against.  The index of the new record, -1 for a null document or an
 * empty file path. */
int32_t GyzInsertSymbol(GyzDocument* doc, const char* basePath, const char* filePath, int32_t kind, int32_t flags,
                        int32_t layerMode, double x, double y, double z, double sx, double sy, double sz,
                        double angleX, double angleY, double angleZ);
int32_t GyzInsertOverlay(GyzDocument* doc, const char* basePath, const char* filePath, int32_t kind, int32_t flags,
                         int32_t layerMode, double x, double y, double z, double sx, double sy, double sz,
                         double angleX, double angleY, double angleZ, double x1, double y1, double x2, double y2);
int32_t GyzInsertImage(GyzDocument* doc, const char* basePath, const char* filePath, int32_t kind, int32_t options,
                       int32_t transparency, int32_t colorKey, double x, double y, double z, double widthFactor,
                       double heightFactor, double angle, float cropLeft, float cropRight, float cropTop,
                       float cropBottom);

/* ---- The dimension builder ----
 * One builder per engine, shared by every document: GyzInitDim starts it
 * afresh, the setters (no document needed; each answers 0 unless it says
 * otherwise and ignores values outside its range) fill it, and GyzSetDim
 * builds a dimension of it into a document.  Building leaves the builder as
 * it is, so several dimensions can share their settings. */

/* Frees the texts and puts every value back to its start (type 1, arrows 3
 * and 1 with sizes 100 and 300, text position 51, text 300 high and 150
 * wide, text mode 1, number flags 5, 3 decimals, no measured value). */
int32_t GyzInitDim(void);
/* The dimension type 1..6 (1, 2 linear, 3 and 6 angular, 4, 5 radial):
 * the type stored afterwards. */
int32_t GyzSetDimType(int32_t type);
/* The two flag bytes (their low 8 bits). */
int32_t GyzSetDimFlag(int32_t flag1, int32_t flag2);
/* The first flag byte from eight switches (bit i set when switch i is
 * nonzero); the second flag byte becomes 0. */
int32_t GyzSetDimFlag2(int32_t b0, int32_t b1, int32_t b2, int32_t b3, int32_t b4, int32_t b5, int32_t b6,
                       int32_t b7);
/* Arrow kinds 0..15 and options 0..2 of both ends; the size: with kind1
 * 5, 6 or 7 each arrow is size wide and 3 x size long, else all four sizes
 * are size. */
int32_t GyzSetDimArrow(int32_t kind1, int32_t option1, int32_t kind2, int32_t option2, double size);
/* The two measured points. */
int32_t GyzSetDimOrg(double x1, double y1, double x2, double y2);
/* The origins of the two extension lines. */
int32_t GyzSetDimExtOrg(double x1, double y1, double x2, double y2);
/* The centre of an angular dimension. */
int32_t GyzSetDimCenter(double x, double y);
/* The two overshoots of the dimension line. */
int32_t GyzSetDimOffset(double x, double y);
/* The gaps and extensions of the two extension lines. */
int32_t GyzSetDimExtOffset(double gap1, double gap2, double ext1, double ext2);
/* The number format: trailing zeros stripped, halves, digit grouping (each
 * on when nonzero) and the decimals. */
int32_t GyzSetDimTextFlag(int32_t strip_zeros, int32_t halves, int32_t grouping, int32_t decimals);
/* The text's height, width, spacing and slant, the head value c, the text
 * position code (17..21, 33..37, 49..53), absolute sizes when nonzero, and
 * a system font face (null keeps the one set before). */
int32_t GyzSetDimTextSize(double height, double width, double spacing, double slant, double value_c,
                          int32_t position, int32_t absolute_sizes, const char* face);
/* The dimension's own text (null keeps the one set before; empty shows the
 * measured value), the text's x, y and angle (used with flag bit 5) and the
 * text mode (0, 1, 2, 4, 5, 6, 8, 9, 10). */
int32_t GyzSetDimText(const char* text, double value_b, double value_b2, double value_a, int32_t mode);
/* The measured value; negative: measured from the points when built. */
int32_t GyzSetDimValue(double value);
/* Builds the dimension with its package on the current layer: text style 0
 * of the document takes the builder's text settings.  The new record's
 * index; -1 for a null document or when the package cannot be built (the
 * record is deleted again), -10 for a protected document, -2 when nothing
 * was built. */
int32_t GyzSetDim(GyzDocument* doc);

/* ---- The easy roof ----
 * One roof object per engine: GyzInitEasyRoof makes it for a document, the
 * setters fill it (each answers 1, or 0 when there is no roof object),
 * GyzMakeEasyRoof builds and appends a roof as often as wanted (the
 * parameters are kept), GyzExitEasyRoof deletes it.  Kinds: 0 gable,
 * 1 hip, 2 hip-and-gable, 3 shed, 4 four-cornered hip (exactly 4
 * corners), 5 flat with parapet, 6 vault, 7 dome.  Wall faces are made
 * under gable, shed, vault and dome roofs.
 * Lengths are drawing units; the pitch is the rise per 10 of run. */

/* Deletes the current roof object; with a document makes a fresh one for
 * it (its records are compacted): 1, or 0 for a null document or failure. */
int32_t GyzInitEasyRoof(GyzDocument* doc);
/* The footprint: count corners (x, y, z arrays), stored counter-clockwise
 * seen from above (a clockwise one is turned, edge 0 kept in place).
 * 0 for null arrays or more than 16000 corners (no corners then). */
int32_t GyzEasyRoofSetRoofPoint(int32_t count, const double* xs, const double* ys, const double* zs);
/* The roof kind 0..7 (another builds nothing). */
int32_t GyzEasyRoofSetRoofMode(int32_t mode);
/* The pitch: rise per 10 units of horizontal run (4 at the start). */
int32_t GyzEasyRoofSetKoubai(double slope);
/* The parapet height (kind 5) or the vault and dome height. */
int32_t GyzEasyRoofSetHeight(double height);
/* The roof thickness, measured vertically (300 at the start); 0 or less
 * makes single faces. */
int32_t GyzEasyRoofSetThec(double thickness);
/* The eaves overhang (0 or less: none). */
int32_t GyzEasyRoofSetNoki(double eaves);
/* The verge overhang at gable ends (0 or less: none). */
int32_t GyzEasyRoofSetKeraba(double verge);
/* The size of the small gable of kind 2, or the vault and dome radius (one
 * value behind both names). */
int32_t GyzEasyRoofSetRadius(double radius);
int32_t GyzEasyRoofSetIrimoya(double radius);
/* The reference edge by its index in the stored order. */
int32_t GyzEasyRoofSetTumamen(int32_t edge);
/* The reference edge by its two end points (either order): 1 on a match,
 * 0 when none matches (the reference edge is kept). */
int32_t GyzEasyRoofSetTumamenPos(double x1, double y1, double x2, double y2);
/* The vault's crown point or the dome's centre. */
int32_t GyzEasyRoofSetTopPos(double x, double y, double z);
/* The shed roof's side: 1 (the start) puts the reference edge high. */
int32_t GyzEasyRoofSetVector(int32_t vector);
/* The dome's subdivision, at least 2. */
int32_t GyzEasyRoofSetSideNum(int32_t sides);
/* Builds the roof (with the wall faces under it when make_walls is nonzero)
 * on the current layer and attributes, as one package of 3D faces; the
 * index of its first record, or -1 when nothing is built (no roof object,
 * a self-crossing, repeated-edge or degenerate footprint, another kind);
 * the document is then unchanged. */
int32_t GyzMakeEasyRoof(int32_t make_walls);
/* Deletes the roof object: 1, or 0 when there is none. */
int32_t GyzExitEasyRoof(void);

/* ==== Records: making, editing, blocks, hatches and properties ====
 * Record makers answer the new record's index (its first cell), -1 for a
 * null document or when the document could not take the record, -10 for a
 * protected document (opened without its edit password).  Every function
 * that changes a document refuses a protected one.  A record is a run of
 * 64-byte cells: a head (type 1..63, its cell count at byte 8), further
 * cells; 0 marks a deleted record, 255 the end of an array.
 * Coordinates are drawing units, angles degrees counter-clockwise.
 * Fill codes: 0 none, 1..256 a colour, 257 the rgb given (0x00BBGGRR),
 * 258 the special fill; fill_only nonzero draws the fill without outline.
 *
 * Of the engine's 241 functions 239 are here: the two that fill an object
 * of the engine's own string class stay inside it, and the property text
 * of records comes out through GyzGetXMLPropertyPrimitive and
 * GyzGetXMLPropertySelected, exported under these plain names.  */

/* The handle of the engine block whose locked address this is (as
 * GyzClipRectArray and GyzPolyLinizeData give out), null for any other
 * address. */
GyzHandle GyzGlobalHandle(const void* address);

/* ---- Making records with the active attribute ---- */

int32_t GyzSetLine(GyzDocument* doc, double x1, double y1, double x2, double y2);
int32_t GyzSetLine3(GyzDocument* doc, double x1, double y1, double x2, double y2, double z, double thickness);
int32_t GyzSetCircle(GyzDocument* doc, double cx, double cy, double r);
int32_t GyzSetCircle3(GyzDocument* doc, double cx, double cy, double r, double z, double thickness);
int32_t GyzSetCircle2(GyzDocument* doc, double cx, double cy, double r, int32_t fill, int32_t rgb, int32_t fill_only);
int32_t GyzSetArc(GyzDocument* doc, double cx, double cy, double r, double start, double end);
int32_t GyzSetArc3(GyzDocument* doc, double cx, double cy, double r, double start, double end, double z,
                   double thickness);
int32_t GyzSetEllipse2(GyzDocument* doc, double cx, double cy, double rx, double ry, double rotation, int32_t fill,
                       int32_t rgb, int32_t fill_only);
int32_t GyzSetEllipse3(GyzDocument* doc, double cx, double cy, double rx, double ry, double rotation, double z,
                       double thickness);
int32_t GyzSetEArc3(GyzDocument* doc, double cx, double cy, double rx, double ry, double rotation, double start,
                    double end, double z, double thickness);
/* A point of the point type (the symbol drawn for it). */
int32_t GyzSetPoint3(GyzDocument* doc, double x, double y, double z, int32_t point_type);
/* A polyline through n points (n >= 2, else -1): flags (bit 0 closed, bit
 * 1 fill only) and option are stored as given. */
int32_t GyzSetPolyline(GyzDocument* doc, int32_t n, const double* xs, const double* ys, int32_t flags,
                       int32_t option);
int32_t GyzSetPolyline3(GyzDocument* doc, int32_t n, const double* xs, const double* ys, int32_t flags,
                        int32_t option, double z, double thickness);
/* Only a closed polyline takes the fill. */
int32_t GyzSetPolyline2(GyzDocument* doc, int32_t n, const double* xs, const double* ys, int32_t closed,
                        int32_t fill, int32_t rgb, int32_t fill_only);
/* A 3D polyline through n points (n >= 2). */
int32_t GyzSet3DPoly(GyzDocument* doc, int32_t n, const double* xs, const double* ys, const double* zs,
                     int32_t closed);
/* A polygon with holes: loops closed loops of counts[k] points each, the
 * points one after the other in xs and ys; loops of fewer than 3 points
 * are left out.  -20 null document, -10 protected, -15 loops < 1, -1 the
 * polygon could not be started, -2 a loop failed or no loop was left (the
 * drawing is then as it was). */
int32_t GyzSetExtPoly2(GyzDocument* doc, int32_t loops, const int32_t* counts, const double* xs, const double* ys,
                       int32_t fill, int32_t rgb, int32_t fill_only);
/* A text in the engine's default text style at the height, width and
 * slant given; face: a system font face (ASCII case ignored; null, "" or
 * an unknown face keeps the style's font); genten 0..10 its reference
 * point. */
int32_t GyzSetText(GyzDocument* doc, const char* text, double x, double y, double height, double width, double angle,
                   double slant, int32_t genten, const char* face);
/* Builds (does not add) a text record into cells, which must hold
 * strlen(text) / 48 + 4 cells of 64 bytes: its cell count, -1 for a null
 * document or buffer.  GyzStoreData adds it. */
int32_t GyzSetTextByCurrent(GyzDocument* doc, void* cells, const char* text, double x, double y, double z);
/* Adds n cells the caller built as they are: the index of the first; -1
 * when they are not whole records (a count running past n, an end marker,
 * a record starting with a continuation cell) or memory is short; nothing
 * is added then. */
int32_t GyzStoreData(GyzDocument* doc, int32_t n, const void* cells);
/* The active attribute of new records.  Boolean. */
int32_t GyzGetActiveAttribute(GyzDocument* doc, int32_t* layer, int32_t* color, int32_t* ltype, int32_t* width,
                              int32_t* group);
/* Stored cut to 16, 16, 8, 8 and 16 bits.  Boolean. */
int32_t GyzSetActiveAttribute(GyzDocument* doc, int32_t layer, int32_t color, int32_t ltype, int32_t width,
                              int32_t group);
/* The engine's default text style (128 bytes).  Boolean. */
int32_t GyzSetDefTextStyle(const void* style);

/* ---- Editing records ----
 * A range is a start cell s (below 0: 0; at or past the cells in use:
 * refused) and a count n of cells (0 or less: to the end), its end moved
 * to the next record head.  Index forms need a record head.  Functions on
 * an address (...Ptr) or on a caller's cells (...Array) take no document;
 * an array is walked only within its count.  Boolean unless said. */

int32_t GyzDeletePrimitive(GyzDocument* doc, int32_t index, int32_t with_related);
/* The records marked deleted. */
int32_t GyzDeleteData(GyzDocument* doc, int32_t s, int32_t n);
/* Copies within a document: the index of the copy; -1 null or no memory,
 * -10 protected, -2 index past the cells, -3 index < 0, -4 no record head. */
int32_t GyzCopyPrimitive(GyzDocument* doc, int32_t index);
/* -1, -10, -2 s past the cells. */
int32_t GyzCopyData(GyzDocument* doc, int32_t s, int32_t n);
/* Into another document: -1 source null, -2 target null, -10 either
 * protected, -3 index past the cells, -4 index < 0, -5 no record head. */
int32_t GyzCopyPrimitive2(GyzDocument* source, int32_t index, GyzDocument* target);
/* -1, -2, -10, -3 s past the cells. */
int32_t GyzCopyData2(GyzDocument* source, int32_t s, int32_t n, GyzDocument* target);
int32_t GyzMovePrimitive2D(GyzDocument* doc, int32_t index, double dx, double dy);
int32_t GyzMoveData2D(GyzDocument* doc, int32_t s, int32_t n, double dx, double dy);
int32_t GyzRotatePrimitive2D(GyzDocument* doc, int32_t index, double cx, double cy, double angle);
int32_t GyzRotateData2D(GyzDocument* doc, int32_t s, int32_t n, double cx, double cy, double angle);
int32_t GyzScalePrimitive2D(GyzDocument* doc, int32_t index, double cx, double cy, double sx, double sy);
int32_t GyzScaleData2D(GyzDocument* doc, int32_t s, int32_t n, double cx, double cy, double sx, double sy);
int32_t GyzMovePrimitive3D(GyzDocument* doc, int32_t index, double dx, double dy, double dz);
int32_t GyzMoveData3D(GyzDocument* doc, int32_t s, int32_t n, double dx, double dy, double dz);
/* About the axis through (cx, cy, cz) parallel to x, y or z. */
int32_t GyzRotatePrimitive3DX(GyzDocument* doc, int32_t index, double cx, double cy, double cz, double angle);
int32_t GyzRotatePrimitive3DY(GyzDocument* doc, int32_t index, double cx, double cy, double cz, double angle);
int32_t GyzRotatePrimitive3DZ(GyzDocument* doc, int32_t index, double cx, double cy, double cz, double angle);
int32_t GyzRotateData3DX(GyzDocument* doc, int32_t s, int32_t n, double cx, double cy, double cz, double angle);
int32_t GyzRotateData3DY(GyzDocument* doc, int32_t s, int32_t n, double cx, double cy, double cz, double angle);
int32_t GyzRotateData3DZ(GyzDocument* doc, int32_t s, int32_t n, double cx, double cy, double cz, double angle);
int32_t GyzScalePrimitive3D(GyzDocument* doc, int32_t index, double cx, double cy, double cz, double sx, double sy,
                            double sz);
int32_t GyzScaleData3D(GyzDocument* doc, int32_t s, int32_t n, double cx, double cy, double cz, double sx,
                       double sy, double sz);
int32_t GyzDeletePrimitivePtr(void* record);
int32_t GyzMovePrimitive2DPtr(void* record, double dx, double dy);
int32_t GyzRotatePrimitive2DPtr(void* record, double cx, double cy, double angle);
int32_t GyzScalePrimitive2DPtr(void* record, double cx, double cy, double sx, double sy);
int32_t GyzDeletePrimitiveArray(void* cells, int32_t count);
int32_t GyzMovePrimitive2DArray(void* cells, int32_t count, double dx, double dy);
int32_t GyzRotatePrimitive2DArray(void* cells, int32_t count, double cx, double cy, double angle);
int32_t GyzScalePrimitive2DArray(void* cells, int32_t count, double cx, double cy, double sx, double sy);
/* One attribute of every record of a range (members follow). */
int32_t GyzChangeLayerData(GyzDocument* doc, int32_t s, int32_t n, int32_t layer);
int32_t GyzChangeColorData(GyzDocument* doc, int32_t s, int32_t n, int32_t color);
int32_t GyzChangeLTypeData(GyzDocument* doc, int32_t s, int32_t n, int32_t ltype);
int32_t GyzChangeWidthData(GyzDocument* doc, int32_t s, int32_t n, int32_t width);
int32_t GyzChangeGroupData(GyzDocument* doc, int32_t s, int32_t n, int32_t group);
int32_t GyzChangeMaterialData(GyzDocument* doc, int32_t s, int32_t n, int32_t material);
int32_t GyzChangeFillColorData(GyzDocument* doc, int32_t s, int32_t n, int32_t fill, int32_t rgb);
/* Heights, thicknesses and fills: 1, 0 no record there, -1 null document,
 * -10 protected. */
int32_t GyzChangeHeight(GyzDocument* doc, int32_t index, double z);
int32_t GyzChangeThickness(GyzDocument* doc, int32_t index, double thickness);
int32_t GyzChangeHeightPrimitive(GyzDocument* doc, void* record, double z);
int32_t GyzChangeThicknessPrimitive(GyzDocument* doc, void* record, double thickness);
int32_t GyzChangeFillColor(GyzDocument* doc, int32_t index, int32_t fill, int32_t rgb);
int32_t GyzChangeFillColorPrimitive(GyzDocument* doc, void* record, int32_t fill, int32_t rgb);
/* Circles, ellipses, polylines and polygons only (else 0). */
int32_t GyzChangeFillOnly(GyzDocument* doc, int32_t index, int32_t on);
int32_t GyzChangeFillOnlyPrimitive(GyzDocument* doc, void* record, int32_t on);
/* Any output may be null; colour 0 reads 256; want_rgb nonzero gives the
 * fill rgb in place of the fill code. */
int32_t GyzGetAttribute(GyzDocument* doc, int32_t index, int32_t* type, int32_t* flags, int32_t* layer,
                        int32_t* color, int32_t* ltype, int32_t* width, int32_t* group, int32_t* material,
                        int32_t* fill, int32_t want_rgb);
/* Each value that is not negative is stored (the fill with its rgb); a
 * type above 63 is refused (0, nothing changed). */
int32_t GyzSetAttribute(GyzDocument* doc, int32_t index, int32_t type, int32_t flags, int32_t layer, int32_t color,
                        int32_t ltype, int32_t width, int32_t group, int32_t material, int32_t fill, int32_t rgb);
/* Joins connected lines, arcs and polylines of the caller's cells into
 * polylines within the tolerance.  The cells must be a locked block of
 * GyzGlobalAlloc (*cells the address GyzGlobalLock gave, *capacity the
 * cells it holds); it grows by 1024 cells at a time when needed (*cells
 * and *capacity then change).  *count becomes the new cell count.  0 and
 * the cells as they were for any other address or when a record cannot
 * be joined.  The two names are one function. */
int32_t GyzPolyLinizeData(void** cells, int32_t* count, int32_t* capacity, double tolerance, int32_t fill,
                          int32_t rgb, int32_t closed);
int32_t GyzPolyLinizeData2(void** cells, int32_t* count, int32_t* capacity, double tolerance, int32_t fill,
                           int32_t rgb, int32_t closed);
/* Repairs and packs the records. */
int32_t GyzPackData(GyzDocument* doc);
/* The caller's cells cut to the rectangle: *out_cells receives the locked
 * address of a new engine block (an end marker after *out_count cells);
 * free it with GyzGlobalUnlock and GyzGlobalFree of GyzGlobalHandle(it),
 * or pass it back in *out_cells to have the next call free it (any other
 * address is refused). */
int32_t GyzClipRectArray(GyzDocument* doc, const void* cells, int32_t count, double x1, double y1, double x2,
                         double y2, void** out_cells, int32_t* out_count);
/* The selected records from the start cell s (protected documents refuse). */
int32_t GyzDeleteSelectedData(GyzDocument* doc, double ignored1, double ignored2, double ignored3, int32_t s);
int32_t GyzMoveSelectedData(GyzDocument* doc, double dx, double dy, double dz, int32_t s);
/* c and s: the cosine and sine of the angle. */
int32_t GyzRotateSelectedData(GyzDocument* doc, double cx, double cy, double cz, double angle, double c, double s,
                              int32_t start);
/* mode 1 keeps the paper sizes of texts and arrows. */
int32_t GyzScaleSelectedData(GyzDocument* doc, double cx, double cy, double cz, double sx, double sy, double sz,
                             int32_t mode, int32_t s);
int32_t GyzSetFlagSelectedData(GyzDocument* doc, int32_t bits, int32_t on, int32_t s);
/* Packs the records and gathers the selected ones at the end: *first
 * their first cell (the cells in use when none), *count how many. */
int32_t GyzPackSelectedData(GyzDocument* doc, int32_t* first, int32_t* count);
/* The selected records; -1 for null. */
int32_t GyzCountSelectedData(GyzDocument* doc);

/* ---- Blocks, tables, area tables and hatches ---- */

/* Registers the records from the start cell on as a block (base point
 * subtracted): its number; -1 null, bad start, empty name or failure, -10
 * protected, -2 the name exists and replace is 0. */
int32_t GyzRegisterBlock2D(GyzDocument* doc, int32_t start, const char* name, double bx, double by, int32_t replace);
int32_t GyzRegisterBlock3D(GyzDocument* doc, int32_t start, const char* name, double bx, double by, double bz,
                           int32_t replace);
/* A reference to the block: its index; -1 also for an unknown name. */
int32_t GyzInsertBlock2D(GyzDocument* doc, const char* name, double x, double y, double sx, double sy, double angle);
/* v1..v3 the position, v4 v5 the x and y scales, v9 the angle about z, v7
 * v8 the angles about x and y, v6 the z scale. */
int32_t GyzInsertBlock3D(GyzDocument* doc, const char* name, double v1, double v2, double v3, double v4, double v5,
                         double v6, double v7, double v8, double v9);
/* The name of block number 0..count-1 into 257 bytes.  Boolean. */
int32_t GyzGetBlockName(GyzDocument* doc, int32_t number, char* buffer);
/* The block's number, -1 when none. */
int32_t GyzGetBlockNo(GyzDocument* doc, const char* name);
/* A table of lines and texts from the delimited text (count rows, columns
 * columns) in the 128-byte text style, its top left at (x, y): a handle
 * (GyzHandle) of an engine block of its records (an end marker after
 * *cells cells); null for a null document or an unusable text. */
void* GyzMakeTableSeet(GyzDocument* doc, int32_t count, int32_t columns, const char* text, const void* style,
                       int32_t text_mode, int32_t package_option, const char* identifier, double x, double y,
                       int32_t* cells, double* right, double* bottom, int32_t* status);
/* The triangle-method area table of the polygon (count >= 3 points) with
 * the 472-byte settings: the triangles' drawing and the table, each an
 * engine block of records (null when none) with its cell count, and the
 * total in square metres.  Always 0.  Both names are one function. */
int32_t GyzMakeSansyaKyuuseki(GyzDocument* doc, const double* xs, const double* ys, int32_t count,
                              const void* settings, GyzHandle* drawing, GyzHandle* table, int32_t* drawing_cells,
                              int32_t* table_cells, double* total);
int32_t MakeSansyaKyuuseki(GyzDocument* doc, const double* xs, const double* ys, int32_t count, const void* settings,
                           GyzHandle* drawing, GyzHandle* table, int32_t* drawing_cells, int32_t* table_cells,
                           double* total);
/* Hatches the closed record (circle, ellipse, polyline, polygon): a
 * polygon of its outline, a hatch record of the pattern text (at most 503
 * bytes) and the values v1..v7 (v7 the angle), and the hatch package:
 * the package's index with out[0..2] polygon, hatch and package (all -1
 * first); -1 null, -10 protected, -2 a record that cannot be hatched, -3
 * no hatch record, -4 no package.  A failure leaves the drawing as it
 * was.  flags bit 0 deletes the record, bit 1 fills without outline. */
int32_t GyzSetHatchPattern(GyzDocument* doc, int32_t index, const char* pattern, int32_t flags, double v1, double v2,
                           double v3, double v4, double v5, double v6, double v7, int32_t* out);
/* The same as lines: the index of the first line. */
int32_t GyzSetHatchPatternDirect(GyzDocument* doc, int32_t index, const char* pattern, int32_t flags, double v1,
                                 double v2, double v3, double v4, double v5, double v6, double v7);
/* Hatch pattern definitions: made from n whole records of cells (or from
 * the records of a drawing file) less the base point; the index, -2 not
 * registered, -3 the file cannot be read, -1 null, -10 protected. */
int32_t GyzRegisterHatchPatternDef(GyzDocument* doc, int32_t n, const void* cells, const char* name, double bx,
                                   double by);
int32_t GyzRegisterHatchPatternDefFile(GyzDocument* doc, const char* path, const char* name, double bx, double by);
int32_t GyzGetHatchPatternDefNo(GyzDocument* doc, const char* name);
/* 0 for a definition a hatch uses. */
int32_t GyzDeleteHatchPatternDef(GyzDocument* doc, const char* name);
/* The number deleted. */
int32_t GyzDeleteAllHatchPatternDef(GyzDocument* doc);
/* The 400-byte entry (borrowed), null when none. */
void* GyzGetHatchPatternDefPtrName(GyzDocument* doc, const char* name);
void* GyzGetHatchPatternDefPtrNo(GyzDocument* doc, int32_t n);
int32_t GyzGetHatchPatternDefCount(GyzDocument* doc);

/* ---- Properties and displayed texts ----
 * Blocks handed out hold a NUL-terminated text; free them with
 * GyzGlobalFree.  The property text of records is XML-like: one element
 * per record, one property per line; values are neither quoted nor
 * escaped. */

/* The drawing property of exactly that name: its value into value (1024
 * bytes) and its type word ("number", "date", "boolean", "string") into
 * type (16 bytes).  Boolean. */
int32_t GyzGetPropertyString(GyzDocument* doc, const char* name, char* value, char* type);
/* "nCount=n\r\n" and a line "\"name\"=\"value\";\"type\"\r\n" per property;
 * null only when memory is short. */
GyzHandle GyzGetPropertyStringAll(GyzDocument* doc);
/* The property text of the record at the index, or of the selected
 * records; null for a null document. */
GyzHandle GyzGetXMLPropertyPrimitive(GyzDocument* doc, int32_t index);
GyzHandle GyzGetXMLPropertySelected(GyzDocument* doc);
/* The text a text record shows (field codes filled in): at most size - 1
 * bytes (never half a double-byte character) and a NUL into the buffer;
 * the full length, or a negative answer with the buffer untouched. */
int32_t GyzGetTextRepresentation(GyzDocument* doc, const void* record, char* buffer, int32_t size);
/* ---- Views: display, printing, pictures, coordinates, picking, snapping ----
 * Every document has one view (GyzWriteImage, above, writes its pictures).
 * Drawing functions take a device context of
 * the engine's own (GyzCreateImageDC): any other pointer is refused with the
 * function's failure value and nothing is drawn.  Points are drawing units
 * unless a name says pixels; angles are degrees. */

/* An image device context of the engine: width x height pixels, white, at
 * dpi dots per inch (96 when 0); printing 1 makes it a page (the print
 * functions draw on it as on paper).  Null for sizes that are not positive
 * or above 16384 or a dpi outside 1..4800.  Freed by GyzDeleteImageDC. */
typedef struct GyzDC GyzDC;
GyzDC* GyzCreateImageDC(int32_t width, int32_t height, int32_t dpi, int32_t printing);
/* Its pixels as 0x00RRGGBB words, top row first, into width x height
 * words.  Boolean (0 for a context the engine did not make or a null
 * buffer). */
int32_t GyzGetImageDCPixels(GyzDC* dc, uint32_t* pixels);
/* Boolean: 0 for a context the engine did not make (or made and freed). */
int32_t GyzDeleteImageDC(GyzDC* dc);

/* Paints the document from the record index first.  Boolean. */
int32_t GyzDisplay(GyzDocument* doc, GyzDC* dc, int32_t first);
/* The projection recomputed first. */
int32_t GyzDisplay3D(GyzDocument* doc, GyzDC* dc, int32_t first);
/* Prints on the context (its printing mark set); 0 for a print-protected
 * document. */
int32_t GyzPrint(GyzDocument* doc, GyzDC* dc, int32_t first);
int32_t GyzPrint3D(GyzDocument* doc, GyzDC* dc, int32_t first);
/* Every record with the drawing selectors: line-type source, width source,
 * colour source, (ignored), line type, width, colour, (ignored). */
int32_t GyzRedawSpecificAttribute(GyzDocument* doc, GyzDC* dc, int32_t first, int32_t line_type_source,
                                  int32_t width_source, int32_t colour_source, int32_t ignored1, int32_t line_type,
                                  int32_t width, int32_t colour, int32_t ignored2);
/* The selected records drawn (on 1) or erased (on 0), highlighted or not. */
int32_t GyzDrawSelectedData(GyzDocument* doc, GyzDC* dc, int32_t highlight, int32_t on, int32_t first);
/* One record: at an index (0 outside the records in use), at an address,
 * or every record of count cells of a caller's array. */
int32_t GyzDrawObject(GyzDocument* doc, GyzDC* dc, int32_t index, int32_t on, int32_t highlight);
int32_t GyzDrawObjectPtr(GyzDocument* doc, GyzDC* dc, const void* record, int32_t on, int32_t highlight);
int32_t GyzDrawObjectArray(GyzDocument* doc, GyzDC* dc, const void* cells, int32_t count, int32_t on,
                           int32_t highlight);
/* The same with the six drawing selectors. */
int32_t GyzDrawPrimitive(GyzDocument* doc, GyzDC* dc, int32_t index, int32_t line_type_source, int32_t width_source,
                         int32_t colour_source, int32_t line_type, int32_t width, int32_t colour);
int32_t GyzDrawPrimitivePtr(GyzDocument* doc, GyzDC* dc, const void* record, int32_t line_type_source,
                            int32_t width_source, int32_t colour_source, int32_t line_type, int32_t width,
                            int32_t colour);
int32_t GyzDrawPrimitiveArray(GyzDocument* doc, GyzDC* dc, const void* cells, int32_t count,
                              int32_t line_type_source, int32_t width_source, int32_t colour_source,
                              int32_t line_type, int32_t width, int32_t colour);

/* The window (two corners, widened to the device's aspect) and the device
 * rectangle in pixels.  Boolean. */
int32_t GyzSetWindow(GyzDocument* doc, double x1, double y1, double x2, double y2);
int32_t GyzSetViewPort(GyzDocument* doc, int32_t left, int32_t top, int32_t right, int32_t bottom);
/* Plan view (nothing recomputed); a parallel view from the eye to the
 * target (an axis direction gives the axis view) and a perspective view,
 * each fitted to the drawing; the projection recomputed.  Boolean. */
int32_t GyzSet2DView(GyzDocument* doc);
int32_t GyzSetParallelView(GyzDocument* doc, double eye_x, double eye_y, double eye_z, double target_x,
                           double target_y, double target_z);
int32_t GyzSetPersView(GyzDocument* doc, double factor, double eye_x, double eye_y, double eye_z, double target_x,
                       double target_y, double target_z);
int32_t GyzSetViewParameter(GyzDocument* doc);
/* The drawing's 2D extents (shown layers only when asked); the stored 3D
 * extents in the view's eye frame.  Boolean. */
int32_t GyzGetMinMax(GyzDocument* doc, GyzDC* dc, int32_t shown_layers_only, double* min_x, double* min_y,
                     double* max_x, double* max_y);
int32_t GyzGet2DMinMax(GyzDocument* doc, double* min_x, double* min_y, double* min_z, double* max_x, double* max_y,
                       double* max_z);

/* Pixels to drawing units and back (the view rotation applied with rotate
 * 1); drawing units to the rotated frame and back; world points to the eye
 * frame and back; the work-plane point under a view-plane point (0 when the
 * view ray misses the plane, the outputs then untouched); the perspective
 * divide in place.  Boolean. */
int32_t GyzGCXY(GyzDocument* doc, int32_t px, int32_t py, double* x, double* y);
int32_t GyzMCXY(GyzDocument* doc, double x, double y, int32_t* px, int32_t* py);
int32_t GyzSVConv(GyzDocument* doc, int32_t px, int32_t py, double* x, double* y, int32_t rotate);
int32_t GyzVSConv(GyzDocument* doc, double x, double y, int32_t* px, int32_t* py, int32_t rotate);
int32_t GyzWDConv(GyzDocument* doc, double x, double y, double* u, double* v);
int32_t GyzDWConv(GyzDocument* doc, double u, double v, double* x, double* y);
int32_t GyzTransCoord(GyzDocument* doc, double x, double y, double z, double* u, double* v, double* w);
int32_t GyzRevTrans(GyzDocument* doc, double u, double v, double w, double* x, double* y, double* z);
int32_t Gyzxy2xyz(GyzDocument* doc, double u, double v, double* x, double* y, double* z);
int32_t GyzPersTrans(GyzDocument* doc, double* x, double* y, double* z);
/* The outcode of (p, q) against a rectangle: 1 p < pmin, 2 p > pmax, 4
 * q < qmin, 8 q > qmax (the first argument is not read). */
int32_t GyzClipCode(void* ignored, double p, double q, double pmin, double pmax, double qmin, double qmax);
/* The outcode of an eye-frame point against the perspective view; -1 for
 * a null document. */
int32_t GyzClipCode3D(GyzDocument* doc, double x, double y, double z);
/* A segment clipped to the window, or an eye-frame segment to the
 * perspective view (and divided), in place: 0 when nothing is left, 1
 * unchanged, -1 clipped. */
int32_t GyzClipLine(GyzDocument* doc, double* x1, double* y1, double* x2, double* y2);
int32_t GyzClipPers(GyzDocument* doc, double* x1, double* y1, double* z1, double* x2, double* y2, double* z2);

/* Selections: kind 0 adds, 1 removes, 2 replaces by the nearest record;
 * action 0 add, 1 remove, 2 intersect.  1 when a record was met. */
int32_t GyzSelectOne(GyzDocument* doc, double x, double y, int32_t kind);
int32_t GyzSelectWindow(GyzDocument* doc, double x1, double y1, double x2, double y2, int32_t action);
int32_t GyzSelectCross(GyzDocument* doc, double x1, double y1, double x2, double y2, int32_t action);
int32_t GyzSelectCrossLine(GyzDocument* doc, double x1, double y1, double x2, double y2, int32_t action);
int32_t GyzSelectProperty(GyzDocument* doc, int32_t kind, double x, double y, int32_t action);
int32_t GyzSelectWindowText(GyzDocument* doc, double x1, double y1, double x2, double y2, int32_t base_point,
                            int32_t action);
/* Selects (1) or clears (0) every visible record, locked layers too with
 * include_locked; answers select. */
int32_t GyzSelectAll(GyzDocument* doc, int32_t select, int32_t include_locked);
/* How far a record lies from the point: 1 with the distance. */
int32_t GyzSearchCheckPrimitive(GyzDocument* doc, const void* record, double x, double y, double* distance);
int32_t GyzSearchCheckPrimitive2(GyzDocument* doc, const void* record, double x, double y, double* distance,
                                 int32_t index, int32_t offset, int32_t* sub);
/* mode 0 inside the window, 1 inside or across, 2 crossed by the segment. */
int32_t GyzAreaCheckPrimitive(GyzDocument* doc, int32_t mode, const void* record, double x1, double y1, double x2,
                              double y2);
/* The record nearest to the point among the types of the mask (limit 1:
 * within the pick tolerance only), from the start cell, descending into
 * parts by the expansion bits: its index, -1 for none. */
int32_t GyzSearchPrimitive(GyzDocument* doc, int32_t mask, double x, double y, int32_t limit, int32_t start,
                           int32_t expansion);
int32_t GyzSearchPrimitiveScreen(GyzDocument* doc, int32_t mask, int32_t px, int32_t py, int32_t limit,
                                 int32_t start, int32_t expansion);
/* The point snapped by the engine's snap mode (value id 100) among the
 * unselected records: 1 with it, 0 with the point itself and z 0. */
int32_t GyzSnap(GyzDocument* doc, double x, double y, double* out_x, double* out_y, double* out_z);
int32_t GyzSnapScreen(GyzDocument* doc, int32_t px, int32_t py, double* out_x, double* out_y, double* out_z);
/* ==== end of records ==== */

#ifdef __cplusplus
}
#endif

#endif /* GYZCAD_H */
