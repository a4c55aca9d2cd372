/*
 * gyzcad_client: a C11 caller of the engine library.  It includes only
 * gyzcad.h, loads the library by the path it is given, resolves every name
 * the header declares and drives the families built so far.
 *
 *   qv_gyzcad_client LIBRARY DRAWING.gyw WORKFOLDER LAYOUTS.gyz
 *
 * LAYOUTS.gyz is the drawing with the paper layouts "plan", "elevation" and
 * "section" (made by gyz_roundtrip --add-layouts).
 *
 * Exit status 0 when every check holds; each failed check is printed.
 */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "engine/api/exports/gyzcad.h"

/* Drives the engine library through its C interface and counts failures instead of stopping at the
   first. Each group of checks binds the names it needs into local pointers, then returns at once
   if client_failures is not zero, so a name that failed to resolve is not called through a null
   pointer. The same test makes a failure in one group skip the groups after it. The groups share
   the loaded library and the engine's own settings and builders, so they put back the settings
   they change, and the library is closed after the last of them. */
static void* client_library;
/* Counts unresolved names as well as failed checks, because the test after the binds in each group
   relies on it. */
static int client_failures;

/* ISO C has no cast from dlsym's object pointer to a function pointer: the
 * address is copied into a pointer of the declared function's type. */
#define CLIENT_BIND(name)                           \
    __typeof__(&name) p##name = NULL;               \
    client_bind(&p##name, sizeof p##name, #name)
/* The do/while wrapper makes the check one statement, so it can follow a for or an if without
   braces. The condition is evaluated once, which lets calls that change the document stand inside
   it. */
#define CLIENT_CHECK(cond)                                                \
    do {                                                                  \
        if (!(cond)) {                                                    \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            ++client_failures;                                            \
        }                                                                 \
    } while (0)

/* A name that is not found is reported and counted, and null is returned, so the remaining binds
   of the group still run and one run lists all its unresolved names. */
static void* client_symbol(const char* name)
{
    void* address = dlsym(client_library, name);
    if (address == NULL) {
        fprintf(stderr, "gyzcad_client: %s is not exported\n", name);
        ++client_failures;
    }
    return address;
}

static void client_bind(void* target, size_t size, const char* name)
{
    void* address = client_symbol(name);
    /* The bytes are copied when both kinds of pointer have one size; otherwise the target keeps
       the NULL that CLIENT_BIND gave it. */
    if (size == sizeof address) memcpy(target, &address, size);
}

/* Answers -1 when the path cannot be examined, so a check for > 0 asks for a file with content and
   a check for < 0 asks that no file was made. */
static long client_file_size(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 ? (long)st.st_size : -1;
}

/* Compares two files byte by byte. A file that cannot be opened makes the answer 0, even when both
   are absent. */
static int client_same_file(const char* a, const char* b)
{
    FILE* fa = fopen(a, "rb");
    FILE* fb = fopen(b, "rb");
    int same = fa != NULL && fb != NULL;
    while (same) {
        const int ca = fgetc(fa);
        const int cb = fgetc(fb);
        /* Compared before the end test, so files of different length differ: for "abc" and "ab"
           the third round sees 'c' against EOF and clears same before leaving the loop. */
        if (ca != cb) same = 0;
        if (ca == EOF || cb == EOF) break;
    }
    if (fa != NULL) fclose(fa);
    if (fb != NULL) fclose(fb);
    return same;
}

/* The engine settings by number: the defaults right after loading, the
 * unknown ids, and the ids both families reach. */
static void client_environ_and_strings(const char* work)
{
    CLIENT_BIND(GyzGetEnviron);
    CLIENT_BIND(GyzSetEnviron);
    CLIENT_BIND(GyzGetValue);
    CLIENT_BIND(GyzSetValue);
    CLIENT_BIND(GyzGetString);
    CLIENT_BIND(GyzSetString);
    CLIENT_BIND(GyzNew);
    CLIENT_BIND(GyzDelete);
    CLIENT_BIND(GyzRead);
    CLIENT_BIND(GyzReadSecure);
    CLIENT_BIND(GyzWriteSecure);
    CLIENT_BIND(GyzSetInitPath);
    CLIENT_BIND(GyzLoadProfile);
    CLIENT_BIND(GyzGetHeaderPtr);
    CLIENT_BIND(GyzGetDataPtr);
    CLIENT_BIND(GyzGetMaterial);
    CLIENT_BIND(GyzGetLayoutGyz);
    CLIENT_BIND(GyzSetPaper);
    GyzLayoutArray array;
    GyzDocument* doc;
    char buffer[300];
    char path[1024];
    /* The pointers above are called from here on, so an unresolved name has to end the function
       now. */
    if (client_failures != 0) return;
    {
        struct EnvironDefault {
            int32_t id;
            double value;
        };
        /* These hold while the settings are untouched, so the table is read before the first
           GyzSetEnviron of this function. The values are whole numbers, which makes exact
           comparison of doubles correct. */
        static const struct EnvironDefault defaults[] = {
            {100, 0.0}, {101, 15.0}, {105, 16777215.0}, {106, 49407.0}, {112, 36.0},
            {134, 256.0}, {135, 8192.0}, {141, 1.0}, {108, 8421504.0}, {206, 1.0},
        };
        size_t i;
        for (i = 0; i < sizeof defaults / sizeof defaults[0]; ++i)
            if (pGyzGetEnviron(defaults[i].id, 0) != defaults[i].value) {
                fprintf(stderr, "environ %d reads %.17g, not %.17g\n", defaults[i].id,
                        pGyzGetEnviron(defaults[i].id, 0), defaults[i].value);
                ++client_failures;
            }
    }
    /* An unknown id is not an error for the setter: it answers 1, stores nothing, and the getter
       then reads 0. */
    CLIENT_CHECK(pGyzSetEnviron(999, 0, 5.0) == 1);
    CLIENT_CHECK(pGyzGetEnviron(999, 0) == 0.0);
    /* The setting is a 32-bit word read back unsigned, so -1 returns as 2^32 - 1 = 4294967295. */
    CLIENT_CHECK(pGyzSetEnviron(108, 0, -1.0) == 1);
    CLIENT_CHECK(pGyzGetEnviron(108, 0) == 4294967295.0); /* all bits: the record's own colour */
    /* Puts the default from the table above back, since the setting belongs to the engine and
       outlives this check. */
    CLIENT_CHECK(pGyzSetEnviron(108, 0, 8421504.0) == 1);
    /* Only the low 16 bits stay: 70000 - 65536 = 4464. */
    CLIENT_CHECK(pGyzSetEnviron(100, 0, 70000.0) == 1);   /* a 16-bit setting */
    CLIENT_CHECK(pGyzGetEnviron(100, 0) == 4464.0);
    CLIENT_CHECK(pGyzSetEnviron(100, 0, 0.0) == 1);
    /* The fraction is dropped on the way in, so 3.7 reads back as 3. */
    CLIENT_CHECK(pGyzSetEnviron(128, 0, 3.7) == 1);       /* a double set from an integer */
    CLIENT_CHECK(pGyzGetEnviron(128, 0) == 3.0);

    /* A reload keeps what the file does not name; a key overrides. */
    snprintf(path, sizeof path, "%s/reload.ini", work);
    {
        FILE* f = fopen(path, "w");
        CLIENT_CHECK(f != NULL);
        if (f != NULL) {
            fputs("[General]\nbDrawImage3D=0\n", f);
            fclose(f);
        }
    }
    /* Gives id 211 a value other than the 0 restored below, so a reload that reset the settings
       its file leaves out would be noticed. */
    CLIENT_CHECK(pGyzSetEnviron(211, 0, 1.0) == 1);
    /* Naming the file and reading it are two steps: the path is set here, and GyzLoadProfile then
       reads the one key, which shows up as 0 in id 150. */
    CLIENT_CHECK(pGyzSetInitPath(path) == 0);
    CLIENT_CHECK(pGyzLoadProfile() == 1);
    CLIENT_CHECK(pGyzGetEnviron(211, 0) == 1.0);
    CLIENT_CHECK(pGyzGetEnviron(150, 0) == 0.0);
    /* Takes the settings file out of use again, before the two settings are restored, so that a
       later load does not pick it up. */
    CLIENT_CHECK(pGyzSetInitPath(NULL) == 0);
    CLIENT_CHECK(pGyzSetEnviron(211, 0, 0.0) == 1 && pGyzSetEnviron(150, 0, 1.0) == 1);

    doc = pGyzNew();
    CLIENT_CHECK(doc != NULL);
    /* Ids 100..140 are the engine's, through the document values too; a new
     * aperture does not fail without a window. */
    CLIENT_CHECK(pGyzSetValue(doc, 112, 0, 48.0) == 1);
    /* One stored value is seen from both sides: 48 set through the document is read by
       GyzGetEnviron and by GyzGetValue. */
    CLIENT_CHECK(pGyzGetEnviron(112, 0) == 48.0 && pGyzGetValue(doc, 112, 0) == 48.0);
    /* Back to 36, which the protected document further down expects to read for id 112. */
    CLIENT_CHECK(pGyzSetEnviron(112, 0, 36.0) == 1);
    CLIENT_CHECK(pGyzSetValue(doc, 101, 0, 15.0) == 1);
    /* The view rotation suppression is its own value, not the angle. */
    CLIENT_CHECK(pGyzSetValue(doc, 27, 0, 30.0) == 1);
    /* 1.9 is cut to 1, and the 30.0 just stored under id 27 has to survive this set. */
    CLIENT_CHECK(pGyzSetValue(doc, 28, 0, 1.9) == 1);
    CLIENT_CHECK(pGyzGetValue(doc, 28, 0) == 1.0);
    CLIENT_CHECK(pGyzGetValue(doc, 27, 0) == 30.0);
    /* The record array's address as a number. */
    CLIENT_CHECK(pGyzGetValue(doc, 72, 0) != 0.0);

    {
        struct StringCase {
            int32_t id, index;
            const char* text;
            int32_t kept; /* bytes read back */
        };
        /* The kept column is both the answer of the get and the length of the text. The first row
           gives 40 digits to an id that keeps 31. In the second, byte 31 would be half a
           character, so 30 remain. */
        static const struct StringCase cases[] = {
            {103, 5, "0123456789012345678901234567890123456789", 31},
            /* the 31st byte is the lead byte of a double-byte character */
            {104, 2, "012345678901234567890123456789\x82\xa0tail", 30},
            {104, 3, "\x82\xa0\x82\xa2", 4},
            {101, 256, "\x83\x8c\x83\x43\x83\x84", 6}, /* a layer name in CP932 */
            {1, 0, "a comment", 9},
            {102, 31, "dash", 4},
            {105, 255, "stone", 5},
        };
        size_t i;
        for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
            const struct StringCase* c = &cases[i];
            /* Filled with 'x' so that bytes left from the previous case cannot pass for this one's
               answer. */
            memset(buffer, 'x', sizeof buffer);
            CLIENT_CHECK(pGyzSetString(doc, c->id, c->index, c->text) == 1);
            /* Three things must agree: the returned count, the place of the NUL, and the bytes.
               The comparison stops at kept because the given text may be longer. */
            if (pGyzGetString(doc, c->id, c->index, buffer) != c->kept || strlen(buffer) != (size_t)c->kept ||
                strncmp(buffer, c->text, (size_t)c->kept) != 0) {
                fprintf(stderr, "string case %u: id %d read [%s]\n", (unsigned)i, c->id, buffer);
                ++client_failures;
            }
        }
    }
    /* A get never writes beyond the id's size. */
    {
        char long_text[400];
        memset(long_text, 'n', sizeof long_text - 1);
        /* 399 letters, well over the 255 bytes that ids 1 and 101 keep. */
        long_text[sizeof long_text - 1] = '\0';
        memset(buffer, 'x', sizeof buffer);
        CLIENT_CHECK(pGyzSetString(doc, 1, 0, long_text) == 1);
        CLIENT_CHECK(pGyzGetString(doc, 1, 0, buffer) == 255);
        /* The 255 letters fill bytes 0 to 254 and the NUL takes 255, so byte 256 must still hold
           the filler. */
        CLIENT_CHECK(buffer[255] == '\0' && buffer[256] == 'x');
        memset(buffer, 'x', sizeof buffer);
        CLIENT_CHECK(pGyzSetString(doc, 101, 7, long_text) == 1);
        CLIENT_CHECK(pGyzGetString(doc, 101, 7, buffer) == 255);
        CLIENT_CHECK(buffer[256] == 'x');
    }
    /* Old text is put in the buffer to show that a refused get empties it and does not merely
       answer 0. */
    strcpy(buffer, "left over");
    /* Index 256 was accepted in the cases above, so 257 is the first one refused. */
    CLIENT_CHECK(pGyzSetString(doc, 101, 257, "no") == 0); /* beyond the table */
    CLIENT_CHECK(pGyzGetString(doc, 101, 257, buffer) == 0 && buffer[0] == '\0');
    CLIENT_CHECK(pGyzSetString(doc, 999, 0, "x") == 1);    /* unknown id: nothing, 1 */
    strcpy(buffer, "left over");
    CLIENT_CHECK(pGyzGetString(doc, 999, 0, buffer) == 0 && buffer[0] == '\0');
    CLIENT_CHECK(pGyzGetString(NULL, 1, 0, buffer) == 0);
    /* A null buffer has to be refused before the get clears its first byte. */
    CLIENT_CHECK(pGyzGetString(doc, 1, 0, NULL) == 0);
    CLIENT_CHECK(pGyzSetString(NULL, 1, 0, "x") == 0);
    /* The passwords go in and never come back out; a protected save takes them. */
    CLIENT_CHECK(pGyzSetString(doc, 201, 0, "open") == 1);
    CLIENT_CHECK(pGyzSetString(doc, 202, 0, "edit") == 1);
    strcpy(buffer, "left over");
    CLIENT_CHECK(pGyzGetString(doc, 201, 0, buffer) == 0 && buffer[0] == '\0');
    CLIENT_CHECK(pGyzGetString(doc, 202, 0, buffer) == 0 && buffer[0] == '\0');
    snprintf(path, sizeof path, "%s/strings.gys", work);
    /* An older file of this name must go, or the read below could succeed on a save from an
       earlier run. */
    remove(path);
    CLIENT_CHECK(pGyzWriteSecure(doc, path, 0, 0, "open", "edit") == 1);
    CLIENT_CHECK(pGyzDelete(doc) == 1);

    /* A protected document answers its texts and refuses changes; its
     * record address is not handed out. */
    doc = pGyzNew();
    /* Only the open password is given, which leaves the document protected: it can be read, while
       setters that test m_bSecured refuse it. */
    CLIENT_CHECK(pGyzReadSecure(doc, path, 0, "open", NULL) == 1);
    /* The 31 digits stored by the first string case have travelled through the protected save. */
    CLIENT_CHECK(pGyzGetString(doc, 103, 5, buffer) == 31);
    CLIENT_CHECK(pGyzSetString(doc, 103, 5, "x") == 0);
    /* Id 112 is an engine setting, yet a protected document refuses to carry the change. The 36
       read below shows that nothing was stored. */
    CLIENT_CHECK(pGyzSetValue(doc, 112, 0, 40.0) == 0);
    CLIENT_CHECK(pGyzGetValue(doc, 72, 0) == 0.0);
    CLIENT_CHECK(pGyzGetValue(doc, 112, 0) == 36.0);
    CLIENT_CHECK(pGyzGetValue(doc, 201, 0) == 1.0 && pGyzGetValue(doc, 202, 0) == 1.0);
    CLIENT_CHECK(pGyzGetValue(doc, 204, 0) == 0.0);
    /* These three go through GyzTableWritable, so protection alone makes them null, even for cell
       0. */
    CLIENT_CHECK(pGyzGetHeaderPtr(doc) == NULL && pGyzGetDataPtr(doc, 0) == NULL && pGyzGetMaterial(doc) == NULL);
    /* Protection has its own answer, -10, apart from the -20 for a null document and the -2 and -1
       for numbers outside the layouts, which client_layouts checks. */
    CLIENT_CHECK(pGyzGetLayoutGyz(doc, 1, &array) == -10);
    /* Type 5 is a valid paper, so the refusal can come only from the protection. */
    CLIENT_CHECK(pGyzSetPaper(doc, 5, 0, 0.0, 0.0, 0.0, 0.0) == 0);
    CLIENT_CHECK(pGyzDelete(doc) == 1);
}

