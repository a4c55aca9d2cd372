// The document's wrappers of the buffer codec.
#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/buffer_codec.h"

int CTovwinDoc::Compress(const uint8_t* data, int size, uint8_t** out, int* outSize)
{
    return BufferDeflateLevel(data, size, -1, out, outSize);
}

int CTovwinDoc::Decompress(const uint8_t* data, int size, uint8_t** out, int* outSize, int64_t limit)
{
    return BufferInflate(data, size, out, outSize, limit);
}

int CTovwinDoc::Encrypt(const uint8_t* key, int keyLength, const uint8_t* data, int size, uint8_t** out,
                        int* outSize)
{
    return BufferEncrypt(key, keyLength, data, size, 0, nullptr, out, outSize);
}

int CTovwinDoc::Decrypt(const uint8_t* key, int keyLength, const uint8_t* data, int size, uint8_t** out,
                        int* outSize)
{
    return BufferDecrypt(key, keyLength, data, size, 0, nullptr, out, outSize);
}

int CTovwinDoc::Digest(const uint8_t* data, int size, uint8_t** out, int* outSize)
{
    return BufferDigest(data, size, out, outSize);
}
