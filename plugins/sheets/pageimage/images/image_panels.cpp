// The shared rows of the image commands' panels (see image_panels.h).
#include "plugins/sheets/pageimage/images/image_panels.h"

#include "plugins/common/panel.h"
#include "plugins/common/plugin_core.h"

namespace pageimage {

// Builds the panels of the image commands: one function opens the panel on the host, and each of
// the others puts one row or control on it, so the opening call comes first. No state is kept
// here. Controls that hold a value get the address of the caller's variable or of a field in
// ImageCommandSettings, which must stay valid for as long as the host uses the panel.
void image_panel_begin(int rows, int columns, plugkit::Point at)
{
    // One negative coordinate is enough to choose the opening without a position. Otherwise the
    // casts drop fractions: (10.7, 20.2) is passed as 10, 20.
    if (at.x < 0 || at.y < 0)
        plugkit::panel_open(rows, columns);
    else
        plugkit::host<&Xproc::panel_begin>(rows, columns, static_cast<int>(at.x), static_cast<int>(at.y));
}

void image_heading(int row, int first, int last, const char* text, int key, int style)
{
    plugkit::add_control(row, first, last, plugkit::kPushButton, style, text, 0, 0, 0, 0, nullptr, nullptr, key);
}

void image_button(int row, int first, int last, const char* label, int key)
{
    plugkit::add_control(row, first, last, plugkit::kPushButton, 1, label, 0, 0, 0, 0, nullptr, nullptr, key);
}

void image_check(int row, int first, int last, const char* label, int32_t* value, int key)
{
    plugkit::add_control(row, first, last, plugkit::kCheckBox, 1, label, 0, 1, 0, 1, value, nullptr, key);
}

void image_type_row(int row, int first, int last, int description_first, int description_last,
                    ImageCommandSettings& s, int key)
{
    // The button values count from 0, so type_index is directly the index into kImageExtensions.
    // The entries are listed by hand and must follow a change of kImageTypeCount.
    plugkit::add_options(row, first, last, &s.type_index, 0, key,
                         {kImageExtensions[0], kImageExtensions[1], kImageExtensions[2], kImageExtensions[3],
                          kImageExtensions[4]});
    // An index outside the table would read past kImageDescriptions. Such a value, 7 for example,
    // shows the first description, while s.type_index itself stays as it is.
    const int t = s.type_index >= 0 && s.type_index < kImageTypeCount ? s.type_index : 0;
    image_heading(row, description_first, description_last, kImageDescriptions[t], key, 1);
}

void image_depth_buttons(int row, ImageCommandSettings& s, int key)
{
    struct Depth {
        int first, last, bits;
        const char* label;
    };
    // The labels are CP932 bytes. The literal of the second one is split because a hex escape
    // takes in every hex digit that follows, and the F would become part of it.
    static const Depth depths[] = {{5, 8, 1, "\x94\x92\x8D\x95" /* 白黒 */},
                                   {9, 12, 4, "16\x90""F" /* 16色 */},
                                   {13, 16, 8, "256"},
                                   {17, 18, 16, "Hi"},
                                   {19, 22, 24, "Full"}};
    // All the buttons share s.colour_bits and carry the depth itself as their value, so choosing
    // "256" stores 8, not a position.
    for (const Depth& d : depths)
        plugkit::add_control(row, d.first, d.last, plugkit::kOptionButton, 1, d.label, d.bits, 0, 0, 0,
                             &s.colour_bits, nullptr, key);
}

void image_quality_buttons(int row, int first, ImageCommandSettings& s, int key)
{
    struct Quality {
        int from, to, choice;
        const char* label;
    };
    // The columns are offsets from `first`: with first = 5 the buttons cover 5-8, 9-12 and 13-14.
    static const Quality qualities[] = {{0, 3, 0, "\x82\xC8\x82\xB5" /* なし */},
                                        {4, 7, 1, "\x95W\x8F\x80" /* 標準 */},
                                        {8, 9, 2, "\x91\xE5" /* 大 */}};
    for (const Quality& q : qualities)
        plugkit::add_control(row, first + q.from, first + q.to, plugkit::kOptionButton, 1, q.label, q.choice, 0, 0, 0,
                             &s.quality_choice, nullptr, key);
}

void image_name_field(int row, int first, int last, ImageCommandSettings& s, int key)
{
    // The host gets the address of the pointer, not the text, so it can put another string there.
    // Read s.name again afterwards instead of keeping a copy of the pointer.
    plugkit::host<&Xproc::panel_add_control>(row, first, last, 11, 1, static_cast<const char*>(nullptr), 0.0, 0.0, 0.0,
                                             0.0, static_cast<int*>(nullptr), static_cast<int*>(nullptr),
                                             static_cast<double*>(nullptr), static_cast<double*>(nullptr), &s.name,
                                             key, -1.0, -1.0, -1.0, -1.0);
}

void image_dpi_row(int row, int first, int last, ImageCommandSettings& s, int key, const char* label)
{
    plugkit::add_real_row(row, label, 0, nullptr, 0, 0, &s.resolution, nullptr, 0, 12000, 100, 0,
                          plugkit::kPlainNumber, first, last, key, true);
}

void image_swatch(int row, int first, int last, int32_t* colour, int key)
{
    plugkit::add_control(row, first, last, 18, 1, nullptr, 0, 0, 0, 0xFFFFFF, colour, nullptr, key);
}

void image_reference_buttons(int row, int first, int last, ImageCommandSettings& s, int key)
{
    // Values start at 1 so that the choice also works as a mask of element kinds: 3 is 1 | 2. The
    // doubled backslash is the trail byte 0x5C of the first character.
    plugkit::add_options(row, first, last, &s.reference, 1, key,
                         {"\x93\\\x95t\x98g" /* 貼付枠 */, "\x8D\xEC\x90\xAC\x98g" /* 作成枠 */,
                          "\x97\xBC\x95\xFB" /* 両方 */});
}

}  // namespace pageimage