/* The document tables and the paper. */
static void client_tables(void)
{
    CLIENT_BIND(GyzNew);
    CLIENT_BIND(GyzDelete);
    CLIENT_BIND(GyzGetValue);
    CLIENT_BIND(GyzGetLayer);
    CLIENT_BIND(GyzSetLayer);
    CLIENT_BIND(GyzGetColor);
    CLIENT_BIND(GyzSetColor);
    CLIENT_BIND(GyzGetColorPrint);
    CLIENT_BIND(GyzSetColorPrint);
    CLIENT_BIND(GyzGetPrintMode);
    CLIENT_BIND(GyzSetPrintMode);
    CLIENT_BIND(GyzGetPlotScale);
    CLIENT_BIND(GyzSetPlotScale);
    CLIENT_BIND(GyzGetPaper);
    CLIENT_BIND(GyzSetPaper);
    CLIENT_BIND(GyzGetComment);
    CLIENT_BIND(GyzSetComment);
    CLIENT_BIND(GyzGetHeaderPtr);
    CLIENT_BIND(GyzGetDataPtr);
    CLIENT_BIND(GyzGetMaterial);
    CLIENT_BIND(GyzGetMaterialStructSize);
    CLIENT_BIND(GyzGetMaterialSize);
    CLIENT_BIND(GyzIsMMLEmbedded);
    CLIENT_BIND(GyzGetMMLPath);
    CLIENT_BIND(GyzSetValue);
    GyzDocument* doc;
    int32_t table[256], again[256];
    int32_t type = -1, direction = -1, mode = -1;
    double left, top, width, height, scale = 0.0;
    char comment[300];
    int i;
    /* A failure counted earlier in the run, not just a failed bind here, also skips the tables. */
    if (client_failures != 0) return;
    doc = pGyzNew();
    CLIENT_CHECK(doc != NULL);

    /* A new document's paper: A1 landscape at 1:100. */
    CLIENT_CHECK(pGyzGetPaper(doc, &type, &direction, &left, &top, &width, &height) == 1);
    /* This and the scale check rely on a fresh document, so they come before anything is set. */
    CLIENT_CHECK(type == 3 && direction == 0 && width == 594.0 && height == 420.0);
    CLIENT_CHECK(pGyzGetPlotScale(doc, &scale) == 1 && scale == 0.01);
    {
        struct PaperCase {
            int32_t type, direction;
            double width, height; /* given */
            int32_t answer;
            double expectWidth, expectHeight;
        };
        /* The rows run in order on one document. The last two are refused and therefore expect the
           123 x 45 left by the custom row before them; moving that row would break them. */
        static const struct PaperCase cases[] = {
            {5, 0, 1.0, 1.0, 1, 297.0, 210.0},
            {5, 1, 1.0, 1.0, 1, 210.0, 297.0},
            {16, 0, 1.0, 1.0, 1, 343.0, 208.0},
            {0, 0, 123.0, 45.0, 1, 123.0, 45.0}, /* custom: as given */
            {17, 0, 1.0, 1.0, 0, 123.0, 45.0},   /* refused: unchanged */
            {-1, 0, 1.0, 1.0, 0, 123.0, 45.0},
        };
        size_t k;
        for (k = 0; k < sizeof cases / sizeof cases[0]; ++k) {
            const struct PaperCase* c = &cases[k];
            CLIENT_CHECK(pGyzSetPaper(doc, c->type, c->direction, 10.0, 20.0, c->width, c->height) == c->answer);
            /* Reads after refused calls too, because a refusal must leave the stored paper
               unchanged. The outputs stay in the outer variables for the check after the loop. */
            pGyzGetPaper(doc, &type, &direction, &left, &top, &width, &height);
            if (width != c->expectWidth || height != c->expectHeight) {
                fprintf(stderr, "paper case %u: %g x %g\n", (unsigned)k, width, height);
                ++client_failures;
            }
        }
        /* Id 6 is the same paper width seen by number. The margins 10 and 20 come from the last
           read in the loop, so they also show that refused calls left them alone. */
        CLIENT_CHECK(pGyzGetValue(doc, 6, 0) == 123.0 && left == 10.0 && top == 20.0);
    }

    /* Whole tables round trip; a layer state keeps its low 8 bits. */
    for (i = 0; i < 256; ++i) table[i] = (i == 9) ? 0x1FF : (i & 3);
    CLIENT_CHECK(pGyzSetLayer(doc, table) == 1);
    CLIENT_CHECK(pGyzGetLayer(doc, again) == 1);
    CLIENT_CHECK(again[9] == 0xFF && again[5] == 1 && again[6] == 2);
    /* Ties the state bits to the values by number: bit 0, set for layer 5, makes id 10 read 0,
       which means hidden; bit 1, set for layer 6, makes id 11 read 1, which means locked. */
    CLIENT_CHECK(pGyzGetValue(doc, 10, 5) == 0.0 && pGyzGetValue(doc, 11, 6) == 1.0);
    /* The index is part of each colour, so an entry written to the wrong place would read
       differently. */
    for (i = 0; i < 256; ++i) table[i] = 0x10000 * i + 7;
    CLIENT_CHECK(pGyzSetColor(doc, table) == 1);
    CLIENT_CHECK(pGyzGetColor(doc, again) == 1 && again[200] == 0x10000 * 200 + 7);
    CLIENT_CHECK(pGyzGetValue(doc, 12, 200) == 0x10000 * 200 + 7);
    /* All 32 bits set: the table export returns the word signed as -1, while id 13 returns the
       same bits unsigned as 4294967295. */
    for (i = 0; i < 256; ++i) table[i] = -1;
    CLIENT_CHECK(pGyzSetColorPrint(doc, table) == 1);
    CLIENT_CHECK(pGyzGetColorPrint(doc, again) == 1 && again[3] == -1);
    CLIENT_CHECK(pGyzGetValue(doc, 13, 3) == 4294967295.0);
    CLIENT_CHECK(pGyzGetColor(doc, again) == 1 && again[3] == 0x30007); /* display colours untouched */
    /* Each setting here is written, read through its own getter, and then read by number, so both
       interfaces have to reach one field. */
    CLIENT_CHECK(pGyzSetPrintMode(doc, 1) == 1 && pGyzGetPrintMode(doc, &mode) == 1 && mode == 1);
    CLIENT_CHECK(pGyzGetValue(doc, 30, 0) == 1.0);
    CLIENT_CHECK(pGyzSetPlotScale(doc, 0.02) == 1 && pGyzGetPlotScale(doc, &scale) == 1 && scale == 0.02);
    CLIENT_CHECK(pGyzGetValue(doc, 1, 0) == 0.02);
    /* Six bytes of double-byte text, which must come back unchanged and with a NUL over the
       filler. */
    CLIENT_CHECK(pGyzSetComment(doc, "\x95\xbd\x96\xca\x90\x7d") == 1);
    memset(comment, 'x', sizeof comment);
    CLIENT_CHECK(pGyzGetComment(doc, comment) == 1 && strcmp(comment, "\x95\xbd\x96\xca\x90\x7d") == 0);

    /* Addresses inside the document. */
    CLIENT_CHECK(pGyzGetHeaderPtr(doc) != NULL);
    /* A null is accepted here only as the alternative to a drawing with cells: when cell 0 has an
       address, id 71, the used cell count, must be above zero. */
    CLIENT_CHECK(pGyzGetDataPtr(doc, 0) == NULL || pGyzGetValue(doc, 71, 0) > 0.0);
    /* The used count taken as an index is one past the last cell, the first index refused. */
    CLIENT_CHECK(pGyzGetDataPtr(doc, (int32_t)pGyzGetValue(doc, 71, 0)) == NULL);
    CLIENT_CHECK(pGyzGetDataPtr(doc, -1) == NULL);
    CLIENT_CHECK(pGyzGetMaterial(doc) != NULL);
    /* 1360 is the step between materials that client_material_library uses in its own address
       arithmetic. */
    CLIENT_CHECK(pGyzGetMaterialStructSize(doc) == 1360 && pGyzGetMaterialSize(doc) == 200);
    /* The embedding switches of a new document and the material library. */
    CLIENT_CHECK(pGyzGetValue(doc, 148, 0) == 1.0 && pGyzGetValue(doc, 149, 0) == 0.0);
    CLIENT_CHECK(pGyzIsMMLEmbedded(doc) == 0);
    /* Id 149 is the switch behind GyzIsMMLEmbedded, so setting it to 1 turns the answer from 0 to
       1. */
    CLIENT_CHECK(pGyzSetValue(doc, 149, 0, 1.0) == 1 && pGyzIsMMLEmbedded(doc) == 1);
    CLIENT_CHECK(pGyzIsMMLEmbedded(NULL) == 0);
    {
        /* Nothing extracted into a new document's material folder. */
        char mml[260];
        /* The filler makes sure the empty path below is written by the export. The array has 260
           bytes, the most GyzGetMMLPath fills. */
        memset(mml, 'x', sizeof mml);
        CLIENT_CHECK(pGyzGetMMLPath(doc, mml) == 1 && mml[0] == '\0');
        CLIENT_CHECK(pGyzGetMMLPath(NULL, mml) == 0 && pGyzGetMMLPath(doc, NULL) == 0);
    }

    /* A null document: every export answers its failure value. */
    CLIENT_CHECK(pGyzGetLayer(NULL, again) == 0 && pGyzSetLayer(NULL, table) == 0);
    /* A null array on a live document is refused like a null document, before any entry is copied. */
    CLIENT_CHECK(pGyzGetLayer(doc, NULL) == 0);
    CLIENT_CHECK(pGyzGetColor(NULL, again) == 0 && pGyzSetColorPrint(NULL, table) == 0);
    CLIENT_CHECK(pGyzGetPaper(NULL, &type, &direction, &left, &top, &width, &height) == 0);
    CLIENT_CHECK(pGyzSetPaper(NULL, 3, 0, 0.0, 0.0, 0.0, 0.0) == 0);
    CLIENT_CHECK(pGyzGetComment(NULL, comment) == 0 && pGyzSetComment(NULL, "x") == 0);
    CLIENT_CHECK(pGyzGetHeaderPtr(NULL) == NULL && pGyzGetMaterial(NULL) == NULL);
    CLIENT_CHECK(pGyzGetMaterialStructSize(NULL) == 0 && pGyzGetMaterialSize(NULL) == 0);
    CLIENT_CHECK(pGyzDelete(doc) == 1);
}

