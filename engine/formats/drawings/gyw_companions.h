// The two text files beside a Gyw drawing that keep what the Gyw file
// cannot: its dimensions (".DIM", blocks of "key = value" lines) and its
// layer names (".LAY", "[Layer]" and "n=\"name\"" lines), written and read
// by the engine as the program does.  One instance per file and operation;
// the document opens and saves them through open_save_steps() when the
// profile asks ("bReadGywAsQuorvelDimObject" ... in "GywRead" and
// "GywWrite").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/formats/drawings/drawing_conversion.h"
#include "engine/records/record_cell.h"

class CTovwinDoc;

class CQuorvelGywIO {
public:
    CQuorvelGywIO();
    virtual ~CQuorvelGywIO();
    CQuorvelGywIO(const CQuorvelGywIO&) = delete;
    CQuorvelGywIO& operator=(const CQuorvelGywIO&) = delete;

    CTovwinDoc* m_pDoc = nullptr;

    // Every dimension of the document; false only when the file cannot be
    // made.  A document without dimension records leaves no file.
    bool WriteDimFile(const char* path);
    // A dimension appended for each block of the file; 0 when it cannot be
    // opened, else 1.
    int ReadDimFile(const char* path);
    // The layer names (false or 0 only when the file cannot be made or
    // opened), each under the layer its records take in the Gyw file (when
    // given: a layer of no name, or of no records when two meet, gives way).
    bool WriteLayFile(const char* path, const GywLayerNumbering* numbering = nullptr);
    int ReadLayFile(const char* path);

    // ---- helpers ----
    void WriteDimension(std::string& archive, const Cgyz* rec) const;
    // The dimensions inside a package (with the layer of the outermost
    // package whose layer is not 0); the count of dimension records met.
    int WritePackageDimensions(std::string& archive, const Cgyz* package, int layer) const;
    void InitDimension();
    void ParseBlock(const std::vector<std::string>& block);
    void ParseSubBlock(const std::vector<std::string>& sub);
    void SetDimensionValue(const std::string& name, const std::string& key, const std::string& value);
    // A ".LAY" line: false for a line to skip.
    static bool ReadLayerLine(const std::string& line, int& layer, std::string& name);
    static void WriteLayerLine(std::string& archive, int layer, const std::string& name);

    // The dimension being read: sixteen cells.
    static constexpr int kDimCells = 16;

private:
    Cgyz* m_pDimBuffer = nullptr;
    const char* m_Keywords[9];
};

// The companions of the Gyw file at `path` (its name with ".DIM" and
// ".LAY"), as the document's open and save steps call them.
void ReadGywCompanions(CTovwinDoc& doc, const char* path, int dim, int lay);
void WriteGywCompanions(CTovwinDoc& doc, const char* path, int dim, int lay,
                        const GywLayerNumbering* numbering = nullptr);
// The companion's path: the Gyw file's with the extension given.
std::string GywCompanionPath(const std::string& path, const char* extension);
