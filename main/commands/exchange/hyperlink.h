// The hyperlink command (J277): the user picks a text of the drawing that
// names an internet address (http, https, ftp) or a document; after a
// Yes/No box showing the target, the address goes to the browser or the
// document to the desktop's viewer.  Programs, scripts and desktop entries
// are never started, and the current folder is never changed.
#pragma once

#include <string>

// The text of a drawing as a target: full-width letters, digits and signs
// become half-width ("ｈｔｔｐ：／／" is "http://"), "￥" becomes "\";
// kana and kanji stay.
std::string hyperlink_normalize(const std::string& cp932);

// Returns 1 after opening a document, 0 when ended with the right button.
int cmd_open_hyperlink();
