// Fixed-width list-box lines laid out by picture templates.
#include "solid/text/list_box_text.h"

#include <algorithm>
#include <cstring>

#include "platform/text/cp932.h"
#include "solid/text/number_reading.h"
#include "solid/text/numeral_text.h"

namespace {

constexpr char kSeparator[] = "|";

// The first `width` bytes of text, never ending in the middle of a
// double-byte character: a character that does not fit is left out and its
// place padded with a space, so the "|" after the field stays a separator.
CString CutToWidth(const CString& text, int width) {
    int end = 0;
    const int n = text.GetLength();
    while (end < n) {
        const int len = platform::cp932_is_lead(static_cast<unsigned char>(text.GetAt(end))) && end + 1 < n ? 2 : 1;
        if (end + len > width) break;
        end += len;
    }
    CString out = text.Left(end);
    if (end < width) out += CString(' ', width - end);
    return out;
}

}  // namespace

CListBoxText::CListBoxText() : count(0), formats(nullptr), line(nullptr) {}

CListBoxText::CListBoxText(const CString& pattern) : CListBoxText() { SetFormatList(pattern); }

CListBoxText::CListBoxText(const CListBoxText& other)
    : templateText(other.templateText), count(other.count), formats(nullptr), line(other.line) {
    if (count > 0) {
        formats = new DataFormat[static_cast<std::size_t>(count)];
        std::copy(other.formats, other.formats + count, formats);
    }
}

CListBoxText& CListBoxText::operator=(const CListBoxText& other) {
    if (this == &other) return *this;
    DataFormat* copy = nullptr;
    if (other.count > 0) {
        copy = new DataFormat[static_cast<std::size_t>(other.count)];
        std::copy(other.formats, other.formats + other.count, copy);
    }
    delete[] formats;
    formats = copy;
    count = other.count;
    templateText = other.templateText;
    line = other.line;
    return *this;
}

CListBoxText::~CListBoxText() { delete[] formats; }

void CListBoxText::Reset() {
    templateText.Empty();
    ResetFormatList();
    line = nullptr;
}

void CListBoxText::ResetFormatList() {
    delete[] formats;
    formats = nullptr;
    count = 0;
}

void CListBoxText::SetFormatList(const CString& pattern) {
    Reset();
    templateText = pattern;
    BuildFormats();
}

void CListBoxText::BuildFormats() {
    const int n = HowManyIn(templateText, kSeparator);
    if (n <= 0) return;
    formats = new DataFormat[static_cast<std::size_t>(n)];
    count = n;
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const int bar = templateText.Find(kSeparator, start);
        const int end = bar < 0 ? templateText.GetLength() : bar;
        DataFormat& f = formats[i];
        f = DataFormat{kFixed, 0, start, end - start, 0, 0};
        const CString picture = templateText.Mid(start, end - start);
        const char first = picture.IsEmpty() ? '\0' : picture.GetAt(0);
        if (first == 'C' || first == 'c') {
            f.kind = kText;
            f.caseFlag = first == 'c' ? 1 : 0;
        } else if (first == 'N' || first == 'n') {
            f.caseFlag = first == 'n' ? 1 : 0;
            const int point = picture.Find(".", 0);
            if (point >= 0 && point < picture.GetLength() - 1) {
                f.kind = kReal;
                f.integerWidth = point;
                f.decimals = picture.GetLength() - point - 1;
            } else {
                f.kind = kInteger;
            }
        }
        start = end + 1;
    }
}

CString* CListBoxText::SetTempData(CString* newLine, int* ok) {
    CString* previous = line;
    line = newLine;
    if (ok) *ok = TempDataIsCorrect();
    return previous;
}

int CListBoxText::TempDataIsCorrect() const {
    if (!line) return 0;
    for (int i = 0; i < count; ++i) {
        const int at = formats[i].start + formats[i].width;
        if (at >= line->GetLength() || line->GetAt(at) != '|') return 0;
    }
    return 1;
}

int CListBoxText::HaveFormatOf(int i) const { return i >= 1 && i <= count ? 1 : 0; }

DataFormat CListBoxText::GetFormat(int i) const {
    if (!HaveFormatOf(i)) return DataFormat{0, 0, -1, 0, 0, 0};
    return formats[i - 1];
}

int CListBoxText::GetFormatPos(int pos) const {
    for (int i = 0; i < count; ++i)
        if (pos >= formats[i].start && pos < formats[i].start + formats[i].width) return i + 1;
    return 0;
}

int CListBoxText::SearchFormat(int i, int direction, int flag) const {
    if (direction == -1) {
        for (int k = HaveFormatOf(i) ? i - 1 : count; k >= 1; --k)
            if (formats[k - 1].caseFlag == flag) return k;
    } else if (direction == 1) {
        for (int k = HaveFormatOf(i) ? i + 1 : 1; k <= count; ++k)
            if (formats[k - 1].caseFlag == flag) return k;
    }
    return 0;
}

