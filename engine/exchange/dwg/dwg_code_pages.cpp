/*
 * Maps a drawing's code page between its number and its name by a linear search of one table, with
 * a fallback for whatever the table lacks.
 */
#include <string>
#include <string_view>

#include "engine/exchange/dwg/dwg_file.h"
#include "platform/text/ascii_case.h"

namespace {

struct DwgCodePageRow {
    int number;
    const char* name;
};

const DwgCodePageRow kDwgCodePages[] = {
    {1, "ASCII"},      {2, "ISO8859-1"},  {3, "ISO8859-2"},  {11, "DOS437"},     {12, "DOS850"},
    {22, "DOS932"},    {28, "ANSI_1250"}, {29, "ANSI_1251"}, {30, "ANSI_1252"},  {31, "GB2312"},
    {32, "ANSI_1253"}, {33, "ANSI_1254"}, {34, "ANSI_1255"}, {35, "ANSI_1256"},  {36, "ANSI_1257"},
    {37, "ANSI_874"},  {38, "ANSI_932"},  {39, "ANSI_936"},  {40, "ANSI_949"},   {41, "ANSI_950"},
};

}  // namespace

int dwgCodePageNumber(std::string_view name)
{
    // The table's names are in upper case, so "ansi_932" finds 38.
    const std::string upper = platform::to_ascii_upper(std::string(name));
    for (const DwgCodePageRow& r : kDwgCodePages)
        if (upper == r.name) return r.number;
    // An empty name counts as ANSI_932, an unknown one as ANSI_1252.
    return upper.empty() ? 38 : 30;
}

std::string dwgCodePageName(int number)
{
    for (const DwgCodePageRow& r : kDwgCodePages)
        if (r.number == number) return r.name;
    // The same fallback as for unknown names, so those return as ANSI_1252.
    return "ANSI_1252";
}