/* Layouts of a drawing with three: "plan", "elevation" and "section". */
static void client_layouts(const char* drawing)
{
    CLIENT_BIND(GyzNew);
    CLIENT_BIND(GyzRead);
    CLIENT_BIND(GyzDelete);
    CLIENT_BIND(GyzSetValue);
    CLIENT_BIND(GyzGetLayoutCount);
    CLIENT_BIND(GyzGetLayoutInfo);
    CLIENT_BIND(GyzGetLayoutGyz);
    CLIENT_BIND(GyzIsValidLayoutNo);
    CLIENT_BIND(GyzGetLayoutName);
    CLIENT_BIND(GyzGetLayoutNo);
    CLIENT_BIND(GyzGetActiveLayoutNo);
    CLIENT_BIND(GyzChangeActiveLayoutByNo);
    CLIENT_BIND(GyzChangeActiveLayoutByName);
    CLIENT_BIND(GyzGetLayoutNumberOfData);
    CLIENT_BIND(GyzGetLayoutPaperInfo);
    GyzDocument* doc;
    GyzLayoutArray array;
    /* Receives a whole layout entry of 448 bytes. The checks below read the name at byte 184 and
       the paper type and direction at bytes 4 and 5. */
    unsigned char entry[448];
    char name[300];
    int32_t count, type = -1, direction = -1, n;
    double v1 = 0.0, v2 = 0.0, v3, v4;
    /* The bound pointers are used from the next line on. */
    if (client_failures != 0) return;
    doc = pGyzNew();
    CLIENT_CHECK(doc != NULL && pGyzRead(doc, drawing) == 1);
    count = pGyzGetLayoutCount(doc);
    /* At least three, not exactly three: the drawing may report more, so the limits below are
       taken from count. */
    CLIENT_CHECK(count >= 3);
    CLIENT_CHECK(pGyzGetActiveLayoutNo(doc) == 0);
    /* Numbers outside 1..count change nothing. */
    CLIENT_CHECK(pGyzGetLayoutInfo(doc, 0, entry) == -2);
    CLIENT_CHECK(pGyzGetLayoutInfo(doc, count + 1, entry) == -1);
    CLIENT_CHECK(pGyzGetLayoutNumberOfData(doc, 0) == -2);
    CLIENT_CHECK(pGyzGetLayoutGyz(doc, 0, &array) == -2);
    CLIENT_CHECK(pGyzChangeActiveLayoutByNo(doc, -1) == -2);
    CLIENT_CHECK(pGyzChangeActiveLayoutByNo(doc, count + 1) == -1);
    CLIENT_CHECK(pGyzIsValidLayoutNo(doc, count + 1) == 0 && pGyzIsValidLayoutNo(doc, 0) == 0);
    /* Layout 4 is not valid even if the count reaches it, so a number within the count is not
       proof of a layout in use. */
    CLIENT_CHECK(pGyzIsValidLayoutNo(doc, 4) == 0);
    CLIENT_CHECK(pGyzGetLayoutNo(doc, "no such layout") == -1);
    CLIENT_CHECK(pGyzChangeActiveLayoutByName(doc, "no such layout") == -1);
    /* Still the model, which shows that none of the refused changes above switched the layout. */
    CLIENT_CHECK(pGyzGetActiveLayoutNo(doc) == 0);

    /* The three by name, the last one too. */
    CLIENT_CHECK(pGyzGetLayoutNo(doc, "plan") == 1);
    CLIENT_CHECK(pGyzGetLayoutNo(doc, "elevation") == 2);
    CLIENT_CHECK(pGyzGetLayoutNo(doc, "section") == 3);
    CLIENT_CHECK(pGyzGetLayoutNo(doc, "Plan") == -1); /* case counts */
    for (n = 1; n <= 3; ++n) CLIENT_CHECK(pGyzIsValidLayoutNo(doc, n) == 1);
    /* The answer is the length without the NUL: "elevation" has 9 letters. */
    CLIENT_CHECK(pGyzGetLayoutName(doc, 2, name, sizeof name) == 9 && strcmp(name, "elevation") == 0);
    CLIENT_CHECK(pGyzGetLayoutInfo(doc, 2, entry) == 1 && strcmp((const char*)entry + 184, "elevation") == 0);
    /* A buffer one byte short of the name and its NUL. */
    strcpy(name, "left over");
    /* Nine bytes cannot hold 9 letters and a NUL. The name is refused whole rather than cut, and
       the buffer is emptied; one byte more is enough. */
    CLIENT_CHECK(pGyzGetLayoutName(doc, 2, name, 9) == 0 && name[0] == '\0');
    CLIENT_CHECK(pGyzGetLayoutName(doc, 2, name, 10) == 9);
    CLIENT_CHECK(pGyzGetLayoutPaperInfo(doc, 3, &type, &direction, &v1, &v2, &v3, &v4) == 1);
    CLIENT_CHECK(type == 4 && direction == 0 && v1 == 420.0 && v2 == 297.0);
    /* The entry still holds layout 2 from above, while type and direction are those of layout 3.
       The check holds because both layouts of the drawing have the same paper. */
    CLIENT_CHECK(type == entry[4] && direction == entry[5]);

    /* Switching answers the layout shown before; "" is the model. */
    CLIENT_CHECK(pGyzChangeActiveLayoutByName(doc, "section") == 0);
    CLIENT_CHECK(pGyzGetActiveLayoutNo(doc) == 3);
    CLIENT_CHECK(pGyzChangeActiveLayoutByNo(doc, 2) == 3);
    CLIENT_CHECK(pGyzGetLayoutGyz(doc, 2, &array) == 1 && array.cells != NULL);
    /* The array describes the layout now shown; the next line asks the same of layout 1, which is
       not shown, so the record counts must agree in both states. */
    CLIENT_CHECK(array.records == pGyzGetLayoutNumberOfData(doc, 2) && array.used <= array.capacity);
    CLIENT_CHECK(pGyzGetLayoutGyz(doc, 1, &array) == 1 && array.records == pGyzGetLayoutNumberOfData(doc, 1));
    CLIENT_CHECK(pGyzChangeActiveLayoutByName(doc, "") == 2);
    CLIENT_CHECK(pGyzGetActiveLayoutNo(doc) == 0);
    /* A null name counts as "". The model is already shown, so the layout shown before is 0. */
    CLIENT_CHECK(pGyzChangeActiveLayoutByName(doc, NULL) == 0);

    /* A null document answers -20 throughout this family, except for GyzIsValidLayoutNo, a yes or
       no question that answers 0. */
    CLIENT_CHECK(pGyzGetLayoutCount(NULL) == -20 && pGyzGetLayoutInfo(NULL, 1, entry) == -20);
    CLIENT_CHECK(pGyzGetLayoutGyz(NULL, 1, &array) == -20 && pGyzGetLayoutNo(NULL, "plan") == -20);
    CLIENT_CHECK(pGyzChangeActiveLayoutByName(NULL, "") == -20 && pGyzIsValidLayoutNo(NULL, 1) == 0);
    CLIENT_CHECK(pGyzDelete(doc) == 1);
}

