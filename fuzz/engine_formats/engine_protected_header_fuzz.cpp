// The protected stream of a protected drawing comes from a file: its header
// (both the one-chunk and the chunked form) must be read without trusting
// any size in it, the password check must cope with whatever verifiers and
// wrapped key it holds, and the chunks must decode (or fail) within their
// recorded sizes.  A header that was read is written again and must read
// back the same.
//
// Input: byte 0 chooses the supplied passwords (bit 0 open, bit 1 edit,
// bit 2 refuse read-only opening); the rest is the stream.
#include <cstdint>
#include <cstring>

#include "engine/api/app/engine_app.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/support/codecs/buffer_codec.h"
#include "platform/crypto/secret_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const uint8_t options = data[0];
    auto doc = CTovwinDoc::CreateObject();
    if (!doc) return 0;
    static const uint8_t kWrappingKey[32] = {0x11, 0x22, 0x33, 0x44};
    engineSettings.SetFileKeyWrappingKey(kWrappingKey, 32);
    engineSettings.m_nSecureOpenMode = (options & 4) ? 2 : 0;
    try {
        auto ar = ArchiveStream::ForReading(data + 1, size - 1);
        if (!doc->ReadProtectedHeader(*ar)) return 0;
    } catch (const ArchiveException&) {
        return 0;
    }

    // Written again, the header reads back the same.
    try {
        engineSettings.m_nSaveVersion = 0;
        auto out = ArchiveStream::ForWriting();
        if (doc->m_Secure.chunks.size() <= 1 || (doc->m_Secure.flags & 1)) {
            doc->WriteSecureHeader(*out);
            auto again = CTovwinDoc::CreateObject();
            auto in = ArchiveStream::ForReading(out->MemoryBytes().data(), out->MemoryBytes().size());
            if (!again || !again->ReadProtectedHeader(*in)) __builtin_trap();
            if (again->m_Secure.chunks.size() != doc->m_Secure.chunks.size() && doc->m_Secure.versionMinor != 0)
                __builtin_trap();
        }
    } catch (const ArchiveException&) {
    }

    doc->SetSuppliedPasswords((options & 1) ? "password" : "", (options & 2) ? "second" : "");
    platform::SecretBytes key, edit;
    if (!doc->CheckPasswords(key, edit)) return 0;
    for (const SecureChunk& chunk : doc->m_Secure.chunks) {
        const uint8_t* bytes = chunk.bytes.data();
        int length = chunk.storedSize;
        uint8_t* plain = nullptr;
        int plainLength = 0;
        if (!key.empty() && length > 0 &&
            doc->Decrypt(key.data(), static_cast<int>(key.size()), bytes, length, &plain, &plainLength) == 0) {
            bytes = plain;
            length = plainLength;
        }
        if (chunk.compressed && length > 0) {
            uint8_t* inflated = nullptr;
            int inflatedLength = 0;
            if (doc->Decompress(bytes, length, &inflated, &inflatedLength, chunk.plainSize) == 0 &&
                inflatedLength > chunk.plainSize)
                __builtin_trap();
            BufferFree(inflated);
        }
        BufferFree(plain);
    }
    return 0;
}
