// One converter library, loaded from the system folder for one conversion and
// unloaded right after.  A converter is found only in the program's system
// folder ("X.DLL" stands for "X.so" there, found without regard to case),
// never in the current folder or through a path given in a file.
#pragma once

#include <string>

#include "platform/process/shared_library.h"

class ConverterLibrary {
public:
    ConverterLibrary() = default;
    ~ConverterLibrary();
    ConverterLibrary(const ConverterLibrary&) = delete;
    ConverterLibrary& operator=(const ConverterLibrary&) = delete;

    // Finds and loads the library named dll_name ("GYZCAD.DLL" ...).  A
    // missing file shows the not-installed message with the library's path;
    // a load the system refuses shows the load-failed message (with the mark
    // of the read route when on_read is set).  False then.
    bool open(const char* dll_name, bool on_read = false);
    // An entry of the loaded library, or null.
    template <class Fn>
    Fn entry(const char* name) const
    {
        return reinterpret_cast<Fn>(library_.symbol(name));
    }
    // Names the settings file the program wrote for the converter (by its
    // name: "GYZCAD.INI" ...) through the converter's "GyzSetInitPath",
    // so that it reads exactly that file; a converter without the entry
    // reads its own.
    void name_settings_file(const char* settings_name) const;
    // Unloads; a failure shows its message when report is set.
    void close(bool report = true);

    // The library's canonical POSIX path (empty until found).
    const std::string& posix_path() const { return posix_; }
    // The stored path the messages show.
    const std::string& stored_path() const { return stored_; }

private:
    platform::SharedLibrary library_;
    std::string stored_;
    std::string posix_;
};

// The system folder of the host (stored path, "" without host state).
std::string converter_system_folder();
