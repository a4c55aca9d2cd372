// The registration table of a plug-in: one entry per command, in the order
// StartDLL registers them, with the picture of its button.  The plug-in
// registers the entries and answers CommandIcon16 from them; the icon-page
// tool of data/tools puts the commands that are built on the plug-in's page
// of the shipped icon pages.
#pragma once

#include <cstring>

#include "plugins/common/icon_art.h"

namespace plugkit {

struct PluginCommand {
    const char* name;   // export name
    int flag;           // 1: may run while another command waits for input
    const char* label;  // menu label (CP932)
    const char* key1;   // the code the host finds the command by (J-number)
    const char* key2;   // the English keyword; null: none
    const char* key3;   // a further string handed to the command; null: none
    bool built;         // the plug-in exports the command in this build
    const char* picture[kIconSide];
};

// The pictures of a table, in its order (any entry type with `picture`).
template <class Entry, int N>
struct CommandPictures {
    IconPixels icons[N];
};
template <class Entry, int N>
constexpr CommandPictures<Entry, N> pictures_of(const Entry (&commands)[N])
{
    CommandPictures<Entry, N> all{};
    for (int i = 0; i < N; ++i) all.icons[i] = icon_from_rows(commands[i].picture);
    return all;
}

// The picture of a command of the table, or null.
template <class Entry, int N>
const uint32_t* picture_of(const Entry (&commands)[N], const CommandPictures<Entry, N>& pictures, const char* name)
{
    if (name == nullptr) return nullptr;
    for (int i = 0; i < N; ++i)
        if (std::strcmp(commands[i].name, name) == 0) return pictures.icons[i].pixels;
    return nullptr;
}

}  // namespace plugkit
