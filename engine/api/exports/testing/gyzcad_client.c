/*
 * gyzcad_client: a C11 caller of the engine library.  It includes only
 * gyzcad.h, loads the library by the path it is given, resolves every name
 * the header declares and drives the families built so far.
 *
 *   qv_gyzcad_client LIBRARY DRAWING.gyw WORKFOLDER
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

static void* client_library;
static int client_failures;

/* ISO C has no cast from dlsym's object pointer to a function pointer: the
 * address is copied into a pointer of the declared function's type. */
#define CLIENT_BIND(name)                           \
    __typeof__(&name) p##name = NULL;               \
    client_bind(&p##name, sizeof p##name, #name)
#define CLIENT_CHECK(cond)                                                \
    do {                                                                  \
        if (!(cond)) {                                                    \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            ++client_failures;                                            \
        }                                                                 \
    } while (0)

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
    if (size == sizeof address) memcpy(target, &address, size);
}

static long client_file_size(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 ? (long)st.st_size : -1;
}

static int client_same_file(const char* a, const char* b)
{
    FILE* fa = fopen(a, "rb");
    FILE* fb = fopen(b, "rb");
    int same = fa != NULL && fb != NULL;
    while (same) {
        const int ca = fgetc(fa);
        const int cb = fgetc(fb);
        if (ca != cb) same = 0;
        if (ca == EOF || cb == EOF) break;
    }
    if (fa != NULL) fclose(fa);
    if (fb != NULL) fclose(fb);
    return same;
}

