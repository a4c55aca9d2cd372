// Password-protected engine drawings (".gys") opened from the program: the
// engine tells which passwords a file has, the user types them on the
// message line, and the engine opens the drawing with them and writes the
// work file the program reads.  The passwords live in wiped buffers for the
// one call and are never shown, logged or stored.
#pragma once

#include <string>

class ConverterLibrary;

enum class ProtectedRead {
    kNotProtected,  // not a protected drawing (or an engine without the entries): convert as usual
    kWritten,       // the work file was written from the drawing
    kFailed,        // not opened; the reason is the file layer's last error (nothing changed)
};

// With the loaded engine: when the file at the stored path is a protected
// drawing, asks for its passwords and writes it into the work file.
ProtectedRead read_protected_drawing(const ConverterLibrary& library, const char* path, const std::string& work);

// Whether the path's extension names a protected drawing (".gys", without
// regard to case).
bool is_protected_drawing_name(const char* path);