/* The engine's memory blocks. */
static void client_memory(void)
{
    CLIENT_BIND(GyzGlobalAlloc);
    CLIENT_BIND(GyzGlobalReAlloc);
    CLIENT_BIND(GyzGlobalLock);
    CLIENT_BIND(GyzGlobalUnlock);
    CLIENT_BIND(GyzGlobalSize);
    CLIENT_BIND(GyzGlobalFree);
    GyzHandle block;
    unsigned char* bytes;
    /* Only its address matters: it stands for a block the engine did not hand out. */
    int foreign = 0;
    if (client_failures != 0) return;
    block = pGyzGlobalAlloc(0x42, 16);
    CLIENT_CHECK(block != NULL && pGyzGlobalSize(block) == 16);
    bytes = pGyzGlobalLock(block);
    /* Both ends are looked at because the whole block has to start as zeros. */
    CLIENT_CHECK(bytes != NULL && bytes[0] == 0 && bytes[15] == 0);
    /* A marker that must survive the resize below. */
    if (bytes != NULL) bytes[3] = 9;
    CLIENT_CHECK(pGyzGlobalReAlloc(block, 64, 0) == NULL); /* locked: it cannot move */
    /* An answer of 0 means that no lock is left, and the resize that was refused a moment ago can
       now succeed. */
    CLIENT_CHECK(pGyzGlobalUnlock(block) == 0);
    CLIENT_CHECK(pGyzGlobalReAlloc(block, 64, 0) == block && pGyzGlobalSize(block) == 64);
    /* Locked again for a new address, because the one from before the resize may no longer be
       valid. */
    bytes = pGyzGlobalLock(block);
    /* The old content is kept and the bytes added by growing from 16 to 64 are zero. */
    CLIENT_CHECK(bytes != NULL && bytes[3] == 9 && bytes[63] == 0);
    /* The block is freed while locked. Null is the answer for success; a refused block is returned
       to the caller instead, as the next check shows. */
    CLIENT_CHECK(pGyzGlobalFree(block) == NULL);
    /* A block that is not the engine's is refused, nothing freed. */
    CLIENT_CHECK(pGyzGlobalFree((GyzHandle)&foreign) == (GyzHandle)&foreign);
    CLIENT_CHECK(pGyzGlobalLock(NULL) == NULL && pGyzGlobalSize(NULL) == 0 && pGyzGlobalFree(NULL) == NULL);
}

/* Inserts a symbol, an overlay and an image into a new document and checks that each answers a
   higher index than the one before. The files are named in the records only, so the checks look at
   the indexes and at the -1 of a refusal. */
static void client_references(const char* drawing)
{
    CLIENT_BIND(GyzNew);
    CLIENT_BIND(GyzDelete);
    CLIENT_BIND(GyzInsertSymbol);
    CLIENT_BIND(GyzInsertOverlay);
    CLIENT_BIND(GyzInsertImage);
    GyzDocument* doc;
    int32_t first, second;
    if (client_failures != 0) return;
    /* The path is usable, so the -1 comes from the null document alone. */
    CLIENT_CHECK(pGyzInsertSymbol(NULL, NULL, drawing, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0) == -1);
    doc = pGyzNew();
    CLIENT_CHECK(doc != NULL);
    /* An empty file path makes nothing; the others append a record each. */
    CLIENT_CHECK(pGyzInsertOverlay(doc, NULL, "", 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 10, 10) == -1);
    /* The base path may be null; the file path alone is enough to make the record. */
    first = pGyzInsertSymbol(doc, NULL, drawing, 0, 0, 0, 5, 5, 0, 1, 1, 1, 0, 0, 0);
    CLIENT_CHECK(first >= 0);
    second = pGyzInsertOverlay(doc, NULL, drawing, 0, 0x20, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 10, 10);
    CLIENT_CHECK(second > first);
    /* The named picture does not exist and the record is still made, so inserting an image does
       not depend on reading its file. */
    CLIENT_CHECK(pGyzInsertImage(doc, NULL, "Z:\\nowhere\\p.bmp", 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0.f, 0.f, 0.f, 0.f) > second);
    pGyzDelete(doc);
}

/* The builders: a dimension built through the dimension builder, saved as
 * Gyz and read back with the same cells. */
static void client_builders(const char* work)
{
    CLIENT_BIND(GyzWriteImage);
    CLIENT_BIND(GyzNew);
    CLIENT_BIND(GyzDelete);
    CLIENT_BIND(GyzRead);
    CLIENT_BIND(GyzWrite);
    CLIENT_BIND(GyzGetValue);
    CLIENT_BIND(GyzGetDataPtr);
    CLIENT_BIND(GyzInitDim);
    CLIENT_BIND(GyzSetDimType);
    CLIENT_BIND(GyzSetDimFlag);
    CLIENT_BIND(GyzSetDimFlag2);
    CLIENT_BIND(GyzSetDimArrow);
    CLIENT_BIND(GyzSetDimOrg);
    CLIENT_BIND(GyzSetDimExtOrg);
    CLIENT_BIND(GyzSetDimCenter);
    CLIENT_BIND(GyzSetDimOffset);
    CLIENT_BIND(GyzSetDimExtOffset);
    CLIENT_BIND(GyzSetDimTextFlag);
    CLIENT_BIND(GyzSetDimTextSize);
    CLIENT_BIND(GyzSetDimText);
    CLIENT_BIND(GyzSetDimValue);
    CLIENT_BIND(GyzSetDim);
    CLIENT_BIND(GyzInitEasyRoof);
    CLIENT_BIND(GyzEasyRoofSetRoofPoint);
    CLIENT_BIND(GyzEasyRoofSetRoofMode);
    CLIENT_BIND(GyzEasyRoofSetKoubai);
    CLIENT_BIND(GyzEasyRoofSetHeight);
    CLIENT_BIND(GyzEasyRoofSetThec);
    CLIENT_BIND(GyzEasyRoofSetNoki);
    CLIENT_BIND(GyzEasyRoofSetKeraba);
    CLIENT_BIND(GyzEasyRoofSetRadius);
    CLIENT_BIND(GyzEasyRoofSetIrimoya);
    CLIENT_BIND(GyzEasyRoofSetTumamen);
    CLIENT_BIND(GyzEasyRoofSetTumamenPos);
    CLIENT_BIND(GyzEasyRoofSetTopPos);
    CLIENT_BIND(GyzEasyRoofSetVector);
    CLIENT_BIND(GyzEasyRoofSetSideNum);
    CLIENT_BIND(GyzMakeEasyRoof);
    CLIENT_BIND(GyzExitEasyRoof);
    /* The corners in order around the rectangle: (0,0), (2000,0), (2000,1000) and (0,1000), all at
       height 0. */
    static const double xs[4] = {0.0, 2000.0, 2000.0, 0.0};
    static const double ys[4] = {0.0, 0.0, 1000.0, 1000.0};
    static const double zs[4] = {0.0, 0.0, 0.0, 0.0};
    int32_t roof, roof2;
    GyzDocument* doc;
    GyzDocument* back;
    char path[1024];
    int32_t first, second;
    if (client_failures != 0) return;
    snprintf(path, sizeof path, "%s/builders.gyz", work);
    /* Clears the result of an earlier run, so the file read back at the end is the one written
       here. */
    remove(path);
    /* The dimension builder lives in the engine and belongs to no document, so it is reset before
       its settings are made. */
    CLIENT_CHECK(pGyzInitDim() == 0);
    /* The answer is the type in force after the call. Type 7 is refused on the next line, so the 2
       set here is answered again. */
    CLIENT_CHECK(pGyzSetDimType(2) == 2);
    CLIENT_CHECK(pGyzSetDimType(7) == 2);
    CLIENT_CHECK(pGyzSetDimType(1) == 1);
    CLIENT_CHECK(pGyzSetDimFlag(0, 0) == 0);
    CLIENT_CHECK(pGyzSetDimFlag2(0, 0, 0, 0, 0, 0, 0, 0) == 0);
    CLIENT_CHECK(pGyzSetDimArrow(3, 1, 3, 1, 120.0) == 0);
    /* Differences of 3000 and 4000 put the two points exactly 5000 apart. */
    CLIENT_CHECK(pGyzSetDimOrg(0.0, 0.0, 3000.0, 4000.0) == 0);
    CLIENT_CHECK(pGyzSetDimExtOrg(0.0, -500.0, 3000.0, 3500.0) == 0);
    CLIENT_CHECK(pGyzSetDimCenter(0.0, 0.0) == 0);
    CLIENT_CHECK(pGyzSetDimOffset(50.0, 50.0) == 0);
    CLIENT_CHECK(pGyzSetDimExtOffset(10.0, 10.0, 100.0, 100.0) == 0);
    CLIENT_CHECK(pGyzSetDimTextFlag(1, 0, 1, 1) == 0);
    CLIENT_CHECK(pGyzSetDimTextSize(250.0, 125.0, 0.0, 0.0, 0.0, 51, 0, NULL) == 0);
    CLIENT_CHECK(pGyzSetDimText(NULL, 0.0, 0.0, 0.0, 1) == 0);
    CLIENT_CHECK(pGyzSetDimValue(-1.0) == 0);
    /* The document enters only at this call. The failure leaves the builder's settings in place,
       and the same settings make a dimension below. */
    CLIENT_CHECK(pGyzSetDim(NULL) == -1);
    doc = pGyzNew();
    CLIENT_CHECK(doc != NULL);
    if (doc == NULL) return;
    first = pGyzSetDim(doc);
    CLIENT_CHECK(first >= 0);
    /* The builder is kept: a second dimension of new points. */
    CLIENT_CHECK(pGyzSetDimOrg(0.0, 0.0, 600.0, 800.0) == 0);
    second = pGyzSetDim(doc);
    CLIENT_CHECK(second > first);

    /* A hip roof on the 2000 x 1000 rectangle, built twice. */
    CLIENT_CHECK(pGyzMakeEasyRoof(0) == -1); /* no roof object */
    CLIENT_CHECK(pGyzEasyRoofSetKoubai(4.0) == 0);
    CLIENT_CHECK(pGyzInitEasyRoof(NULL) == 0);
    /* From here on the setters and GyzMakeEasyRoof work on this document without naming it again. */
    CLIENT_CHECK(pGyzInitEasyRoof(doc) == 1);
    CLIENT_CHECK(pGyzEasyRoofSetRoofPoint(4, xs, ys, zs) == 1);
    CLIENT_CHECK(pGyzEasyRoofSetRoofMode(1) == 1);
    CLIENT_CHECK(pGyzEasyRoofSetKoubai(4.0) == 1);
    CLIENT_CHECK(pGyzEasyRoofSetHeight(0.0) == 1);
    CLIENT_CHECK(pGyzEasyRoofSetThec(0.0) == 1);
    CLIENT_CHECK(pGyzEasyRoofSetNoki(0.0) == 1);
    CLIENT_CHECK(pGyzEasyRoofSetKeraba(0.0) == 1);
    CLIENT_CHECK(pGyzEasyRoofSetRadius(200.0) == 1 && pGyzEasyRoofSetIrimoya(200.0) == 1);
    CLIENT_CHECK(pGyzEasyRoofSetTumamen(1) == 1);
    /* The two ends must match a side of the outline: (0,1000) to (2000,1000) is the far side,
       while (5,5) to (6,6) on the next line is no side and answers 0. */
    CLIENT_CHECK(pGyzEasyRoofSetTumamenPos(0.0, 1000.0, 2000.0, 1000.0) == 1);
    CLIENT_CHECK(pGyzEasyRoofSetTumamenPos(5.0, 5.0, 6.0, 6.0) == 0);
    /* The middle of the 2000 x 1000 rectangle. */
    CLIENT_CHECK(pGyzEasyRoofSetTopPos(1000.0, 500.0, 0.0) == 1);
    CLIENT_CHECK(pGyzEasyRoofSetVector(1) == 1);
    CLIENT_CHECK(pGyzEasyRoofSetSideNum(1) == 1);
    roof = pGyzMakeEasyRoof(0);
    CLIENT_CHECK(roof > second);
    /* Making a roof does not use up the object, so the same settings can be built a second time. */
    roof2 = pGyzMakeEasyRoof(0);
    CLIENT_CHECK(roof2 > roof);
    if (roof > second && roof2 > roof) {
        /* Both addresses are taken after both roofs exist, so no pointer is held across a call
           that appends cells. */
        const unsigned char* a = pGyzGetDataPtr(doc, roof);
        const unsigned char* b = pGyzGetDataPtr(doc, roof2);
        /* The package: type 48, 1 + 2 x 4 + 2 x 5 cells, the same twice. */
        CLIENT_CHECK(a != NULL && a[0] == 48 && a[8] == 19 && a[9] == 0);
        /* Indexes advance by cells, so the second roof starts 19 after the first. The comparison
           covers 19 x 64 = 1216 bytes. */
        CLIENT_CHECK(b != NULL && roof2 - roof == 19 && memcmp(a, b, 19u * 64u) == 0);
    }
    /* The setter accepts mode 8 and the refusal comes later, when the roof is made. */
    CLIENT_CHECK(pGyzEasyRoofSetRoofMode(8) == 1);
    CLIENT_CHECK(pGyzMakeEasyRoof(0) == -1);
    CLIENT_CHECK(pGyzExitEasyRoof() == 1);
    /* The object is already gone, so a second exit answers 0. */
    CLIENT_CHECK(pGyzExitEasyRoof() == 0);
    /* A roof object goes with the document it was made for. */
    {
        GyzDocument* other = pGyzNew();
        CLIENT_CHECK(other != NULL && pGyzInitEasyRoof(other) == 1);
        CLIENT_CHECK(pGyzDelete(other) == 1);
        /* Both answers show that deleting the document removed the roof object, with no call to
           GyzExitEasyRoof. */
        CLIENT_CHECK(pGyzMakeEasyRoof(0) == -1 && pGyzExitEasyRoof() == 0);
    }
    CLIENT_CHECK(pGyzWrite(doc, path) == 1);
    /* The paper as a picture file; no black-and-white JPEG. */
    {
        char image[1024];
        snprintf(image, sizeof image, "%s/paper.png", work);
        CLIENT_CHECK(pGyzWriteImage(doc, image, 2, 20, 0) == 1);
        snprintf(image, sizeof image, "%s/paper.jpeg", work);
        /* The same call succeeds above for a PNG with 2 as its third argument, so the refusal
           comes from the pairing of 1 with a JPEG name. */
        CLIENT_CHECK(pGyzWriteImage(doc, image, 1, 20, 0) == 0);
        CLIENT_CHECK(pGyzWriteImage(NULL, image, 2, 20, 0) == 0);
    }
    back = pGyzNew();
    CLIENT_CHECK(back != NULL && pGyzRead(back, path) == 1);
    if (back != NULL) {
        /* Id 71 counts used cells and id 18 counts records. Both are compared, because a record
           can take several cells. */
        const double used = pGyzGetValue(doc, 71, 0);
        CLIENT_CHECK(used > 0.0 && pGyzGetValue(back, 71, 0) == used);
        CLIENT_CHECK(pGyzGetValue(back, 18, 0) == pGyzGetValue(doc, 18, 0));
        /* The bytes are compared only when the counts agree; otherwise memcmp could run past the
           end of the shorter array. */
        if (used > 0.0 && pGyzGetValue(back, 71, 0) == used) {
            const void* a = pGyzGetDataPtr(doc, 0);
            const void* b = pGyzGetDataPtr(back, 0);
            CLIENT_CHECK(a != NULL && b != NULL && memcmp(a, b, (size_t)used * 64u) == 0);
        }
        CLIENT_CHECK(pGyzDelete(back) == 1);
    }
    CLIENT_CHECK(pGyzDelete(doc) == 1);
    /* Resets the engine's builder again, so these dimension settings do not reach later callers. */
    CLIENT_CHECK(pGyzInitDim() == 0);
}

