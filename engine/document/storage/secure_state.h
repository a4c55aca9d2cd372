// What a document keeps of the protected stream of a protected drawing:
// the header values, the verifiers of its two passwords, the wrapped file
// key and the chunks of the content, and the passwords a caller supplied
// for the next check.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/support/engine_memory.h"
#include "platform/crypto/secret_bytes.h"

// Error numbers of opening (0x10000 + n) and saving (0x20000 + n).
constexpr int kLoadErrorBase = 0x10000;
constexpr int kSaveErrorBase = 0x20000;
constexpr int kErrOpenFailed = 0x10001;         // opening failed for another reason (also a damaged header)
constexpr int kErrOpenNoMemory = 0x10002;
constexpr int kErrOpenPasswordNeeded = 0x10017; // the open password is needed and none was given
constexpr int kErrKeyNotUnwrapped = 0x10019;
constexpr int kErrWrongPassword = 0x1001D;
constexpr int kErrEditPasswordNeeded = 0x10020; // and read-only opening is refused
constexpr int kErrNewerHeader = 0x10021;
constexpr int kErrSaveFailed = 0x20001;
constexpr int kErrSaveNoMemory = 0x20002;
constexpr int kErrOpenDeflate = 0x1001C;        // a chunk could not be inflated
constexpr int kErrOpenPastBudget = 0x10022;     // the chunks claim more than their stored bytes can hold
constexpr int kErrSaveLocked = 0x20017;         // a locked document is not saved
constexpr int kErrSaveKeyWrap = 0x20018;        // the random key could not be wrapped
constexpr int kErrSaveVerifier = 0x2001A;
constexpr int kErrSaveChunkCoding = 0x2001B;    // a chunk could not be compressed or enciphered
constexpr int kErrSaveChunkSize = 0x20022;      // the chunk size setting is 0 or below

// Bytes of a password that take part in anything: the verifier is the
// digest of these, and the open password is the content's key.
constexpr int kPasswordBytes = 32;

struct SecureChunk {
    int32_t compressed = 0;
    int32_t plainSize = 0;
    int32_t storedSize = 0;
    engine::ByteBlock bytes;  // storedSize + 100 bytes, zero-filled
};

struct SecureState {
    int32_t versionMajor = 1;
    int32_t versionMinor = 1;
    uint16_t compress = 1;        // chunks are compressed when that makes them shorter
    uint16_t printProtect = 0;    // printing refused while the document is locked
    uint16_t editPassword = 0;    // the drawing has an edit (second) password
    uint16_t openPassword = 0;    // the drawing has an open password
    uint16_t thumbnail = 0;       // a thumbnail is written on saving
    uint16_t flags = 0;           // bit 0: the content is cut into chunks
    uint16_t reserved = 0;
    uint8_t openDigest[32] = {};  // verifier of the open password
    uint8_t editDigest[32] = {};  // verifier of the edit password
    int32_t wrappedKeyLength = 0;
    engine::ByteBlock wrappedKey;  // 128 bytes when read, of which 32 are stored
    double chunkSizeMB = 10.0;
    std::vector<SecureChunk> chunks;

    // The passwords supplied for the next check; wiped by the check.
    platform::SecretBytes suppliedOpen;
    platform::SecretBytes suppliedEdit;
    // The passwords of the next protected save (their first 32 bytes): set
    // by the caller, or kept from the protected file the document was
    // opened from; forgotten with the secure settings.
    platform::SecretBytes saveOpen;
    platform::SecretBytes saveEdit;
};

// The version word of the archives the engine writes, from the
// [GyzWrite] nSaveVersion setting: 3, 4, 5, 8 or 9.
int ArchiveVersionWord(int saveVersion);
