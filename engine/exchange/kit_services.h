// The services the kit is started with (files), and its service
// dictionary (named services such as "OdCrypt").  The kit runs between
// kitInitialize and kitUninitialize; one holder at a time.
#pragma once

#include <cstdint>
#include <string>

#include "engine/exchange/kit_class.h"

class OdDbSystemServices : public OdRxObject {
public:
    // The whole of an ordinary file (POSIX path); throws OdError
    // (eFileNotFound, eCantOpenFile, eOutOfMemory).
    virtual std::string readFile(const std::string& posix_path) = 0;
    // Replaces the file with the bytes, through a temporary file renamed
    // over it; throws OdError (eFileWriteError) and leaves the old file.
    virtual void writeFile(const std::string& posix_path, const std::string& bytes) = 0;
};

void kitInitialize(OdDbSystemServices* services);
void kitUninitialize();
bool kitIsRunning();
OdDbSystemServices* kitSystemServices();

// The service dictionary: putAt replaces, remove forgets a name.
void kitPutService(const std::string& name, OdRxObject* service);
void kitRemoveService(const std::string& name);
OdRxObject* kitService(const std::string& name);
