// Field codes of drawing texts, replaced by live values whenever a text is
// shown: {PSET:name} a property of the drawing, {TCODE:field} a fact about
// the document, its file, its paper or the clock, {VALUE:kind} the value a
// numeric text carries.  A field may carry a format: {TCODE:Date@"yyyy"}.
// A code that cannot be given shows as {ERR:name}; a code without its
// closing brace stays as written.  The stored text is never changed.
//
// A value may hold codes in turn, which are expanded too; a value that
// brings back its own code is bounded: after 1000 replacements of one kind,
// or when the text would pass 65535 bytes (what a text record holds), the
// codes left stay as written.
#pragma once

#include <string>

#include "engine/records/record_cell.h"

class CTovwinDoc;

// {PSET:} and then {TCODE:} codes; the length of out.  Without a document
// the text comes back unchanged.
int ExpandTextCodes(const std::string& text, std::string& out, const CTovwinDoc* doc);
int ExpandPsetCode(const std::string& text, std::string& out, const CTovwinDoc* doc);
int ExpandTcode(const std::string& text, std::string& out, const CTovwinDoc* doc);
// {VALUE:LENGTH}, {VALUE:AREA} and {VALUE:ANGLE} of a text record: its
// number by its own number style.
int ExpandValueCode(const Cgyz* rec, const std::string& text, std::string& out, const CTovwinDoc* doc);

// The name and format of a code given without its closing brace
// ("{TCODE:Date@\"yy\"" gives Date and yy); an empty quoted format is none.
void SplitFieldCode(const std::string& code, std::string* name, std::string* format);
// Part of a text by a substring code: "L n" the first n bytes, "R n" the last n, "M s,n"
// n bytes from byte s (counted from 1), "M s" from byte s on; anything else
// the text unchanged.
std::string ApplySubstringSpec(const std::string& value, const std::string& spec);

// The fields of {TCODE:} without a format that name a stored path, for the
// path C:\Plans\Site\A-101.gyz: A-101, A-101.gyz, Site and C:\Plans\Site\.
std::string PathDrawingName(const std::string& path);
std::string PathFileName(const std::string& path);
std::string PathFolderName(const std::string& path);
std::string PathFolderPath(const std::string& path);
