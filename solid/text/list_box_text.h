// CListBoxText: one line of a list box laid out as fixed-width fields by a
// picture template such as "CCCCCCCC|NNN.NN|nnnn|".
//
// Every picture ends with "|"; its first character gives the field's kind
// ("C"/"c" text, "N"/"n" a real number when the picture holds a "." before
// its last character, else an integer; anything else a fixed text that is
// never written) and its length the field's width.  A lower-case letter
// marks a field that CopyData copies only when asked for all fields.
// Field numbers count from 1.  Texts are Shift-JIS bytes; positions and
// widths count bytes.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/base/solid_string.h"

struct DataFormat {
    short kind;        // 0 fixed, 1 text, 2 integer, 4 real
    int caseFlag;      // 0 upper-case picture letter, 1 lower-case
    int start;         // byte position of the field in the line
    int width;         // field width in bytes
    int integerWidth;  // real fields: bytes before the point, sign included
    int decimals;      // real fields: bytes after the point
};

// The value of one field; a null pointer stands for an empty field.
union DataParticle {
    CString* text;
    int* integer;
    double* real;
};

class SOLIDCORE_API CListBoxText {
public:
    static constexpr short kFixed = 0;
    static constexpr short kText = 1;
    static constexpr short kInteger = 2;
    static constexpr short kReal = 4;

    CListBoxText();
    explicit CListBoxText(const CString& pattern);
    CListBoxText(const CListBoxText& other);
    CListBoxText& operator=(const CListBoxText& other);
    virtual ~CListBoxText();

    // Reset, then take the template and build the field formats.
    void SetFormatList(const CString& pattern);
    // Empty template, no fields, no working line.
    void Reset();
    const CString& GetTemplate() const { return templateText; }
    int GetLength() const { return templateText.GetLength(); }
    int GetNumberOfFormat() const { return count; }

    // The working line (not owned) that the field operations read and
    // write.  Returns the previous one; *ok receives TempDataIsCorrect().
    CString* SetTempData(CString* line, int* ok = nullptr);
    CString* GetTempData() const { return line; }
    // 1 when there is a working line and a "|" follows every field.
    int TempDataIsCorrect() const;

    int HaveFormatOf(int i) const;
    // A copy of field i's format; for an invalid i all zero with start -1.
    DataFormat GetFormat(int i) const;
    // The field whose bytes hold position pos; 0 when none does.
    int GetFormatPos(int pos) const;
    // The nearest field before (direction -1) or after (1) field i whose
    // case flag equals flag; an invalid i searches from the last (first)
    // field on.  0 when none, or for another direction.
    int SearchFormat(int i, int direction, int flag) const;

    // The bytes of field i in the working line.
    CString GetSegment(int i) const;
    // Writes the value p points to (null: the empty-field text) into field
    // i of the working line; 1 when done, 0 without a working line or for
    // an invalid i.
    int SetSegment(int i, const DataParticle* p);
    // The same with the value read from s (integers as atoi reads them,
    // reals with "." as the point).
    int SetSegment(int i, const CString& s);
    // A new line: the template with fields 1 .. count filled from values
    // (count out of range: all fields; values null: all fields empty).
    CString MakeData(const DataParticle* values, int count) const;
    // Copies the upper-case fields (and with all = 1 the lower-case ones)
    // from the working line into target, re-formatting numbers; the
    // working line stays.  Returns TempDataIsCorrect for target; nothing
    // is copied into a target that is not correct.
    int CopyData(CString* target, int all);

    // A new array (delete[]) of one null particle per field; null without
    // fields.
    DataParticle* MakeDataListForFilling() const;
    // As above, each particle pointing into new arrays (delete[]) of one
    // CString per text field, one int per integer field and one double per
    // real field, returned through the out pointers (null when a kind has
    // no field).
    DataParticle* MakeDataListForWorking(CString** texts, int** integers, double** reals) const;

protected:
    void SetIntg(const DataFormat* f, const int* value);
    void SetReal(const DataFormat* f, const double* value);

private:
    void ResetFormatList();
    void BuildFormats();
    // Replaces the field's bytes of the working line by text (width bytes).
    void WriteField(const DataFormat& f, const CString& text);
    static CString SegmentOf(const CString* line, const DataFormat& f);

    CString templateText;
    int count;
    DataFormat* formats;
    CString* line;
};
