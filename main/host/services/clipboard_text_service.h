// Plain text onto the system clipboard for commands and typed expressions.
#pragma once

// Slot 491: puts text on the clipboard as plain text.  With append 0 the
// clipboard is emptied first; otherwise a drawing already on it stays.
// 1 on success, 0 for a null or empty text or when there is no clipboard.
int host_clipboard_put_text(const char* text, int append);