/* Records built and edited through the interface (defined at the end). */
static void client_records(const char* work);
static void client_material_library(const char* work);
static void client_views(const char* drawing, const char* work);

/* Runs the conversion, error number, password and value checks itself, then calls each group. It
   answers 2 for a wrong command line and 1 for a library that does not load, a name that does not
   resolve, or a failed check. */
int main(int argc, char** argv)
{
    char gyz[1024], gyw[1024], gyz2[1024], missing[1024], gyw2[1024];
    /* 7 is neither of the answers 0 and 1 expected from the protection probe, so an output left
       unwritten is noticed. */
    int32_t a = 7, b = 7, c = 7;
    if (argc != 5) {
        fprintf(stderr, "usage: qv_gyzcad_client LIBRARY DRAWING.gyw WORKFOLDER LAYOUTS.gyz\n");
        return 2;
    }
    /* RTLD_NOW resolves the library's own undefined functions at once, so an unmet dependency
       fails here and not in the middle of a check. */
    client_library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (client_library == NULL) {
        fprintf(stderr, "gyzcad_client: %s\n", dlerror());
        return 1;
    }
    /* The result is not looked at because the folder may exist from an earlier run. */
    mkdir(argv[3], 0700);
    snprintf(gyz, sizeof gyz, "%s/client.gyz", argv[3]);
    snprintf(gyz2, sizeof gyz2, "%s/client2.gyz", argv[3]);
    snprintf(gyw, sizeof gyw, "%s/client.gyw", argv[3]);
    snprintf(gyw2, sizeof gyw2, "%s/client2.gyw", argv[3]);
    snprintf(missing, sizeof missing, "%s/missing.gyz", argv[3]);
    /* Old results are removed so that the size and comparison checks below speak of files made by
       this run. */
    remove(gyz);
    remove(gyz2);
    remove(gyw);
    remove(gyw2);

    {
        CLIENT_BIND(GyzSetInitPath);
        CLIENT_BIND(GyzLoadProfile);
        CLIENT_BIND(GyzNew);
        CLIENT_BIND(GyzRead);
        CLIENT_BIND(GyzReadSecure);
        CLIENT_BIND(GyzWrite);
        CLIENT_BIND(GyzWriteSecure);
        CLIENT_BIND(GyzCreateNewStorage);
        CLIENT_BIND(GyzIsSecureFile);
        CLIENT_BIND(GyzDelete);
        CLIENT_BIND(Convert);
        CLIENT_BIND(Gyz2Gyw);
        CLIENT_BIND(GyzGetErrorNo);
        CLIENT_BIND(GyzGetValue);
        CLIENT_BIND(GyzSetValue);
        GyzDocument* doc;
        /* The binds just above may have left null pointers, and nothing after this point tests
           them again. */
        if (client_failures != 0) return 1;

        /* The settings file: 0 whatever the path; the load answers 1. */
        CLIENT_CHECK(pGyzSetInitPath("Z:\\nowhere\\GYZCAD.INI") == 0);
        CLIENT_CHECK(pGyzSetInitPath(NULL) == 0);
        CLIENT_CHECK(pGyzLoadProfile() == 1);

        /* File to file, both ways; Convert leaves the last error alone. */
        CLIENT_CHECK(pConvert(argv[2], gyz) == 0);
        CLIENT_CHECK(client_file_size(gyz) > 0);
        /* This file becomes the reference: the later roads to a .gyw are compared with it byte for
           byte. */
        CLIENT_CHECK(pConvert(gyz, gyw) == 0);
        CLIENT_CHECK(pGyzGetErrorNo() == 0);
        CLIENT_CHECK(pConvert(missing, gyw2) != 0);
        /* A failed conversion must not leave an output file behind. */
        CLIENT_CHECK(client_file_size(gyw2) < 0);
        CLIENT_CHECK(pGyzGetErrorNo() == 0);
        /* A second export for the same conversion, which has to produce identical bytes. */
        CLIENT_CHECK(pGyz2Gyw(gyz, gyw2) == 1);
        CLIENT_CHECK(client_same_file(gyw, gyw2));
        CLIENT_CHECK(pGyz2Gyw(missing, gyw2) == 0);

        /* The document road and the last error. */
        CLIENT_CHECK(pGyzRead(NULL, gyz) == 0);
        /* Without a document the read answers 0 but records no error. */
        CLIENT_CHECK(pGyzGetErrorNo() == 0);
        doc = pGyzNew();
        CLIENT_CHECK(doc != NULL);
        CLIENT_CHECK(pGyzRead(doc, missing) == 0);
        /* A failed read carries the bit 0x10000. The refused save of a protected document further
           down reports 0x20017 instead. */
        CLIENT_CHECK(pGyzGetErrorNo() != 0 && (pGyzGetErrorNo() & 0x10000) != 0);
        CLIENT_CHECK(pGyzIsSecureFile(gyz, &a, &b, &c) == 1); /* another export: error kept */
        CLIENT_CHECK(pGyzGetErrorNo() != 0);
        CLIENT_CHECK(pGyzRead(doc, gyz) == 1);
        /* A successful read clears the error left by the failed one. */
        CLIENT_CHECK(pGyzGetErrorNo() == 0);
        CLIENT_CHECK(pGyzWrite(doc, gyz2) == 1);
        CLIENT_CHECK(pGyzWrite(doc, NULL) == 0);
        CLIENT_CHECK(pGyzGetErrorNo() != 0);
        CLIENT_CHECK(pGyzCreateNewStorage(doc) == 1);
        CLIENT_CHECK(pGyzDelete(doc) == 1);
        CLIENT_CHECK(pGyzDelete(NULL) == 0);
        /* The drawing went through a document read and write on its way here, so equal bytes show
           that this road loses nothing the .gyw holds. */
        CLIENT_CHECK(pConvert(gyz2, gyw2) == 0);
        CLIENT_CHECK(client_same_file(gyw, gyw2));

        /* The protection probe on plain names and null outputs. */
        a = b = c = 7;
        CLIENT_CHECK(pGyzIsSecureFile(gyw, &a, &b, &c) == 1);
        CLIENT_CHECK(a == 0 && b == 0 && c == 0);
        /* All three outputs are required, so one null pointer refuses the probe. */
        CLIENT_CHECK(pGyzIsSecureFile(gyw, NULL, &b, &c) == 0);
        CLIENT_CHECK(pGyzIsSecureFile(NULL, &a, &b, &c) == 0);

        /* A protected save and its reading, with and without the password. */
        doc = pGyzNew();
        CLIENT_CHECK(doc != NULL);
        /* The buffer is reused: from here gyz2 names the protected file and no longer the plain
           copy. */
        snprintf(gyz2, sizeof gyz2, "%s/client.gys", argv[3]);
        remove(gyz2);
        CLIENT_CHECK(pGyzRead(doc, gyz) == 1);
        CLIENT_CHECK(pGyzWriteSecure(doc, gyz2, 1, 0, "open", "edit") == 1);
        CLIENT_CHECK(pGyzDelete(doc) == 1);
        a = b = c = 7;
        CLIENT_CHECK(pGyzIsSecureFile(gyz2, &a, &b, &c) == 1);
        CLIENT_CHECK(a == 1 && b == 1 && c == 1);
        doc = pGyzNew();
        /* The plain read has no way to pass a password, so it refuses the file and leaves 0x10017
           as the error. */
        CLIENT_CHECK(pGyzRead(doc, gyz2) == 0);
        CLIENT_CHECK(pGyzGetErrorNo() == 0x10017);
        /* With both passwords the document is not protected: it can be written, and the result
           equals the reference file. */
        CLIENT_CHECK(pGyzReadSecure(doc, gyz2, 0, "open", "edit") == 1);
        CLIENT_CHECK(pGyzGetErrorNo() == 0);
        CLIENT_CHECK(pGyzWrite(doc, gyw2) == 1);
        CLIENT_CHECK(client_same_file(gyw, gyw2));
        CLIENT_CHECK(pGyzDelete(doc) == 1);
        doc = pGyzNew();
        /* The open password alone gives a protected document, so the write below is refused and
           the last error becomes 0x20017. */
        CLIENT_CHECK(pGyzReadSecure(doc, gyz2, 0, "open", NULL) == 1);
        CLIENT_CHECK(pGyzWrite(doc, gyw2) == 0);
        CLIENT_CHECK(pGyzGetErrorNo() == 0x20017);
        /* A protected document answers its values and refuses changes. */
        CLIENT_CHECK(pGyzGetValue(doc, 1, 0) > 0.0);
        CLIENT_CHECK(pGyzSetValue(doc, 1, 0, 0.5) == 0);
        /* On an unprotected document id 18 has no setter and answers 1, as checked further down.
           The 0 here shows that protection is tested first. */
        CLIENT_CHECK(pGyzSetValue(doc, 18, 0, 1.0) == 0);
        CLIENT_CHECK(pGyzDelete(doc) == 1);

        /* Values by number on a new document. */
        doc = pGyzNew();
        CLIENT_CHECK(doc != NULL);
        {
            struct ValueCase {
                int32_t id, index;
                double set, expect; /* expect: what the getter answers after the set */
                int32_t answer;     /* what the setter answers */
            };
            /* The rows share one document and run in order, so some depend on earlier ones: the
               second reads the bit that the first set by hiding layer 1. An answer of -1 marks a
               row that only reads. */
            static const struct ValueCase cases[] = {
                {10, 1, 0.0, 0.0, 1},                  /* hidden layer */
                {141, 1, -1.0, 1.0, -1},               /* (read only here) bit 0 now set */
                {10, 1, 2.0, 1.0, 1},                  /* shown again */
                {11, 2, 1.0, 1.0, 1},                  /* locked */
                {14, 5, 0.35, 0.35, 1},                /* pen width in hundredths */
                {17, 3, 0.29, 0.29, 1},                /* no 0.28 from 28.999... */
                {12, 7, 4294967295.0, 4294967295.0, 1}, /* unsigned 32 */
                {16, 2003, 1.5, 1.5, 1},               /* segment 3 of line type 2 */
                {142, 256, 6.0, 6.0, 1},               /* last layer's colour */
                {143, 4, 2.9, 2.0, 1},                 /* truncated toward zero */
                {1, 0, 0.02, 0.02, 1},                 /* plot scale */
                {142, 257, 3.0, 0.0, 0},               /* a layer beyond the table */
                {16, 32000, 1.0, 0.0, 0},              /* a line type beyond 31 */
                {14, -1, 1.0, 0.0, 0},
                {999, 0, 5.0, 0.0, 1},                 /* an unknown id: nothing set, 1 */
                {30, 0, 1.0, 1.0, 1},                  /* print colour mode */
                {96, 0, -1.0, 256.0, -1},              /* (read only here) 256 in a new document */
                {92, 0, 1.9, 1.0, 1},                  /* do not print white */
                {2, 0, 2.5, 2.5, 1},                   /* a document scalar */
                {39, 0, 1234.5, 1234.5, 1},            /* window width of the view */
                {23, 0, -1.0, 1000.0, -1},             /* (read only here) grid spacing of a new document */
                {79, 0, 12.7, 12.0, 1},                /* a print margin takes whole numbers */
                {73, 0, -1.0, 1.0, -1},                /* (read only here) 1 in a new document */
                {32, 0, 0.005, 0.005, 1},              /* print scale */
                {58, 0, -1.0, 5000.0, -1},             /* (read only here) eye height of a new view */
                {60, 0, 250.0, 250.0, 1},              /* target y */
            };
            size_t i;
            for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
                const struct ValueCase* c = &cases[i];
                double got;
                /* Rows with a negative answer skip the set, so their set column is not used. */
                if (c->answer >= 0 && pGyzSetValue(doc, c->id, c->index, c->set) != c->answer) {
                    fprintf(stderr, "value case %u: set answered otherwise\n", (unsigned)i);
                    ++client_failures;
                }
                got = pGyzGetValue(doc, c->id, c->index);
                /* The tolerance of 1e-9 allows for rounding but not for a lost hundredth: 0.28 in
                   place of 0.29 is 0.01 away. */
                if (got < c->expect - 1e-9 || got > c->expect + 1e-9) {
                    fprintf(stderr, "value case %u: id %d read %.17g, not %.17g\n", (unsigned)i, c->id, got,
                            c->expect);
                    ++client_failures;
                }
            }
        }
        {
            const double records = pGyzGetValue(doc, 18, 0);
            /* Asks for five more than there are, so a value stored by mistake would show in the
               next read. */
            CLIENT_CHECK(pGyzSetValue(doc, 18, 0, records + 5.0) == 1); /* no setter: 1, unchanged */
            CLIENT_CHECK(pGyzGetValue(doc, 18, 0) == records);
        }
        CLIENT_CHECK(pGyzGetValue(NULL, 1, 0) == 0.0);
        CLIENT_CHECK(pGyzSetValue(NULL, 1, 0, 1.0) == 0);
        /* The values travel with the saved drawing. */
        CLIENT_CHECK(pGyzWrite(doc, gyz) == 1);
        CLIENT_CHECK(pGyzDelete(doc) == 1);
        doc = pGyzNew();
        CLIENT_CHECK(pGyzRead(doc, gyz) == 1);
        CLIENT_CHECK(pGyzGetValue(doc, 142, 256) == 6.0);
        CLIENT_CHECK(pGyzGetValue(doc, 14, 5) == 0.35);
        /* Layer 1 was hidden and then shown again, and layer 2 was locked, so both read 1. */
        CLIENT_CHECK(pGyzGetValue(doc, 10, 1) == 1.0 && pGyzGetValue(doc, 11, 2) == 1.0);
        /* The archive's version word (one the engine writes), read only. */
        {
            const double version = pGyzGetValue(doc, 145, 0);
            CLIENT_CHECK(version == 3.0 || version == 4.0 || version == 5.0 || version == 8.0 || version == 9.0);
            /* Like id 18, the version has no setter: the set answers 1 and changes nothing. */
            CLIENT_CHECK(pGyzSetValue(doc, 145, 0, 1.0) == 1 && pGyzGetValue(doc, 145, 0) == version);
        }
        CLIENT_CHECK(pGyzDelete(doc) == 1);
    }
    /* This group comes first because it expects the engine's default settings. */
    client_environ_and_strings(argv[3]);
    client_tables();
    client_layouts(argv[4]);
    client_memory();
    client_references(argv[2]);
    client_builders(argv[3]);
    client_records(argv[3]);
    client_material_library(argv[3]);
    client_views(argv[2], argv[3]);
    /* Closed after the last group, since the function pointers bound from the library are not
       valid afterwards. */
    dlclose(client_library);
    if (client_failures != 0) fprintf(stderr, "gyzcad_client: %d checks failed\n", client_failures);
    return client_failures == 0 ? 0 : 1;
}

