// Password-protected Gys files: the Contents of a Gyz file
// (engine/formats/archive/gyz_files.h) in chunks, compressed when shorter
// and enciphered with the open password (or a random key wrapped with the
// key-wrapping key of the engine's settings), in the stream
// "SecureContents" of a compound file.  The registry of drawing formats runs
// them through the Gys entry (engine/formats/archive/archive_format.h).
#pragma once

#include <cstdint>
#include <vector>

class CTovwinDoc;

namespace platform {
class SecretBytes;
}

// Opens a Gys file with the passwords supplied to the document
// (SetSuppliedPasswords): 1, or 0 with the last error (0x10017 an open
// password is needed, 0x1001D a wrong one, 0x10019 the key cannot be
// unwrapped, 0x10021 a newer file, 0x10001 damage).  Without the edit
// password the document opens locked.
int OpenGysFile(CTovwinDoc& doc, const char* path);
// Saves the document as a Gys file with its secure settings
// (SetSecurePasswords): 1, or 0 with the last error (0x20017 locked,
// 0x20022 a chunk size of 0 or less).
int SaveGysFile(CTovwinDoc& doc, const char* path);

// The chunks of a protected save made from the Contents bytes (cut,
// compressed when shorter, enciphered), the verifiers and the wrapped key,
// into the document's secure state: 1, or 0 with the last error.
int GysEncodeChunks(CTovwinDoc& doc, const std::vector<uint8_t>& contents);
// The chunks read from a protected stream deciphered with the key and
// inflated into one buffer of their plain sizes: 1, or 0 with the last
// error.  Without the open password the key was unwrapped, and a chunk that
// does not decode then means another key-wrapping key (0x10019).
int GysDecodeChunks(CTovwinDoc& doc, const platform::SecretBytes& key, std::vector<uint8_t>& plain);
