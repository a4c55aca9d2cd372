// Long texts (markup) split into runs, each a text record of its own with
// one font, placed line by line; and neighbouring runs merged back into
// fewer records, with inline codes where their looks differ by one flag.
#pragma once

#include <string>
#include <vector>

#include "engine/records/record_cell.h"

// A run owns its cells.
using TextRun = std::vector<Cgyz>;
using TextRunList = std::vector<TextRun>;

// The runs of a long text (textid 1): 1 with the list filled (empty for an
// empty text); 0 for a null record, one that is no text or no long text,
// or when no character could be read.  With layout, line breaks start new
// lines and the runs are placed by PlaceTextRuns (absolute sizes divided by
// the paper scale); without it line breaks stay in the runs as CR LF.
int SplitTextRecordRuns(const Cgyz* rec, TextRunList& runs, double paperScale, int layout);
// Places the runs left to right and the lines below each other from the
// text's base point and origin code, turned by its angle; 1, or 0 for a
// null record.
int PlaceTextRuns(const Cgyz* rec, TextRunList& runs, double paperScale);
// Joins neighbouring runs of the same look; with codes, runs that differ by
// one of bold, italic, underline and strike-out are joined with that part
// wrapped in its code ({\b"..."} ...).  1.
int EncodeTextRunCodes(TextRunList& runs, int withCodes);

// Tokens of a text cut at any of the delimiter characters (empty tokens
// skipped): the first n into the array, or all into the list; how many.
int SplitTokensToArray(const std::string& text, std::string* array, int n, const char* delimiters);
int SplitTokensToList(const std::string& text, std::vector<std::string>& list, const char* delimiters);
