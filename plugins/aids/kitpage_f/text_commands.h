// The text commands of kitpage_f: number and kanji text input through the
// host's text parameter set and text writer, the change of text sizes
// (also moving the origin code while the text stays in place) and texts
// turned into line segments.
#pragma once

namespace kitpage_f {

// C36 ("ANK>") and C98 ("漢字>").
void text_input(const char* prompt);
void text_size_change();
void texts_to_lines();

}  // namespace kitpage_f
