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
/* Gives the document a fresh temporary storage: 0 for a null document,
 * else 1, or 0 when the old storage could not be committed. */
int32_t GyzCreateNewStorage(GyzDocument* doc);
/* The protection flags of a drawing file, read without any password: the
 * three outputs (int32_t each) are set to 0 first; a file whose extension
 * is not ".gys" answers 1.  0 when an argument is null or the file cannot
 * be read. */
int32_t GyzIsSecureFile(const char* path, int32_t* has_open_password, int32_t* has_edit_password,
                        int32_t* print_protect);
/* Empties, closes and frees the document.  1, or 0 for null. */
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

/* ---- Values by number ---- */

/* A value of the document as a double (ids of the value table: 1 plot
 * scale, 4..9 paper, 10..17 layer, colour, line type and width tables with
 * their index, 18 records, 19..22 and 53..54 extents, 29 blocks, 71 used
 * cells, 141..144 layer state, colour, line type, width).  Integers are
 * widened, unsigned 32-bit fields read as unsigned, hundredths read / 100.
 * 0.0 for a null document, an unknown id or an index outside its table
 * (layers and colours 0..256, line types 0..31, widths 0..15; id 16 takes
 * line type x 1000 + segment 0..13). */
double GyzGetValue(GyzDocument* doc, int32_t id, int32_t index);
/* Sets a value (truncated toward zero into the field; hundredths rounded).
 * 1; 0 for a null or protected document or an index outside its table; an
 * id without a setter answers 1 and changes nothing. */
int32_t GyzSetValue(GyzDocument* doc, int32_t id, int32_t index, double value);

#ifdef __cplusplus
}
#endif

#endif /* GYZCAD_H */