CString CListBoxText::SegmentOf(const CString* text, const DataFormat& f) {
    if (!text) return CString();
    return text->Mid(f.start, f.width);
}

CString CListBoxText::GetSegment(int i) const {
    if (!line || !HaveFormatOf(i)) return CString();
    return SegmentOf(line, formats[i - 1]);
}

void CListBoxText::WriteField(const DataFormat& f, const CString& text) {
    // A short line is first padded so the field lands at its place.
    if (line->GetLength() < f.start + f.width) *line += CString(' ', f.start + f.width - line->GetLength());
    *line = line->Left(f.start) + CutToWidth(text, f.width) + line->Mid(f.start + f.width);
}

void CListBoxText::SetIntg(const DataFormat* f, const int* value) {
    if (!f || !line) return;
    WriteField(*f, value ? MakeNumeralText(*value, f->width) : CString('0', f->width));
}

void CListBoxText::SetReal(const DataFormat* f, const double* value) {
    if (!f || !line) return;
    WriteField(*f, value ? MakeNumeralText(*value, f->integerWidth, f->decimals, 1)
                         : MakeDummyText(f->integerWidth, f->decimals, '_'));
}

int CListBoxText::SetSegment(int i, const DataParticle* p) {
    if (!line || !HaveFormatOf(i)) return 0;
    const DataFormat& f = formats[i - 1];
    switch (f.kind) {
    case kText: {
        const CString* value = p ? p->text : nullptr;
        WriteField(f, MakeNormalizedText(value ? *value : CString(), f.width, " ", -1));
        break;
    }
    case kInteger: SetIntg(&f, p ? p->integer : nullptr); break;
    case kReal: SetReal(&f, p ? p->real : nullptr); break;
    default: break;
    }
    return 1;
}

int CListBoxText::SetSegment(int i, const CString& s) {
    if (!line || !HaveFormatOf(i)) return 0;
    CString text = s;
    int integer = SolidText::ReadInteger(s.view());
    double real = SolidText::ReadReal(s.view());
    DataParticle p{};
    switch (formats[i - 1].kind) {
    case kInteger: p.integer = &integer; break;
    case kReal: p.real = &real; break;
    default: p.text = &text; break;
    }
    return SetSegment(i, &p);
}

CString CListBoxText::MakeData(const DataParticle* values, int n) const {
    CString out = templateText;
    CListBoxText writer(*this);
    writer.line = &out;
    const int fields = (n < 1 || n > count || !values) ? count : n;
    for (int i = 1; i <= fields; ++i) writer.SetSegment(i, values ? &values[i - 1] : nullptr);
    return out;
}

int CListBoxText::CopyData(CString* target, int all) {
    int ok = 0;
    CString* source = SetTempData(target, &ok);
    if (ok && source) {
        for (int i = 1; i <= count; ++i) {
            if (formats[i - 1].caseFlag == 0 || (all == 1 && formats[i - 1].caseFlag == 1))
                SetSegment(i, SegmentOf(source, formats[i - 1]));
        }
    }
    line = source;
    return ok;
}

DataParticle* CListBoxText::MakeDataListForFilling() const {
    if (count <= 0) return nullptr;
    DataParticle* list = new DataParticle[static_cast<std::size_t>(count)];
    for (int i = 0; i < count; ++i) list[i].text = nullptr;
    return list;
}

DataParticle* CListBoxText::MakeDataListForWorking(CString** texts, int** integers, double** reals) const {
    int nText = 0;
    int nInt = 0;
    int nReal = 0;
    for (int i = 0; i < count; ++i) {
        if (formats[i].kind == kText) ++nText;
        if (formats[i].kind == kInteger) ++nInt;
        if (formats[i].kind == kReal) ++nReal;
    }
    // A kind whose out pointer is missing keeps empty particles, so that
    // nothing points into an array no one holds.
    CString* t = (texts && nText) ? new CString[static_cast<std::size_t>(nText)] : nullptr;
    int* n = (integers && nInt) ? new int[static_cast<std::size_t>(nInt)]() : nullptr;
    double* r = (reals && nReal) ? new double[static_cast<std::size_t>(nReal)]() : nullptr;
    if (texts) *texts = t;
    if (integers) *integers = n;
    if (reals) *reals = r;
    DataParticle* list = MakeDataListForFilling();
    int it = 0;
    int in = 0;
    int ir = 0;
    for (int i = 0; i < count; ++i) {
        if (formats[i].kind == kText && t) list[i].text = &t[it++];
        if (formats[i].kind == kInteger && n) list[i].integer = &n[in++];
        if (formats[i].kind == kReal && r) list[i].real = &r[ir++];
    }
    return list;
}
