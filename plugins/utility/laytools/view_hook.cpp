#include "plugins/utility/laytools/view_hook.h"

#include <cstdio>

namespace laytools {

namespace {

char g_view_client[256] = {};

char view_hook_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void set_view_client(const char* command)
{
    std::snprintf(g_view_client, sizeof g_view_client, "%s", command != nullptr ? command : "");
}

void clear_view_client() { g_view_client[0] = '\0'; }

bool view_client_is(const char* command)
{
    if (command == nullptr || g_view_client[0] == '\0') return false;
    size_t i = 0;
    for (; g_view_client[i] != '\0' && command[i] != '\0'; ++i)
        if (view_hook_lower(g_view_client[i]) != view_hook_lower(command[i])) return false;
    return g_view_client[i] == '\0' && command[i] == '\0';
}

}  // namespace laytools
