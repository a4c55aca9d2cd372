// The entries of the converter libraries the program loads by name for one
// conversion: the drawing engine and the JW-CAD bridge.  Both sides use these
// types: the program looks the entries up under these names, the libraries
// export them with C linkage.  Paths are stored paths (CP932, "\"
// separators, a drive letter); formats are chosen by the extensions.
#pragma once

// The engine's document, as its own header names it (an incomplete type
// here: the program only hands it back).  The entries are called through
// these types, so they must be the functions' own.
struct GyzDocument;

extern "C" {

// "Convert": converts the file at the source path into the file at the
// target path.  0 on success; any other number is a failure (the engine
// gives its document's error number, 2 when no document could be made).
using ConverterConvertFn = int (*)(const char* source, const char* target);

// "GyzSetInitPath": names the settings file (a stored path) that the next
// "GyzLoadProfile" or "Convert" reads; 0.  A converter without it reads its
// own file.
using EngineSetInitPathFn = int (*)(const char* path);

// The engine's document API, used to write a drawing in any of its formats.
// "GyzLoadProfile": reads the engine's settings file beside the library; 1.
using EngineLoadProfileFn = int (*)();
// "GyzNew": a new empty document, or null.
using EngineNewFn = GyzDocument* (*)();
// "GyzRead": opens the file into the document; 1 on success, 0 on failure.
using EngineReadFn = int (*)(GyzDocument* document, const char* path);
// "GyzSetValue": sets one value of the document (142: colour of layer
// `index`, 143: its line type, 150: frozen, which a DWG or DXF save writes
// frozen and not plotted); 1, or 0 for a null or locked document.
using EngineSetValueFn = int (*)(GyzDocument* document, int code, int index, double value);
// "GyzWrite": saves the document to the file; 1 on success, 0 on failure.
using EngineWriteFn = int (*)(GyzDocument* document, const char* path);
// "GyzDelete": closes and deletes the document; 1, 0 for a null document.
using EngineDeleteFn = int (*)(GyzDocument* document);
// "GyzGetOpenNotice": what the last successful "Convert" or "GyzRead"
// could not take whole from its file, as bits (kOpenNoticeDamaged: the file
// ended or was damaged early, only what came before was read;
// kOpenNoticeBlocksUnexpanded: block references whose expansion would pass
// what the drawing's size allows were left unexpanded, and stay in the
// drawing and its saves; kOpenNoticeExtendedData: entities carried other
// programs' extended data, which the drawing opened without;
// kOpenNoticeEmptyShapesLeftOut: lines and curves of no size were left out;
// kOpenNoticeEntitiesLeftOut: entities of kinds the drawing has no records
// for, such as proxy entities, were left out); 0 nothing.  A converter
// without it tells nothing.
using EngineGetOpenNoticeFn = int (*)();
// "GyzGetSaveNotice": what the last successful "Convert" or "GyzWrite" left
// out of the file it wrote, as bits (kSaveNoticeLeftOut: records the target
// format or version cannot hold; kSaveNoticeFilesLeftOut: files the drawing
// names that an archive could not take in; kSaveNoticeNamesLeftOut: layer
// names the format has no place for; kSaveNoticeOpenLosses: what the open of
// the drawing could not keep, other programs' extended data and true colours
// of outlines, is not in the file either; kSaveNoticeMadeNearest: colours,
// text sizes or layers the format holds fewer of were written as the
// nearest it holds; kSaveNoticeTextsSplit: multi-line texts were written as
// single-line texts, one a run of one look, in a format without them;
// kSaveNoticePropertiesLeftOut: properties of figures
// the format or version has no place for, line weights, line-type scales,
// polyline widths, true colours of outlines, were left out);
// 0 nothing.  A converter without it tells
// nothing.
using EngineGetSaveNoticeFn = int (*)();
// "GyzIsSecureFile": the protection of a drawing file, read without any
// password: 1 with the three flags set (the file has an open password, an
// edit password, print protection; all 0 for a file that is not ".gys"),
// 0 when the file cannot be read.
using EngineIsSecureFileFn = int (*)(const char* path, int* has_open_password, int* has_edit_password,
                                     int* print_protect);
// "GyzReadSecure": as "GyzRead" for a protected drawing, with the passwords
// the user gave (null: none); mode 2 refuses a drawing whose edit password
// is missing or wrong instead of opening it locked.  The engine forgets the
// passwords when the call returns.  1 on success, 0 on failure.
using EngineReadSecureFn = int (*)(GyzDocument* document, const char* path, int mode, const char* open_password,
                                   const char* edit_password);
// "GyzGetErrorNo": the error number of the last document call.
using EngineGetErrorNoFn = int (*)();

}  // extern "C"

namespace platform::converter_entry {
inline constexpr const char* kConvert = "Convert";
inline constexpr const char* kSetInitPath = "GyzSetInitPath";
inline constexpr const char* kLoadProfile = "GyzLoadProfile";
inline constexpr const char* kNew = "GyzNew";
inline constexpr const char* kRead = "GyzRead";
inline constexpr const char* kSetValue = "GyzSetValue";
inline constexpr const char* kWrite = "GyzWrite";
inline constexpr const char* kDelete = "GyzDelete";
inline constexpr const char* kGetOpenNotice = "GyzGetOpenNotice";
inline constexpr int kOpenNoticeDamaged = 1;
inline constexpr int kOpenNoticeBlocksUnexpanded = 2;
inline constexpr int kOpenNoticeExtendedData = 4;
inline constexpr int kOpenNoticeEmptyShapesLeftOut = 8;
inline constexpr int kOpenNoticeEntitiesLeftOut = 16;
inline constexpr const char* kIsSecureFile = "GyzIsSecureFile";
inline constexpr const char* kReadSecure = "GyzReadSecure";
inline constexpr const char* kGetErrorNo = "GyzGetErrorNo";
// The open mode of protected drawings that refuses opening them locked.
inline constexpr int kSecureOpenRefuseLocked = 2;
// Error numbers of protected drawings: no open password given, a wrong
// password, no edit password given (with the refusing mode).
inline constexpr int kErrorOpenPasswordMissing = 0x10017;
inline constexpr int kErrorWrongPassword = 0x1001D;
inline constexpr int kErrorEditPasswordMissing = 0x10020;
inline constexpr const char* kGetSaveNotice = "GyzGetSaveNotice";
inline constexpr int kSaveNoticeLeftOut = 1;
inline constexpr int kSaveNoticeFilesLeftOut = 2;
inline constexpr int kSaveNoticeNamesLeftOut = 4;
inline constexpr int kSaveNoticeOpenLosses = 8;
inline constexpr int kSaveNoticeMadeNearest = 16;
inline constexpr int kSaveNoticeTextsSplit = 32;
inline constexpr int kSaveNoticePropertiesLeftOut = 64;
inline constexpr int kLayerColor = 142;
inline constexpr int kLayerLineType = 143;
inline constexpr int kLayerFrozen = 150;
}  // namespace platform::converter_entry
