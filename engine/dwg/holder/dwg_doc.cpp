#include "engine/dwg/holder/dwg_doc.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/dwg/holder/dwg_versions.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/r12/r12_file.h"
#include "engine/exchange/dxf/dxf_kit_defaults.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/od_error.h"
#include "platform/files/win_paths.h"
#include "platform/text/ascii_case.h"

namespace {

// The name "OdCrypt" stands for a service the kit may ask for; the DXF
// half has nothing to decrypt.
class DwgDocCryptName : public OdRxObject {};
DwgDocCryptName& dwg_doc_crypt_name()
{
    static DwgDocCryptName crypt;
    return crypt;
}

bool dwg_doc_is_dwg_bytes(const std::string& bytes)
{
    // A DWG file starts with its version code ("AC1015" ...).
    return bytes.size() >= 6 && bytes.compare(0, 2, "AC") == 0 &&
           bytes.find_first_not_of("0123456789", 2) >= 6;
}

}  // namespace

CDwgDoc::CDwgDoc() = default;

CDwgDoc::~CDwgDoc()
{
    database_.reset();
    if (running_) Close();
}

int CDwgDoc::Init(int)
{
    kitInitialize(&services_);
    kitPutService("OdCrypt", &dwg_doc_crypt_name());
    running_ = true;
    return 1;
}

int CDwgDoc::Reinit()
{
    Init(0);
    return 1;
}

bool CDwgDoc::IsDwgPath(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    return platform::to_ascii_upper(path.substr(dot + 1)).find("DWG") != std::string::npos;
}

int CDwgDoc::ReadFile(const char* path)
{
    reason_.clear();
    damaged_on_read_ = 0;
    try {
        const std::string posix = platform::resolve_stored_path(path ? path : "");
        std::string bytes;
        try {
            bytes = services_.readFile(posix);
        } catch (const OdError& e) {
            reason_ = e.code() == eFileNotFound ? "ファイルが見つかりません。"
                                                : "ファイルを読めません。";
            return 0;
        }
        // A file named DWG is read as one even when its first bytes say
        // otherwise (it is refused as a damaged DWG file then).
        if (IsDwgPath(posix) && !dwg_doc_is_dwg_bytes(bytes)) {
            KitReadReport report;
            auto db = kitReadDwg(bytes.data(), bytes.size(), &report);
            database_ = std::move(db);
            damaged_on_read_ = report.damaged;
            ltScale = database_->getLTSCALE();
            return 1;
        }
        return ReadBytes(bytes.data(), bytes.size());
    } catch (const OdError& e) {
        reason_ = e.what();
    } catch (const std::bad_alloc&) {
        reason_ = "メモリが足りません。";
    } catch (...) {
        reason_ = "ファイルを読めません。";
    }
    return 0;
}

int CDwgDoc::CreateDatabase()
{
    reason_.clear();
    try {
        database_ = kitCreateDatabase();
        return 1;
    } catch (const OdError& e) {
        reason_ = e.what();
    } catch (const std::bad_alloc&) {
        reason_ = "メモリが足りません。";
    } catch (...) {
        reason_ = "新しいデータベースを作れません。";
    }
    return 0;
}

int CDwgDoc::ReadBytes(const char* data, size_t size)
{
    reason_.clear();
    damaged_on_read_ = 0;
    try {
        const std::string head(data, size < 6 ? size : 6);
        // Later than R2007: the kit does not read their drawings whole yet,
        // so the drawing is refused rather than opened empty.
        if (dwg_doc_is_dwg_bytes(head) && head > "AC1021") {
            char why[160];
            std::snprintf(why, sizeof why, "この DWG 形式（%s）の読み込みには、まだ対応していません。", head.c_str());
            reason_ = why;
            return 0;
        }
        KitReadReport report;
        auto db = dwg_doc_is_dwg_bytes(head) ? kitReadDwg(data, size, &report) : kitReadDxf(data, size, &report);
        database_ = std::move(db);
        damaged_on_read_ = report.damaged;
        ltScale = database_->getLTSCALE();
        return 1;
    } catch (const OdError& e) {
        reason_ = e.what();
    } catch (const std::bad_alloc&) {
        reason_ = "メモリが足りません。";
    } catch (...) {
        reason_ = "ファイルを読めません。";
    }
    return 0;
}

int CDwgDoc::WriteFile(const char* path)
{
    reason_.clear();
    save_note_.clear();
    records_left_out_ = false;
    const char* version = dwgVersionRow(nVersionIndex).headerCode;
    // R12 and R10 DWG files (rows 0 and 1) are written by the kit's R12 room,
    // which counts what R12 cannot hold.
    const bool r12_dwg = bDwg && std::string(version) <= "AC1009";
    if (bDwg && !dwgCanWriteVersion(version)) {
        char why[160];
        std::snprintf(why, sizeof why, "この DWG 形式（%s）の保存には、まだ対応していません。", version);
        reason_ = why;
        return 0;
    }
    if (!database_) {
        reason_ = "書き出すデータベースがありません。";
        return 0;
    }
    try {
        // An existing file of the name in another case is the one replaced.
        const std::string posix = platform::resolve_stored_path(path ? path : "");
        KitWriteReport report;
        const std::string bytes = r12_dwg ? kitWriteDwgR12(*database_, version, &report)
                                  : bDwg    ? kitWriteDwg(*database_, version, &report)
                                            : kitWriteDxf(*database_, version, &report);
        services_.writeFile(posix, bytes);
        save_note_ = keptNote;
        if (report.omitted > 0) {
            // What the version could not hold, for the save to show.
            const std::string v = std::string(version) <= "AC1009" ? "R12" : std::string(version) == "AC1012" ? "R13" : "R14";
            char note[160];
            std::snprintf(note, sizeof note, "%s 形式で書けない図形 %d 個を省きました。", v.c_str(), report.omitted);
            if (!save_note_.empty()) save_note_ += '\n';
            save_note_ += note;
        }
        records_left_out_ = !save_note_.empty();
        for (const std::string* more : {&namesNote, &propertiesNote, &nearestNote}) {
            if (more->empty()) continue;
            if (!save_note_.empty()) save_note_ += '\n';
            save_note_ += *more;
        }
        if (!openLossesNote.empty()) {
            if (!save_note_.empty()) save_note_ += '\n';
            save_note_ += openLossesNote;
        }
        return 1;
    } catch (const OdError& e) {
        reason_ = e.code() == eFileWriteError ? "ファイルを書き込めません。" : e.what();
    } catch (const std::bad_alloc&) {
        reason_ = "メモリが足りません。";
    } catch (...) {
        reason_ = "ファイルを書き込めません。";
    }
    return 0;
}

int CDwgDoc::Close()
{
    database_.reset();
    kitRemoveService("OdCrypt");
    kitUninitialize();
    running_ = false;
    return 1;
}