/* ---- Records: making, editing, hatching and reading them back ---- */

/* A line cell as a caller builds one: type 2, one cell, the two ends. */
static void client_line_cell(unsigned char* cell, double x1, double y1, double x2, double y2)
{
    /* The 32 bytes of this array go in at byte 16, which puts x1 at 16, y1 at 24, x2 at 32 and y2
       at 40. The checks in client_records read those offsets. */
    const double v[4] = {x1, y1, x2, y2};
    /* Clears the whole cell first, so the bytes not set below are zero and not whatever the
       caller's array held. */
    memset(cell, 0, 64);
    cell[0] = 2;
    cell[4] = 1;
    cell[5] = 1;
    cell[6] = 1;
    /* The record's length in cells. client_records raises this byte to get a record refused. */
    cell[8] = 1;
    memcpy(cell + 16, v, sizeof v);
}

/* Reads a double at a byte offset of the given cell, 64 bytes to a cell. The copy avoids assuming
   that the address is aligned for a double. cells must not be null. */
static double client_cell_double(const void* cells, int index, int offset)
{
    double v;
    memcpy(&v, (const unsigned char*)cells + 64 * index + offset, sizeof v);
    return v;
}

static void client_records(const char* work)
{
    CLIENT_BIND(GyzNew);
    CLIENT_BIND(GyzDelete);
    CLIENT_BIND(GyzWrite);
    CLIENT_BIND(GyzRead);
    CLIENT_BIND(GyzGetValue);
    CLIENT_BIND(GyzGetDataPtr);
    CLIENT_BIND(GyzGlobalLock);
    CLIENT_BIND(GyzGlobalUnlock);
    CLIENT_BIND(GyzGlobalFree);
    CLIENT_BIND(GyzSetLine);
    CLIENT_BIND(GyzSetCircle);
    CLIENT_BIND(GyzSetText);
    CLIENT_BIND(GyzSetExtPoly2);
    CLIENT_BIND(GyzSetActiveAttribute);
    CLIENT_BIND(GyzGetActiveAttribute);
    CLIENT_BIND(GyzStoreData);
    CLIENT_BIND(GyzRegisterHatchPatternDef);
    CLIENT_BIND(GyzSetHatchPattern);
    CLIENT_BIND(GyzMoveData2D);
    CLIENT_BIND(GyzRotateData2D);
    CLIENT_BIND(GyzSetAttribute);
    CLIENT_BIND(GyzCountSelectedData);
    CLIENT_BIND(GyzGetXMLPropertySelected);
    CLIENT_BIND(GyzGetXMLPropertyPrimitive);
    CLIENT_BIND(GyzGetPropertyStringAll);
    CLIENT_BIND(GyzDeleteData);
    CLIENT_BIND(GyzPackData);
    GyzDocument* doc;
    char path[1024];
    int32_t first, layer = 0, color = 0;
    int i;
    if (client_failures != 0) return;
    snprintf(path, sizeof path, "%s/records.gyz", work);
    /* An earlier drawing of this name is removed so that the read at the end cannot find it. */
    remove(path);

    doc = pGyzNew();
    CLIENT_CHECK(doc != NULL);
    if (doc == NULL) return;
    /* Set before the first record is made, and read back below through the layer and colour
       outputs. */
    CLIENT_CHECK(pGyzSetActiveAttribute(doc, 3, 5, 1, 1, 1) == 1);
    /* Outputs that are not wanted may be null here, unlike in GyzGetPaper. */
    CLIENT_CHECK(pGyzGetActiveAttribute(doc, &layer, &color, NULL, NULL, NULL) == 1);
    CLIENT_CHECK(layer == 3 && color == 5);
    first = pGyzSetLine(doc, 0, 0, 10, 0);
    CLIENT_CHECK(first >= 0);
    /* A line takes one cell, so the index grows by exactly one each time. Line i lies at y = 10 *
       i. */
    for (i = 1; i < 1000; ++i) CLIENT_CHECK(pGyzSetLine(doc, 0, i * 10.0, 10, i * 10.0) == first + i);
    /* A circle takes two cells: the next one answers first + 1002 and the text after it first +
       1004. */
    CLIENT_CHECK(pGyzSetCircle(doc, 500, 500, 100) == first + 1000);
    CLIENT_CHECK(pGyzSetCircle(doc, 800, 500, 50) == first + 1002);
    CLIENT_CHECK(pGyzSetText(doc, "Client plan", 0, -500, 250, 250, 0, 0, 1, NULL) == first + 1004);
    {
        /* A square with a square hole, hatched by a pattern of one line. */
        const int32_t counts[2] = {4, 4};
        /* Points 0 to 3 are the outer square from 2000 to 3000 and points 4 to 7 the hole from
           2200 to 2400, which runs the opposite way round. */
        const double xs[8] = {2000, 3000, 3000, 2000, 2200, 2200, 2400, 2400};
        const double ys[8] = {0, 0, 1000, 1000, 200, 400, 400, 200};
        unsigned char stripe[64];
        int32_t out[3] = {0, 0, 0};
        const int32_t poly = pGyzSetExtPoly2(doc, 2, counts, xs, ys, 0, 0, 0);
        CLIENT_CHECK(poly >= 0);
        client_line_cell(stripe, 0, 0, 50, 0);
        /* The pattern is registered under a name first, because GyzSetHatchPattern refers to it by
           that name. */
        CLIENT_CHECK(pGyzRegisterHatchPatternDef(doc, 1, stripe, "stripe", 0, 0) >= 0);
        CLIENT_CHECK(pGyzSetHatchPattern(doc, poly, "stripe", 0, 0, 0, 100, 100, 1, 1, 0, out) > poly);
        /* Three indexes come back, in rising order and all after the outline, so the hatch made
           new records. */
        CLIENT_CHECK(out[0] > poly && out[1] > out[0] && out[2] > out[1]);
    }
    {
        /* A caller-built record, and one whose count runs past the cells. */
        unsigned char cells[2 * 64];
        client_line_cell(cells, 0, -1000, 500, -1000);
        CLIENT_CHECK(pGyzStoreData(doc, 1, cells) > first);
        /* The record now claims two cells while the call still passes one, so it is refused with
           -1. */
        cells[8] = 2;
        CLIENT_CHECK(pGyzStoreData(doc, 1, cells) == -1);
    }
    /* The first hundred lines moved up by 5 and turned about the origin. */
    CLIENT_CHECK(pGyzMoveData2D(doc, first, 100, 0, 5) == 1);
    CLIENT_CHECK(client_cell_double(pGyzGetDataPtr(doc, first), 0, 24) == 5.0);
    CLIENT_CHECK(client_cell_double(pGyzGetDataPtr(doc, first + 100), 0, 24) == 1000.0);
    CLIENT_CHECK(pGyzRotateData2D(doc, first + 1, 1, 0, 0, 90) == 1);
    {
        const double x = client_cell_double(pGyzGetDataPtr(doc, first + 1), 0, 16);
        const double y = client_cell_double(pGyzGetDataPtr(doc, first + 1), 0, 24);
        /* A small range, since a turn given in degrees need not land exactly on -15 and 0. */
        CLIENT_CHECK(x > -15.0001 && x < -14.9999 && y > -1e-9 && y < 1e-9);
    }
    /* The text selected, and its property text. */
    CLIENT_CHECK(pGyzSetAttribute(doc, first + 1004, -1, 1, -1, -1, -1, -1, -1, -1, -1, 0) == 1);
    CLIENT_CHECK(pGyzCountSelectedData(doc) == 1);
    {
        /* The text comes in an engine block: lock it to read, unlock it, then free it. The caller
           owns the block. */
        GyzHandle xml = pGyzGetXMLPropertySelected(doc);
        /* Without a block the text stays null, and the checks below then fail without reading it. */
        const char* text = xml ? (const char*)pGyzGlobalLock(xml) : NULL;
        static const char head[] = "<?xml version=\"1.0\"?>\r\n<GyzProperty>\r\n\t<text>\r\n";
        /* sizeof head counts the NUL, so one less compares just the beginning and lets the text go
           on. */
        CLIENT_CHECK(text != NULL && strncmp(text, head, sizeof head - 1) == 0);
        CLIENT_CHECK(text != NULL && strstr(text, "\t\t<text>Client plan</text>\r\n") != NULL);
        if (xml) pGyzGlobalUnlock(xml);
        CLIENT_CHECK(pGyzGlobalFree(xml) == NULL);
        /* The circle is named by its index, so it does not have to be selected. */
        xml = pGyzGetXMLPropertyPrimitive(doc, first + 1000);
        text = xml ? (const char*)pGyzGlobalLock(xml) : NULL;
        CLIENT_CHECK(text != NULL && strstr(text, "\t\t<radius>100</radius>\r\n") != NULL);
        if (xml) pGyzGlobalUnlock(xml);
        pGyzGlobalFree(xml);
        xml = pGyzGetPropertyStringAll(doc);
        text = xml ? (const char*)pGyzGlobalLock(xml) : NULL;
        CLIENT_CHECK(text != NULL && strcmp(text, "nCount=0\r\n") == 0);
        if (xml) pGyzGlobalUnlock(xml);
        pGyzGlobalFree(xml);
    }
    /* Takes the selection off again before the drawing is saved. */
    CLIENT_CHECK(pGyzSetAttribute(doc, first + 1004, -1, 0, -1, -1, -1, -1, -1, -1, -1, 0) == 1);
    CLIENT_CHECK(pGyzWrite(doc, path) == 1);
    CLIENT_CHECK(pGyzDelete(doc) == 1);

    /* The saved drawing reads back with every record. */
    doc = pGyzNew();
    CLIENT_CHECK(pGyzRead(doc, path) == 1);
    /* Id 18 counts records. The thousand lines alone reach this number, whatever the other records
       add. */
    CLIENT_CHECK(pGyzGetValue(doc, 18, 0) >= 1000.0);
    /* The answer is the number deleted. With 0 and 0 it exceeds 1000, so a count of 0 does not
       mean nothing. */
    CLIENT_CHECK(pGyzDeleteData(doc, 0, 0) > 1000);
    /* Packing comes after the delete, which gives it deleted records to work on. */
    CLIENT_CHECK(pGyzPackData(doc) == 1);
    CLIENT_CHECK(pGyzDelete(doc) == 1);
}

