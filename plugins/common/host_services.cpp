#include "plugins/common/host_services.h"

#include <cstddef>

namespace plugkit {

namespace {

const PluginHostServices* g_host_services = nullptr;

}  // namespace

void keep_host_services(const PluginHostServices* services) { g_host_services = services; }

bool choose_colour(uint32_t start, const uint32_t (&custom)[16], uint32_t& chosen)
{
    const PluginHostServices* s = g_host_services;
    constexpr size_t reach = offsetof(PluginHostServices, choose_colour) + sizeof(s->choose_colour);
    if (s == nullptr || s->size < static_cast<int32_t>(reach) || s->choose_colour == nullptr) return false;
    uint32_t picked = start;
    if (s->choose_colour(start, custom, &picked) != 1) return false;
    chosen = picked & 0xFFFFFF;
    return true;
}

bool host_closing()
{
    const PluginHostServices* s = g_host_services;
    constexpr size_t reach = offsetof(PluginHostServices, closing) + sizeof(s->closing);
    return s != nullptr && s->size >= static_cast<int32_t>(reach) && s->closing != nullptr && s->closing() == 1;
}

bool start_program(const char* program, const std::vector<std::string>& args)
{
    const PluginHostServices* s = g_host_services;
    constexpr size_t reach = offsetof(PluginHostServices, start_program) + sizeof(s->start_program);
    if (s == nullptr || s->size < static_cast<int32_t>(reach) || s->start_program == nullptr) return false;
    std::vector<const char*> list;
    for (const std::string& a : args) list.push_back(a.c_str());
    return s->start_program(program, list.data(), static_cast<int>(list.size())) == 1;
}

}  // namespace plugkit