int main(int argc, char** argv)
{
    char gyz[1024], gyw[1024], gyz2[1024], missing[1024], gyw2[1024];
    int32_t a = 7, b = 7, c = 7;
    if (argc != 4) {
        fprintf(stderr, "usage: qv_gyzcad_client LIBRARY DRAWING.gyw WORKFOLDER\n");
        return 2;
    }
    client_library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (client_library == NULL) {
        fprintf(stderr, "gyzcad_client: %s\n", dlerror());
        return 1;
    }
    mkdir(argv[3], 0700);
    snprintf(gyz, sizeof gyz, "%s/client.gyz", argv[3]);
    snprintf(gyz2, sizeof gyz2, "%s/client2.gyz", argv[3]);
    snprintf(gyw, sizeof gyw, "%s/client.gyw", argv[3]);
    snprintf(gyw2, sizeof gyw2, "%s/client2.gyw", argv[3]);
    snprintf(missing, sizeof missing, "%s/missing.gyz", argv[3]);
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
        if (client_failures != 0) return 1;

        /* The settings file: 0 whatever the path; the load answers 1. */
        CLIENT_CHECK(pGyzSetInitPath("Z:\\nowhere\\GYZCAD.INI") == 0);
        CLIENT_CHECK(pGyzSetInitPath(NULL) == 0);
        CLIENT_CHECK(pGyzLoadProfile() == 1);

        /* File to file, both ways; Convert leaves the last error alone. */
        CLIENT_CHECK(pConvert(argv[2], gyz) == 0);
        CLIENT_CHECK(client_file_size(gyz) > 0);
        CLIENT_CHECK(pConvert(gyz, gyw) == 0);
        CLIENT_CHECK(pGyzGetErrorNo() == 0);
        CLIENT_CHECK(pConvert(missing, gyw2) != 0);
        CLIENT_CHECK(client_file_size(gyw2) < 0);
        CLIENT_CHECK(pGyzGetErrorNo() == 0);
        CLIENT_CHECK(pGyz2Gyw(gyz, gyw2) == 1);
        CLIENT_CHECK(client_same_file(gyw, gyw2));
        CLIENT_CHECK(pGyz2Gyw(missing, gyw2) == 0);

        /* The document road and the last error. */
        CLIENT_CHECK(pGyzRead(NULL, gyz) == 0);
        CLIENT_CHECK(pGyzGetErrorNo() == 0);
        doc = pGyzNew();
        CLIENT_CHECK(doc != NULL);
        CLIENT_CHECK(pGyzRead(doc, missing) == 0);
        CLIENT_CHECK(pGyzGetErrorNo() != 0 && (pGyzGetErrorNo() & 0x10000) != 0);
        CLIENT_CHECK(pGyzIsSecureFile(gyz, &a, &b, &c) == 1); /* another export: error kept */
        CLIENT_CHECK(pGyzGetErrorNo() != 0);
        CLIENT_CHECK(pGyzRead(doc, gyz) == 1);
        CLIENT_CHECK(pGyzGetErrorNo() == 0);
        CLIENT_CHECK(pGyzWrite(doc, gyz2) == 1);
        CLIENT_CHECK(pGyzWrite(doc, NULL) == 0);
        CLIENT_CHECK(pGyzGetErrorNo() != 0);
        CLIENT_CHECK(pGyzCreateNewStorage(doc) == 1);
        CLIENT_CHECK(pGyzDelete(doc) == 1);
        CLIENT_CHECK(pGyzDelete(NULL) == 0);
        CLIENT_CHECK(pConvert(gyz2, gyw2) == 0);
        CLIENT_CHECK(client_same_file(gyw, gyw2));

        /* The protection probe on plain names and null outputs. */
        a = b = c = 7;
        CLIENT_CHECK(pGyzIsSecureFile(gyw, &a, &b, &c) == 1);
        CLIENT_CHECK(a == 0 && b == 0 && c == 0);
        CLIENT_CHECK(pGyzIsSecureFile(gyw, NULL, &b, &c) == 0);
        CLIENT_CHECK(pGyzIsSecureFile(NULL, &a, &b, &c) == 0);

        /* A protected save and its reading, with and without the password. */
        doc = pGyzNew();
        CLIENT_CHECK(doc != NULL);
        snprintf(gyz2, sizeof gyz2, "%s/client.gys", argv[3]);
        remove(gyz2);
        CLIENT_CHECK(pGyzRead(doc, gyz) == 1);
        CLIENT_CHECK(pGyzWriteSecure(doc, gyz2, 1, 0, "open", "edit") == 1);
        CLIENT_CHECK(pGyzDelete(doc) == 1);
        a = b = c = 7;
        CLIENT_CHECK(pGyzIsSecureFile(gyz2, &a, &b, &c) == 1);
        CLIENT_CHECK(a == 1 && b == 1 && c == 1);
        doc = pGyzNew();
        CLIENT_CHECK(pGyzRead(doc, gyz2) == 0);
        CLIENT_CHECK(pGyzGetErrorNo() == 0x10017);
        CLIENT_CHECK(pGyzReadSecure(doc, gyz2, 0, "open", "edit") == 1);
        CLIENT_CHECK(pGyzGetErrorNo() == 0);
        CLIENT_CHECK(pGyzWrite(doc, gyw2) == 1);
        CLIENT_CHECK(client_same_file(gyw, gyw2));
        CLIENT_CHECK(pGyzDelete(doc) == 1);
        doc = pGyzNew();
        CLIENT_CHECK(pGyzReadSecure(doc, gyz2, 0, "open", NULL) == 1);
        CLIENT_CHECK(pGyzWrite(doc, gyw2) == 0);
        CLIENT_CHECK(pGyzGetErrorNo() == 0x20017);
        /* A protected document answers its values and refuses changes. */
        CLIENT_CHECK(pGyzGetValue(doc, 1, 0) > 0.0);
        CLIENT_CHECK(pGyzSetValue(doc, 1, 0, 0.5) == 0);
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
            };
            size_t i;
            for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
                const struct ValueCase* c = &cases[i];
                double got;
                if (c->answer >= 0 && pGyzSetValue(doc, c->id, c->index, c->set) != c->answer) {
                    fprintf(stderr, "value case %u: set answered otherwise\n", (unsigned)i);
                    ++client_failures;
                }
                got = pGyzGetValue(doc, c->id, c->index);
                if (got < c->expect - 1e-9 || got > c->expect + 1e-9) {
                    fprintf(stderr, "value case %u: id %d read %.17g, not %.17g\n", (unsigned)i, c->id, got,
                            c->expect);
                    ++client_failures;
                }
            }
        }
        {
            const double records = pGyzGetValue(doc, 18, 0);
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
        CLIENT_CHECK(pGyzGetValue(doc, 10, 1) == 1.0 && pGyzGetValue(doc, 11, 2) == 1.0);
        CLIENT_CHECK(pGyzDelete(doc) == 1);
    }
    dlclose(client_library);
    if (client_failures != 0) fprintf(stderr, "gyzcad_client: %d checks failed\n", client_failures);
    return client_failures == 0 ? 0 : 1;
}
