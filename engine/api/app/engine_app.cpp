#include "engine/api/app/engine_app.h"

#include <cstring>
#include <string>

#include "engine/document/references/file_caches.h"
#include "engine/document/doc_template.h"
#include "platform/crypto/secret_bytes.h"
#include "platform/files/ini_file.h"
#include "platform/process/library_symbols.h"

CGyzCadApp theApp;

namespace {
// An address inside the engine, to find the file it was loaded from.
const int kEngineAddressAnchor = 0;
}  // namespace

CGyzCadApp::CGyzCadApp()
    : m_pSymbolCache(std::make_shared<EngineFileCache>(kPrimSymbol, 1)),
      m_pOverlayCache(std::make_shared<EngineFileCache>(kPrimOverlay, 2)),
      m_pDocTemplate(std::make_shared<CTovDocTemplate>())
{
    ResetToDefaults();
    const std::string self = platform::own_file_path(&kEngineAddressAnchor);
    const std::size_t slash = self.rfind('/');
    m_strEngineFolder = slash == std::string::npos ? std::string() : self.substr(0, slash);
}

void CGyzCadApp::ResetToDefaults()
{
    m_dTolerance = 1e-6;
    m_dAngleTolerance = 1e-6;
    m_dTolerance2 = m_dTolerance * m_dTolerance;

    m_nDivision = 36;
    m_dDefTextSize = 1000.0;
    m_nTextGenten = 8;
    m_dTextAngle = 0.0;
    m_bSolidArrow = 0;
    m_bUseViewScale = 0;
    m_bTextScaleTransform = 0;
    m_bScaleAllTexts = 0;
    m_bUseLayer0 = 0;
    m_bLayerSearchWrap = 0;
    m_nDisplaySetting = 0;
    m_nHeaderValue[0] = 0;
    m_nHeaderValue[1] = 1;
    m_nHeaderValue[2] = 0;
    m_nHeaderValue[3] = 0;
    m_bEmbedFiles = 1;
    m_bEmbedExtData = 0;
    m_nDocumentValue = 0;
    m_bSavingCopy = 0;
    m_bOverlayEdit = 0;
    m_nMinReserveCells = 3000;
    m_nAperture = 15;
    m_bPositiveFontHeight = 0;

    m_clrBackground = 0xFFFFFF;
    m_clrSelect = 0x00C0FF;
    m_clrGrip = 0x000000;
    m_clrExtra = 0x0000FF;
    m_clrOption1 = 0x808080;
    m_clrOption2 = 0xC0C0C0;
    m_clrOption3 = 0x000000;
    m_nSnapMode = 0;
    m_nBlockPickMode = 0;
    m_bSegmentEndDistance = 1;
    m_bSnapQuadrants = 1;
    m_nSnapCompositeFlags = 0;
    m_bSnapCompositeLimit = 0;
    m_bSnapCurvePolylines = 0;
    m_bSnapSymbolBase = 0;
    m_bSnapTexts[0] = m_bSnapTexts[1] = m_bSnapTexts[2] = 1;
    m_dTextBoxPixels = 5.0;
    m_bTextWidthScreen = 1;
    m_bFillScreen = 1;
    m_nGripSize = 3;
    m_bVertexMarks = 0;
    m_nMarkerSize = 2;
    m_bArcPolygonScreen = 1;
    m_bFillPrint = 1;
    m_bTextWidthPrint = 1;
    m_bArcPolygonPrint = 1;
    m_nPointMarkMode = 1;
    m_dPointMarkSize = 2.5;
    m_nLineTypeMode = 0;
    m_bPrintColorsOnScreen = 0;
    m_nTrueWidthMode = 0;
    m_bGeometricPen = 0;
    m_nPenEndCap = 0x100;
    m_nPenJoin = 0x2000;
    m_bSimpleFont = 1;
    m_nOptions137 = 0;
    m_nImageKitMode = 0;
    m_bPatternShrink = 1;
    m_bPatternFinish = 1;
    for (int& v : m_nStoredValues) v = 0;
    m_bDrawImage3D = 1;
    m_bBackgroundSubstitute = 1;
    m_bFillBackgroundSubstitute = 0;
    m_bCirclePolygonScreen = 0;
    m_bCirclePolygonPrint = 0;
    m_nDrawOrder = 0;
    m_nNewDocValue148 = 1;
    m_nNewDocValue149 = 0;
    m_bGripsOnHighlight = 0;
    m_bScreenWidth = 1;
    m_bZeroWidthFilter = 1;
    m_bMergePen = 0;
    m_bSelectHighlight = 1;
    m_nEscapeInterval = 1000;
    m_bSymbolBox = 0;
    m_bDrawOverlayRecords = 0;
    m_bVectorFontScreen = 0;
    m_bVectorFontPrint = 0;
    m_bCurveControlPolygon = 0;
    m_bVertexMarksPattern = 0;
    m_nDefaultMarkType = 5;
    m_bAngleStep = 0;
    m_dAngleStep = 15.0;

    m_bMakeAllRefPackageExtRef = 1;
    m_nPrintRasMaxResolution = 300;
    m_nPrintRasMaxDIBSize = 0;
    m_bOldVerElementConvert = 0;
    m_bUpdateDimNo = 0;
    m_nExplodeSymbolBlock = 2;
    m_nExplodeOverlayBlock = 2;
    m_nExplodeOverlayLayer = 2;
    m_strSymbolFolder.clear();
    m_strMdlSymbolPath.clear();
    m_szTempFolder.clear();

    m_nSaveVersion = 0;
    m_nPlatformKind = 2;
    m_bAuxOpen = 0;
    m_bSecureProbe = 0;
    m_bOverlayOpen = 0;
    m_bTemplatePaperRotated = 0;
    m_nApplicationWord = 255;
    m_nSecureOpenMode = 0;
    m_bOCFTextScaleFitScale = 1;
    m_bOCFTextScaleFitBlock = 1;
    m_bOCFTextScaleFitSymbol = 1;
    m_bOCFArrowContinuous = 1;

    ClearFileKeyWrappingKey();

    std::memset(&m_DefTextStyle, 0, sizeof m_DefTextStyle);
    std::memset(&m_CurTextStyle, 0, sizeof m_CurTextStyle);
    SetTextStyleF64(m_DefTextStyle, text_style::kHeight, 1000.0);
    m_DefTextStyle.bytes[text_style::kFontType] = 0;
    SetFixedText(m_DefTextStyle.bytes + text_style::kFaceName, text_style::kFaceNameBytes, kVectorFontName);
}

