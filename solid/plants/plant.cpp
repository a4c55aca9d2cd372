// Plants: defaults, copying, settings and the derived light maxima.
#include "solid/plants/plant.h"

#include <cmath>

#include "solid/base/angle_helpers.h"
#include "solid/base/engine_exception.h"
#include "solid/plants/omni_vector.h"
#include "solid/plants/plant_texts.h"

namespace {

// The division of the shared sampling directions a plant measures with.
constexpr int kSamplingDivision = 4;
// The most generations a plant grows.
constexpr int kMaxGenerations = 16;

}  // namespace

// Holds a plant's settings and keeps two maxima in step with them, by which the light measurements
// are later divided. The setters refuse a bad value before storing it, and the two ground setters
// end in SetDerived, which works out the sky limit and then both maxima from the shared sampling
// directions. The constructor sets the division of those directions before its own SetDerived,
// since the sums run over them. Copies take the maxima as they stand, point the copied segments at
// the new plant and start without a root.
CPlant::CPlant()
    : root(nullptr),
      frequency(1),
      part(),
      leaveSize(1.0),
      leaveTransparency(0.5),
      groundEffect(0.25),
      groundArea(90.0),
      groundAreaCos(0.0),
      maxIlluminance(0.0),
      maxLuminous(0.0) {
    // All three entries start as trunks and the next two lines recode 1 and 2, in the order
    // GetIndexOf and the getters count on.
    part.SetSize(3, CPlantSegment(CPlantSegment::kTrunk, this));
    part[1].SetCode(CPlantSegment::kBranch);
    part[2].SetCode(CPlantSegment::kLeaf);
    COmniVector::Unique().SetDivision(kSamplingDivision);
    SetDerived();
}

CPlant::CPlant(const CPlant& other)
    : root(nullptr),
      frequency(other.frequency),
      part(other.part),
      leaveSize(other.leaveSize),
      leaveTransparency(other.leaveTransparency),
      groundEffect(other.groundEffect),
      groundArea(other.groundArea),
      groundAreaCos(other.groundAreaCos),
      maxIlluminance(other.maxIlluminance),
      maxLuminous(other.maxLuminous) {
    for (int i = 0; i < part.GetSize(); ++i) part[i].SetPlant(this);
}

CPlant& CPlant::operator=(const CPlant& other) {
    // Without this exit, assigning a plant to itself would clear its root.
    if (this == &other) return *this;
    part = other.part;
    for (int i = 0; i < part.GetSize(); ++i) part[i].SetPlant(this);
    root = nullptr;
    frequency = other.frequency;
    leaveSize = other.leaveSize;
    leaveTransparency = other.leaveTransparency;
    groundEffect = other.groundEffect;
    groundArea = other.groundArea;
    groundAreaCos = other.groundAreaCos;
    maxIlluminance = other.maxIlluminance;
    maxLuminous = other.maxLuminous;
    return *this;
}

CPlant::~CPlant() = default;

void CPlant::SetFrequency(int n) {
    // Raise this count before setting a segment's distribution start or finish, which are checked
    // against it.
    if (n < 1) SOLID_RAISE(PlantText::kRamificationBelow);
    if (n > kMaxGenerations) SOLID_RAISE(PlantText::kRamificationAbove);
    frequency = n;
}

int CPlant::GetIndexOf(int code) {
    switch (code) {
    case CPlantSegment::kTrunk: return 0;
    case CPlantSegment::kBranch: return 1;
    case CPlantSegment::kLeaf: return 2;
    default: SOLID_RAISE(PlantText::kUnknownCode);
    }
}

// The range tests are written so that a value that is not a number fails
// them.

void CPlant::SetLeaveSize(double r) {
    if (!(r > 0.0)) SOLID_RAISE(PlantText::kLeafSizeBelow);
    leaveSize = r;
}

void CPlant::SetLeaveTransparency(double t) {
    if (!(t >= 0.0)) SOLID_RAISE(PlantText::kLeafTransparencyBelow);
    if (!(t <= 1.0)) SOLID_RAISE(PlantText::kLeafTransparencyAbove);
    leaveTransparency = t;
}

void CPlant::SetGroundEffect(double e) {
    if (!(e >= 0.0)) SOLID_RAISE(PlantText::kGroundEffectBelow);
    if (!(e <= 1.0)) SOLID_RAISE(PlantText::kGroundEffectAbove);
    groundEffect = e;
    SetDerived();
}

void CPlant::SetGroundArea(double degrees) {
    if (!(degrees >= 0.0)) SOLID_RAISE(PlantText::kGroundAreaBelow);
    if (!(degrees <= 180.0)) SOLID_RAISE(PlantText::kGroundAreaAbove);
    groundArea = degrees;
    SetDerived();
}

void CPlant::SetDerived() {
    // Has to come first, as both sums compare with it: 0 degrees gives -1 (all sky), 90 about 0
    // and 180 gives 1.
    groundAreaCos = -std::cos(TranslateRadian(groundArea));
    SetMaxIlluminance();
    SetMaxLuminous();
}

void CPlant::SetMaxIlluminance() {
    const CDynamic1D<CVector>& v = COmniVector::Unique().Get();
    double sum = 0.0;
    // The weights of an unshaded point: 6 sky directions and 4 ground ones at 0.25 would make 7.
    for (int i = 0; i < v.GetSize(); ++i) sum += v[i].z >= groundAreaCos ? 1.0 : groundEffect;
    maxIlluminance = sum;
}

void CPlant::SetMaxLuminous() {
    const CDynamic1D<CVector>& v = COmniVector::Unique().Get();
    CVector sum;
    // Opposite directions cancel: weights 1 and 0.25 leave 0.75 of the sky one.
    // MakeHeliotropicCoefficient takes a length of 1e-12 or less as no direction.
    for (int i = 0; i < v.GetSize(); ++i) sum += v[i].z >= groundAreaCos ? v[i] : v[i] * groundEffect;
    maxLuminous = sum.GetAbsolute();
}
