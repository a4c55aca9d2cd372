// The engine's settings file read once for many keys, as the profile load
// reads it: texts are cut at 4095 bytes, numbers are read without the
// user's locale, and a missing file or key gives the fallback.
#pragma once

#include <cstddef>
#include <string>

#include "platform/files/ini_file.h"

constexpr std::size_t kEngineProfileStringLimit = 4095;

class EngineProfileReader {
public:
    explicit EngineProfileReader(const std::string& posixPath);
    bool Loaded() const { return m_bLoaded; }
    int Int(const char* section, const char* key, int fallback) const;
    std::string String(const char* section, const char* key, const std::string& fallback) const;
    double Double(const char* section, const char* key, double fallback) const;

private:
    platform::IniFile m_File;
    bool m_bLoaded = false;
};