int CGyzCadApp::GetDefTextStyle(TEXT_STYLE* target) const
{
    if (!target) return 0;
    *target = m_DefTextStyle;
    return 1;
}

int CGyzCadApp::SetFileKeyWrappingKey(const uint8_t* key, int length)
{
    ClearFileKeyWrappingKey();
    if (key == nullptr || length != static_cast<int>(sizeof m_FileKeyWrappingKey)) return 0;
    std::memcpy(m_FileKeyWrappingKey, key, sizeof m_FileKeyWrappingKey);
    m_bFileKeyWrappingKeySet = 1;
    return 1;
}

void CGyzCadApp::ClearFileKeyWrappingKey()
{
    platform::wipe_memory(m_FileKeyWrappingKey, sizeof m_FileKeyWrappingKey);
    m_bFileKeyWrappingKeySet = 0;
}

int CGyzCadApp::LoadSecuritySettings(const char* profilePath)
{
    if (profilePath == nullptr) return 0;
    platform::IniFile profile;
    if (!profile.load(profilePath)) return 0;
    const std::string* text = profile.find("Security", "FileKeyWrappingKey");
    if (text == nullptr || text->size() != 64) return 0;
    uint8_t key[32];
    int result = 1;
    for (int i = 0; i < 32 && result; ++i) {
        int byte = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = (*text)[2 * i + k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) result = 0;
            byte = byte * 16 + digit;
        }
        key[i] = static_cast<uint8_t>(byte);
    }
    if (result) SetFileKeyWrappingKey(key, 32);
    platform::wipe_memory(key, sizeof key);
    return result;
}
