/*
 * Builds one clipboard content and sets it in a single call.
 */
#include "main/host/services/clipboard_text_service.h"

#include "platform/gfx/clipboard.h"

int host_clipboard_put_text(const char* text, int append)
{
    if (text == nullptr || *text == '\0') return 0;
    platform::ClipboardContent content;
    content.has_text = true;
    content.text_cp932 = text;
    // Setting replaces the whole content, so a drawing to be kept is read first and put back
    // beside the text.
    if (append != 0 &&
        platform::clipboard_get(platform::kDrawingClipboardMime, content.private_bytes)) {
        content.has_private = true;
        content.private_mime = platform::kDrawingClipboardMime;
    }
    return platform::clipboard_set(content) ? 1 : 0;
}
