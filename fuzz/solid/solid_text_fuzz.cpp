// Texts the solid engine reads come from drawings, settings and users:
// angles and clock times with unit marks, stored paths, numeral marks,
// list-box templates and lines, fixed-width byte fields.  Any bytes must be
// read without a crash and without touching a byte past the text.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "solid/sun/numeration.h"
#include "solid/text/byte_fields.h"
#include "solid/text/file_path.h"
#include "solid/text/list_box_text.h"
#include "solid/text/number_reading.h"
#include "solid/text/numeral_signal.h"
#include "solid/text/numeral_text.h"

namespace {

void Numerations(const CString& text) {
    CDegree angle;
    angle.SetValue(text);
    (void)angle.GetText(2, 1);
    (void)angle.GetText(1, 0);
    COclock time;
    time.SetValue(text);
    (void)time.GetText(3, 1);
    (void)time.GetText(2, 0);
    // Whatever was read must read back.
    CDegree again;
    again.SetValue(angle.GetText(2, 0));
}

void Paths(const CString& text) {
    const CFilePath path(text);
    for (int i = 1; i <= path.getDepth(); ++i) (void)path.getDir(i);
    const CFilePath copy(path);
    if (copy.getDepth() != path.getDepth()) __builtin_trap();
}

void ListBox(const CString& pattern, const CString& given) {
    CListBoxText box(pattern);
    CString line = given;
    box.SetTempData(&line);
    for (int i = 0; i <= box.GetNumberOfFormat() + 1; ++i) {
        const CString field = box.GetSegment(i);
        box.SetSegment(i, field);
        (void)box.GetFormatPos(i);
        (void)box.SearchFormat(i, -1, 1);
    }
    CString target = box.MakeData(nullptr, 0);
    box.CopyData(&target, 1);
    CString* texts = nullptr;
    int* integers = nullptr;
    double* reals = nullptr;
    DataParticle* list = box.MakeDataListForWorking(&texts, &integers, &reals);
    (void)box.MakeData(list, box.GetNumberOfFormat());
    delete[] list;
    delete[] texts;
    delete[] integers;
    delete[] reals;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy: the sanitizers catch any byte read past it.
    std::unique_ptr<char[]> bytes(new char[size ? size : 1]);
    if (size) std::memcpy(bytes.get(), data, size);
    const std::string_view view(bytes.get(), size);
    const CString text(bytes.get(), static_cast<int>(size));

    Numerations(text);
    Paths(text);

    // The first line is a key or a template, the rest a text or a line.
    const std::size_t cut = view.find('\n');
    const CString head = cut == std::string_view::npos ? text : CString(bytes.get(), static_cast<int>(cut));
    const CString tail = cut == std::string_view::npos ? CString() : CString(view.substr(cut + 1));
    (void)GetNumeralText(tail, 0, head);
    (void)GetNumeralText(tail, 1, head);
    (void)GetNumeralText(text, 0, CString());
    ListBox(head, tail);

    (void)Strnchr(bytes.get(), '|', static_cast<long>(size));
    (void)Strnchr(bytes.get(), 0, static_cast<long>(size));
    (void)GetCString(reinterpret_cast<const unsigned char*>(bytes.get()), static_cast<int>(size));
    const double real = SolidText::ReadReal(view);
    const int integer = SolidText::ReadInteger(view);
    (void)MakeNumeralText(real, size > 0 ? bytes[0] % 40 : 3, size > 1 ? bytes[1] % 40 : 2, 1);
    (void)MakeNumeralText(integer, size > 2 ? bytes[2] % 40 : 4);
    return 0;
}