/* ---- The material library beside a drawing ---- */

/* The stored form of a POSIX path: drive "Z:" and backslashes. */
static void client_stored_path(char* out, size_t size, const char* posix)
{
    size_t i;
    /* Expects an absolute path: "/work/tex/brick.bmp" becomes "Z:\work\tex\brick.bmp" once the
       loop has turned the slashes. */
    snprintf(out, size, "Z:%s", posix);
    for (i = 0; out[i] != '\0'; ++i)
        if (out[i] == '/') out[i] = '\\';
}

/* Names of lights and materials, the base material's values and a
 * material's picture travel in the ".mml" file beside a Gyz drawing; the
 * picture's path is kept relative, so the drawing's folder can move. */
static void client_material_library(const char* work)
{
    char folder[1024], moved[1024], gyz[1100], mml[1100], picture[1100], stored[1200], expected[1200];
    char buffer[64];
    unsigned char* materials;
    double value = 0.0;
    FILE* f;
    GyzDocument* doc;
    CLIENT_BIND(GyzNew);
    CLIENT_BIND(GyzRead);
    CLIENT_BIND(GyzWrite);
    CLIENT_BIND(GyzDelete);
    CLIENT_BIND(GyzSetString);
    CLIENT_BIND(GyzGetString);
    CLIENT_BIND(GyzGetMaterial);
    if (client_failures != 0) return;
    snprintf(folder, sizeof folder, "%s/library", work);
    snprintf(moved, sizeof moved, "%s/library_moved", work);
    snprintf(mml, sizeof mml, "%s/plan.mml", folder);
    /* Holds the folder of the picture first, for mkdir, and is rewritten with the picture's own
       path a few lines below. */
    snprintf(picture, sizeof picture, "%s/tex", folder);
    /* Removed first, so the size check after the write shows that this save made the library file. */
    remove(mml);
    mkdir(folder, 0700);
    mkdir(picture, 0700);
    snprintf(picture, sizeof picture, "%s/tex/brick.bmp", folder);
    f = fopen(picture, "wb");
    if (f != NULL) {
        /* Two bytes are enough, because the checks follow the picture's path and not its content. */
        fputs("BM", f);
        fclose(f);
    }

    doc = pGyzNew();
    CLIENT_CHECK(pGyzSetString(doc, 106, 3, "sun") == 1);
    CLIENT_CHECK(pGyzSetString(doc, 105, 12, "brick") == 1);
    /* The address leads into the document itself, so the edits below change its materials in
       place, without a setter. */
    materials = (unsigned char*)pGyzGetMaterial(doc);
    CLIENT_CHECK(materials != NULL);
    if (materials == NULL) return;
    value = 0.75; /* the base material's value at byte 56 */
    memcpy(materials + 56, &value, sizeof value);
    client_stored_path(stored, sizeof stored, picture);
    /* Material 12 starts at 12 * 1360 = 16320 and the path goes 448 bytes further in. The + 1
       copies the NUL too. */
    memcpy(materials + 12 * 1360 + 448, stored, strlen(stored) + 1); /* slot 2 of material 12 */
    snprintf(gyz, sizeof gyz, "%s/plan.gyz", folder);
    CLIENT_CHECK(pGyzWrite(doc, gyz) == 1);
    /* The drawing was written to plan.gyz, and the library file has to appear beside it under the
       same name. */
    CLIENT_CHECK(client_file_size(mml) > 0);
    CLIENT_CHECK(pGyzDelete(doc) == 1);

    /* The folder moves with its picture; the drawing finds it again. */
    {
        /* What an earlier run left there goes first. */
        static const char* const left[] = {"/tex/brick.bmp", "/tex", "/plan.gyz", "/plan.mml", ""};
        char name[1100];
        size_t i;
        for (i = 0; i < sizeof left / sizeof left[0]; ++i) {
            snprintf(name, sizeof name, "%s%s", moved, left[i]);
            remove(name);
        }
        /* A folder left at the new place with files in it would make the rename fail. */
        CLIENT_CHECK(rename(folder, moved) == 0);
    }
    /* Read from the new place, with the old folder gone, so the picture's path must be built from
       where the drawing is now. */
    snprintf(gyz, sizeof gyz, "%s/plan.gyz", moved);
    doc = pGyzNew();
    CLIENT_CHECK(pGyzRead(doc, gyz) == 1);
    CLIENT_CHECK(pGyzGetString(doc, 106, 3, buffer) == 3 && strcmp(buffer, "sun") == 0);
    CLIENT_CHECK(pGyzGetString(doc, 105, 12, buffer) == 5 && strcmp(buffer, "brick") == 0);
    /* Fetched again because the earlier address belonged to the deleted document. */
    materials = (unsigned char*)pGyzGetMaterial(doc);
    CLIENT_CHECK(materials != NULL);
    if (materials != NULL) {
        memcpy(&value, materials + 56, sizeof value);
        CLIENT_CHECK(value == 0.75);
        snprintf(picture, sizeof picture, "%s/tex/brick.bmp", moved);
        client_stored_path(expected, sizeof expected, picture);
        /* The path in memory is the full stored form for the new folder, not the one written in
           before the save. */
        CLIENT_CHECK(strcmp((const char*)materials + 12 * 1360 + 448, expected) == 0);
    }
    CLIENT_CHECK(pGyzDelete(doc) == 1);
}

