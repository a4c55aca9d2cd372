#include "engine/api/app/engine_environ.h"

#include <cmath>
#include <cstdint>

#include "engine/api/app/engine_app.h"
#include "engine/formats/drawings/drawing_profile.h"
#include "engine/document/open_save/open_save_steps.h"

namespace {

enum class EnvironType { Int16, Int32, UInt32, Double, DoubleFromInt };

struct EnvironRow {
    int id;
    EnvironType type;
    void* (*field)();
};

template <auto Member>
void* EnvironField()
{
    return &(engineSettings.*Member);
}

void* EnvironStored(int k) { return &engineSettings.m_nStoredValues[k]; }

const EnvironRow kEnvironRows[] = {
    {100, EnvironType::Int16, EnvironField<&EngineSettings::m_nSnapMode>},
    {101, EnvironType::Int16, EnvironField<&EngineSettings::m_nAperture>},
    {105, EnvironType::UInt32, EnvironField<&EngineSettings::m_clrBackground>},
    {106, EnvironType::UInt32, EnvironField<&EngineSettings::m_clrSelect>},
    {107, EnvironType::UInt32, EnvironField<&EngineSettings::m_clrExtra>},
    {108, EnvironType::UInt32, EnvironField<&EngineSettings::m_clrOption1>},
    {109, EnvironType::UInt32, EnvironField<&EngineSettings::m_clrOption2>},
    {110, EnvironType::Double, EnvironField<&EngineSettings::m_dTextBoxPixels>},
    {111, EnvironType::Int32, []() -> void* { return EnvironStored(0); }},
    {112, EnvironType::Int32, EnvironField<&EngineSettings::m_nDivision>},
    {113, EnvironType::Int32, EnvironField<&EngineSettings::m_bTextWidthScreen>},
    {114, EnvironType::Int32, EnvironField<&EngineSettings::m_bFillScreen>},
    {115, EnvironType::Int32, EnvironField<&EngineSettings::m_nGripSize>},
    {116, EnvironType::Int32, EnvironField<&EngineSettings::m_bVertexMarks>},
    {117, EnvironType::Int32, EnvironField<&EngineSettings::m_nMarkerSize>},
    {118, EnvironType::Int32, EnvironField<&EngineSettings::m_nBlockPickMode>},
    {119, EnvironType::Int32, EnvironField<&EngineSettings::m_bArcPolygonScreen>},
    {120, EnvironType::Int32, []() -> void* { return EnvironStored(1); }},
    {121, EnvironType::Int32, EnvironField<&EngineSettings::m_bFillPrint>},
    {122, EnvironType::Int32, EnvironField<&EngineSettings::m_bTextWidthPrint>},
    {123, EnvironType::Int32, EnvironField<&EngineSettings::m_bArcPolygonPrint>},
    {124, EnvironType::Int32, []() -> void* { return EnvironStored(2); }},
    {125, EnvironType::Int32, []() -> void* { return EnvironStored(3); }},
    {126, EnvironType::Int32, []() -> void* { return EnvironStored(4); }},
    {127, EnvironType::Int32, EnvironField<&EngineSettings::m_nPointMarkMode>},
    {128, EnvironType::DoubleFromInt, EnvironField<&EngineSettings::m_dPointMarkSize>},
    {129, EnvironType::Int32, EnvironField<&EngineSettings::m_nLineTypeMode>},
    {130, EnvironType::Int32, EnvironField<&EngineSettings::m_bPrintColorsOnScreen>},
    {131, EnvironType::Int32, EnvironField<&EngineSettings::m_nTrueWidthMode>},
    {132, EnvironType::Int32, []() -> void* { return EnvironStored(5); }},
    {133, EnvironType::Int32, EnvironField<&EngineSettings::m_bGeometricPen>},
    {134, EnvironType::Int32, EnvironField<&EngineSettings::m_nPenEndCap>},
    {135, EnvironType::Int32, EnvironField<&EngineSettings::m_nPenJoin>},
    {136, EnvironType::Int32, EnvironField<&EngineSettings::m_bSimpleFont>},
    {137, EnvironType::Int32, EnvironField<&EngineSettings::m_nOptions137>},
    {138, EnvironType::Int32, EnvironField<&EngineSettings::m_nImageKitMode>},
    {139, EnvironType::Int32, EnvironField<&EngineSettings::m_bPatternShrink>},
    {140, EnvironType::Int32, EnvironField<&EngineSettings::m_bPatternFinish>},
    {141, EnvironType::Int32, EnvironField<&EngineSettings::m_bSegmentEndDistance>},
    {150, EnvironType::Int32, EnvironField<&EngineSettings::m_bDrawImage3D>},
    {151, EnvironType::Int32, []() -> void* { return &drawing_exchange_settings().gywRead.readOrgPaste; }},
    {152, EnvironType::Int32, []() -> void* { return &drawing_exchange_settings().gypRead.readOrgPaste; }},
    {153, EnvironType::Int32, EnvironField<&EngineSettings::m_nSaveVersion>},
    {205, EnvironType::Int32, EnvironField<&EngineSettings::m_nSecureOpenMode>},
    {206, EnvironType::Int32, EnvironField<&EngineSettings::m_bBackgroundSubstitute>},
    {207, EnvironType::Int32, EnvironField<&EngineSettings::m_bFillBackgroundSubstitute>},
    {208, EnvironType::Int32, EnvironField<&EngineSettings::m_bCirclePolygonScreen>},
    {209, EnvironType::Int32, EnvironField<&EngineSettings::m_bCirclePolygonPrint>},
    {210, EnvironType::Int32, EnvironField<&EngineSettings::m_bSnapQuadrants>},
    {211, EnvironType::Int32, EnvironField<&EngineSettings::m_nDrawOrder>},
    {212, EnvironType::Int32, EnvironField<&EngineSettings::m_nNewDocValue148>},
    {213, EnvironType::Int32, EnvironField<&EngineSettings::m_nNewDocValue149>},
    {214, EnvironType::Int32, EnvironField<&EngineSettings::m_bGripsOnHighlight>},
};

const EnvironRow* EnvironFind(int id)
{
    for (const EnvironRow& row : kEnvironRows)
        if (row.id == id) return &row;
    return nullptr;
}

// A double truncated toward zero into 64 bits (NaN and the far ends clamp).
int64_t EnvironWhole(double v)
{
    if (std::isnan(v)) return 0;
    if (v >= 9.2e18) return INT64_MAX;
    if (v <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(v);
}

}  // namespace

int EngineEnvironGet(int id, double* value)
{
    *value = 0.0;
    const EnvironRow* row = EnvironFind(id);
    if (row == nullptr) return 0;
    void* p = row->field();
    switch (row->type) {
    case EnvironType::Int16: *value = static_cast<int16_t>(*static_cast<int*>(p)); break;
    case EnvironType::Int32: *value = *static_cast<int*>(p); break;
    case EnvironType::UInt32: *value = *static_cast<uint32_t*>(p); break;
    case EnvironType::Double:
    case EnvironType::DoubleFromInt: *value = *static_cast<double*>(p); break;
    }
    return 1;
}

int EngineEnvironSet(int id, double value)
{
    const EnvironRow* row = EnvironFind(id);
    if (row == nullptr) return 0;
    void* p = row->field();
    const int64_t whole = EnvironWhole(value);
    switch (row->type) {
    case EnvironType::Int16: *static_cast<int*>(p) = static_cast<int16_t>(whole); break;
    case EnvironType::Int32: *static_cast<int*>(p) = static_cast<int32_t>(whole); break;
    case EnvironType::UInt32: *static_cast<uint32_t*>(p) = static_cast<uint32_t>(whole); break;
    case EnvironType::Double: *static_cast<double*>(p) = value; break;
    case EnvironType::DoubleFromInt: *static_cast<double*>(p) = static_cast<double>(static_cast<int32_t>(whole)); break;
    }
    return 1;
}
