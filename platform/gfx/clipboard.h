// The system clipboard: drawings go there in the program's private format
// (a block of bytes under a MIME type of its own), as plain text (CP932 in
// the program, UTF-8 on the clipboard) and as a picture.  Without a window
// system (tools, some tests) an in-process clipboard stands in, so that a
// copy can still be pasted within the process.
#pragma once

#include <string>

namespace platform {

class ImageDC;

// MIME type of the private drawing block ("TOVCAD-GYW").
inline constexpr const char* kDrawingClipboardMime = "application/x-tovcad-gyw";

struct ClipboardContent {
    bool has_private = false;
    std::string private_mime;   // MIME type of the private block
    std::string private_bytes;
    bool has_text = false;
    std::string text_cp932;     // plain text, CP932
    ImageDC* picture = nullptr; // a picture of the copied primitives, or null
};

// Empties the clipboard and puts the content on it; false when there is no
// clipboard to put it on.
bool clipboard_set(const ClipboardContent& content);
// The bytes stored under a MIME type; false when there are none.
bool clipboard_get(const std::string& mime, std::string& bytes);
// The plain text, converted to CP932; false when there is none.
bool clipboard_get_text(std::string& cp932);
// Makes the in-process clipboard stand in even when a window system exists
// (tests that must not touch the desktop's clipboard); false switches back.
void clipboard_use_in_process(bool on);

}  // namespace platform