/* ---- Views: showing, selecting, snapping and pictures ---- */

/* A drawing read from the fixture with a line of our own beside it, shown
 * on an image context of the engine, picked, snapped and written as a
 * picture (view.png, checked by the picture test). */
static void client_views(const char* drawing, const char* work)
{
    CLIENT_BIND(GyzNew);
    CLIENT_BIND(GyzRead);
    CLIENT_BIND(GyzDelete);
    CLIENT_BIND(GyzSetEnviron);
    CLIENT_BIND(GyzSetLine);
    CLIENT_BIND(GyzCountSelectedData);
    CLIENT_BIND(GyzCreateImageDC);
    CLIENT_BIND(GyzGetImageDCPixels);
    CLIENT_BIND(GyzDeleteImageDC);
    CLIENT_BIND(GyzSetViewPort);
    CLIENT_BIND(GyzSetWindow);
    CLIENT_BIND(GyzDisplay);
    CLIENT_BIND(GyzGetMinMax);
    CLIENT_BIND(GyzMCXY);
    CLIENT_BIND(GyzSelectWindow);
    CLIENT_BIND(GyzSelectAll);
    CLIENT_BIND(GyzSnap);
    CLIENT_BIND(GyzSearchPrimitive);
    CLIENT_BIND(GyzWriteImage);
    GyzDocument* doc;
    GyzDC* dc;
    uint32_t* pixels;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, bx, by, sx = 0, sy = 0, sz = 0;
    int32_t line, px = 0, py = 0, i, same = 1;
    uint32_t colour;
    char path[1024];
    if (client_failures != 0) return;
    doc = pGyzNew();
    CLIENT_CHECK(doc != NULL && pGyzRead(doc, drawing) == 1);
    if (doc == NULL) return;
    /* The drawing's extent, needed to place the new line clear of everything read from the file. */
    CLIENT_CHECK(pGyzGetMinMax(doc, NULL, 0, &x0, &y0, &x1, &y1) == 1);
    /* 10000 units right of the drawing, so picking, snapping and the pixel checks meet this line
       alone. A drawing without width puts the line at the origin. */
    bx = x1 > x0 ? x1 + 10000 : 0;
    by = x1 > x0 ? y0 : 0;
    line = pGyzSetLine(doc, bx, by, bx + 300, by);
    CLIENT_CHECK(line >= 0);

    dc = pGyzCreateImageDC(400, 300, 96, 0);
    pixels = (uint32_t*)malloc(400 * 300 * sizeof *pixels);
    CLIENT_CHECK(dc != NULL && pixels != NULL);
    /* Frees what was made before leaving; free accepts a null pointer. */
    if (dc == NULL || pixels == NULL) {
        free(pixels);
        pGyzDelete(doc);
        return;
    }
    /* One drawing unit a pixel: the line along row 150. */
    CLIENT_CHECK(pGyzSetViewPort(doc, 0, 0, 400, 300) == 1);
    /* The window is 400 x 300 units on a view of 400 x 300 pixels. The line starts 50 units inside
       the left edge, so it covers columns 50 to 350. */
    CLIENT_CHECK(pGyzSetWindow(doc, bx - 50, by - 150, bx + 350, by + 150) == 1);
    CLIENT_CHECK(pGyzDisplay(doc, dc, 0) == 1);
    CLIENT_CHECK(pGyzGetImageDCPixels(dc, pixels) == 1);
    CLIENT_CHECK(pGyzMCXY(doc, bx + 150, by, &px, &py) == 1);
    /* The middle of the line is expected near column 200 and row 150; the range leaves room for
       rounding and for the edge of the view. */
    CLIENT_CHECK(px >= 190 && px <= 210 && py >= 145 && py <= 155);
    /* py is used as a row number below, so it has to lie inside the picture first. */
    if (py >= 0 && py < 300) {
        /* Column 60 lies ten pixels inside the line's start. The pixels from there to column 339
           must share its colour. */
        colour = pixels[py * 400 + 60];
        for (i = 60; i < 340; ++i)
            if (pixels[py * 400 + i] != colour) same = 0;
        CLIENT_CHECK(same && colour != 0xFFFFFFu);
        /* Row 20 is far from the line and must still have the background colour. */
        CLIENT_CHECK(pixels[20 * 400 + 200] == 0xFFFFFFu);
        CLIENT_CHECK(pixels[py * 400 + 20] == 0xFFFFFFu); /* left of the line's start */
    }
    /* A pointer that is no engine context is refused, drawn into or not. */
    CLIENT_CHECK(pGyzDisplay(doc, (GyzDC*)pixels, 0) == 0);
    CLIENT_CHECK(pGyzGetImageDCPixels((GyzDC*)pixels, pixels) == 0);
    CLIENT_CHECK(pGyzDeleteImageDC((GyzDC*)pixels) == 0);

    /* Selected by a window, snapped at its end, found by the line mask. */
    CLIENT_CHECK(pGyzSelectWindow(doc, bx - 10, by - 10, bx + 310, by + 10, 0) == 1);
    CLIENT_CHECK(pGyzCountSelectedData(doc) == 1);
    /* With these arguments the call clears the selection, as the count on the next line confirms. */
    CLIENT_CHECK(pGyzSelectAll(doc, 0, 1) == 0);
    CLIENT_CHECK(pGyzCountSelectedData(doc) == 0);
    /* Setting 100 is 0 by default. With 1 the snap below finds line ends. */
    CLIENT_CHECK(pGyzSetEnviron(100, 0, 1.0) == 1);
    /* The point is 4 units short of the line's end and 2 above it, near enough to be pulled onto
       the end exactly. */
    CLIENT_CHECK(pGyzSnap(doc, bx + 296, by + 2, &sx, &sy, &sz) == 1);
    CLIENT_CHECK(sx == bx + 300 && sy == by && sz == 0);
    /* A point 100 units from the line finds nothing: the answer is 0 and the outputs carry the
       given point back. */
    CLIENT_CHECK(pGyzSnap(doc, bx + 150, by + 100, &sx, &sy, &sz) == 0);
    CLIENT_CHECK(sx == bx + 150 && sy == by + 100);
    /* Restores the default, since the setting belongs to the engine and not to this document. */
    CLIENT_CHECK(pGyzSetEnviron(100, 0, 0.0) == 1);
    /* Answers the same index that GyzSetLine gave for the line. */
    CLIENT_CHECK(pGyzSearchPrimitive(doc, 0x2, bx + 150, by + 2, 1, 0, 0) == line);
    CLIENT_CHECK(pGyzDeleteImageDC(dc) == 1);
    /* A deleted context is recognised as such: deleting it again and drawing into it both answer
       0. */
    CLIENT_CHECK(pGyzDeleteImageDC(dc) == 0);
    CLIENT_CHECK(pGyzDisplay(doc, dc, 0) == 0);
    free(pixels);
    CLIENT_CHECK(pGyzDelete(doc) == 1);

    /* A picture of a paper with one long line across it, 50 dots an inch. */
    doc = pGyzNew();
    CLIENT_CHECK(doc != NULL);
    if (doc == NULL) return;
    /* 40000 units at the new document's scale of 0.01 make 400 on a paper 594 wide. */
    CLIENT_CHECK(pGyzSetLine(doc, 10000, 20000, 50000, 20000) >= 0);
    snprintf(path, sizeof path, "%s/view.png", work);
    /* Removed first, so the size check below can be met only by a picture written in this run. */
    remove(path);
    CLIENT_CHECK(pGyzWriteImage(doc, path, 2, 50, 0) == 1);
    CLIENT_CHECK(client_file_size(path) > 0);
    snprintf(path, sizeof path, "%s/view.gif", work);
    /* The arguments match the PNG above except for the name, so the .gif ending causes the
       refusal, and no file may be left behind. */
    CLIENT_CHECK(pGyzWriteImage(doc, path, 2, 50, 0) == 0);
    CLIENT_CHECK(client_file_size(path) < 0);
    CLIENT_CHECK(pGyzDelete(doc) == 1);
}
