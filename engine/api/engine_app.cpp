/*
 * Defines the one application object and its starting settings. The constructor uses the same
 * reset that callers can run later, so both give the members listed there the same values.
 */
#include "engine/api/engine_app.h"

#include <cstring>

CGyzCadApp theApp;

CGyzCadApp::CGyzCadApp() { ResetToDefaults(); }

void CGyzCadApp::ResetToDefaults()
{
    m_dTolerance = 1e-6;
    m_dAngleTolerance = 1e-6;
    // Must follow the tolerance it is derived from: 1e-6 squared is 1e-12.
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
    m_bSavingCopy = 0;
    m_bOverlayEdit = 0;
    m_nMinReserveCells = 3000;

    m_nSaveVersion = 0;
    m_nSecureOpenMode = 0;
    m_bOCFTextScaleFitScale = 1;
    m_bOCFTextScaleFitBlock = 1;
    m_bOCFTextScaleFitSymbol = 1;
    m_bOCFArrowContinuous = 1;

    // Both styles are zeroed before the default one gets its height and face; the current style
    // stays all zero.
    std::memset(&m_DefTextStyle, 0, sizeof m_DefTextStyle);
    std::memset(&m_CurTextStyle, 0, sizeof m_CurTextStyle);
    SetTextStyleF64(m_DefTextStyle, text_style::kHeight, 1000.0);
    m_DefTextStyle.bytes[text_style::kFontType] = 0;
    SetFixedText(m_DefTextStyle.bytes + text_style::kFaceName, text_style::kFaceNameBytes, kVectorFontName);
}

int CGyzCadApp::GetDefTextStyle(TEXT_STYLE* target) const
{
    // A null target answers 0; otherwise the caller gets its own copy and 1.
    if (!target) return 0;
    *target = m_DefTextStyle;
    return 1;
}
