/*
 * Loads the settings file once in the constructor and answers each query from that copy, or with
 * the caller's fallback when nothing was loaded.
 */
#include "engine/support/engine_profile_reader.h"

#include <cstdlib>

EngineProfileReader::EngineProfileReader(const std::string& posixPath)
{
    if (!posixPath.empty()) m_bLoaded = m_File.load(posixPath);
}

int EngineProfileReader::Int(const char* section, const char* key, int fallback) const
{
    return m_bLoaded ? m_File.get_int(section, key, fallback) : fallback;
}

std::string EngineProfileReader::String(const char* section, const char* key, const std::string& fallback) const
{
    std::string text = m_bLoaded ? m_File.get(section, key, fallback) : fallback;
    // A fallback that is too long is cut as well.
    if (text.size() > kEngineProfileStringLimit) text.resize(kEngineProfileStringLimit);
    return text;
}

double EngineProfileReader::Double(const char* section, const char* key, double fallback) const
{
    // A key that exists but holds no number gives 0, not the fallback.
    const std::string* text = m_bLoaded ? m_File.find(section, key) : nullptr;
    if (text == nullptr) return fallback;
    // Numbers of the settings file never follow the user's locale.
    return std::strtod(text->substr(0, kEngineProfileStringLimit).c_str(), nullptr);
}
