// The shown text of an MTEXT string.  Other programs write MTEXT with
// inline formatting codes: paragraph breaks (\P, also \n, the column break
// \N and the dimension text break \X), fonts (\f...; \F...;), heights
// (\H...;), widths, obliquing, tracking, alignment, colours and paragraph
// settings (\W \Q \T \A \C \c \p, each up to its ";"), underline, overline
// and strike-through switches (\L \l \O \o \K \k), groups in { }, hard
// spaces (\~), stacked fractions (\Sa^b; \Sa/b; \Sa#b; shown as "a/b") and
// the escaped characters \\ \{ \}.  The codes are removed, the text is
// split at its breaks, and each paragraph is decoded like any DXF string
// (\U+XXXX, \M+NXXXX, %%c %%d %%p %%%) into CP932.  A backslash that
// starts no code, or a code without its ";", stays as written, so that no
// text is lost.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "main/files/dxf/dxf_text_decoding.h"

// The paragraphs of an MTEXT string (the groups 3 and the group 1 joined),
// in order; an empty paragraph keeps its line.  Never empty.
std::vector<std::string> dxf_mtext_paragraphs(std::string_view raw, const DxfTextEncoding& encoding);
