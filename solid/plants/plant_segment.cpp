// Plant segments: defaults, copying, pieces and validating setters.
#include "solid/plants/plant_segment.h"

#include "solid/base/engine_exception.h"
#include "solid/plants/plant.h"
#include "solid/plants/plant_texts.h"

// Keeps the growth settings of one segment kind and the child pieces it gives off, with each piece
// pointing back at the segment that holds it. Copying, AddShape and SetShape therefore set that
// pointer anew, while the pointer to the plant is copied as it is and left for the plant to
// correct. The range setters raise before they store. The defaults do not go through the setters,
// so distributionFinish starts at 8 even where the plant has one generation.
CPlantSegment::CPlantSegment(int c, const CPlant* p)
    : part(),
      code(c),
      frequency(1),
      plant(p),
      gravityTolerance(1.0),
      heliotropicEffect(0.0),
      shadeTolerance(1.0),
      witheringEffect(0.0),
      distributionStart(1),
      distributionFinish(8),
      criticalQuantity(1.0) {}

CPlantSegment::CPlantSegment(const CPlantSegment& other)
    : part(other.part),
      code(other.code),
      frequency(other.frequency),
      plant(other.plant),
      gravityTolerance(other.gravityTolerance),
      heliotropicEffect(other.heliotropicEffect),
      shadeTolerance(other.shadeTolerance),
      witheringEffect(other.witheringEffect),
      distributionStart(other.distributionStart),
      distributionFinish(other.distributionFinish),
      criticalQuantity(other.criticalQuantity) {
    for (int i = 0; i < part.GetSize(); ++i) part[i].SetSegment(this);
}

CPlantSegment& CPlantSegment::operator=(const CPlantSegment& other) {
    if (this == &other) return *this;
    part = other.part;
    for (int i = 0; i < part.GetSize(); ++i) part[i].SetSegment(this);
    code = other.code;
    frequency = other.frequency;
    plant = other.plant;
    gravityTolerance = other.gravityTolerance;
    heliotropicEffect = other.heliotropicEffect;
    shadeTolerance = other.shadeTolerance;
    witheringEffect = other.witheringEffect;
    distributionStart = other.distributionStart;
    distributionFinish = other.distributionFinish;
    criticalQuantity = other.criticalQuantity;
    return *this;
}

CPlantSegment::~CPlantSegment() = default;

void CPlantSegment::SetRamify(int n) { part.SetSize(n, CSegmentShape(this)); }

void CPlantSegment::AddShape(const CSegmentShape& shape) {
    // Copied before the array is resized, so shape may be one of this segment's own pieces. With 2
    // pieces held, the new one lands at index 2.
    CSegmentShape piece(shape);
    piece.SetSegment(this);
    part.SetSize(part.GetSize() + 1, piece);
}

void CPlantSegment::SetShape(int i, const CSegmentShape& shape) {
    // A bad index throws here, before anything has changed.
    CSegmentShape& piece = part[i];
    piece = shape;
    piece.SetSegment(this);
}

// The range tests are written so that a value that is not a number fails
// them.

void CPlantSegment::SetFrequency(int n) {
    // Growing divides a segment's length by this number, so 0 must not get in.
    if (n < 1) SOLID_RAISE(PlantText::kPiecesBelow);
    if (n > 10) SOLID_RAISE(PlantText::kPiecesAbove);
    frequency = n;
}

// CheckGravity turns a frame by its angle from the vertical times g, so a larger value bends more:
// a horizontal frame turns 90 degrees at 1 and 45 at 0.5.
void CPlantSegment::SetGravityTolerance(double g) {
    if (!(g > 0.0)) SOLID_RAISE(PlantText::kGravityBelow);
    if (!(g <= 1.0)) SOLID_RAISE(PlantText::kGravityAbove);
    gravityTolerance = g;
}

// At 0 the frame is turned by no angle; at 1 it turns all the way to z + light, which is not the
// light's own direction.
void CPlantSegment::SetHeliotropicEffect(double h) {
    if (!(h >= 0.0)) SOLID_RAISE(PlantText::kHeliotropicBelow);
    if (!(h <= 1.0)) SOLID_RAISE(PlantText::kHeliotropicAbove);
    heliotropicEffect = h;
}

// CheckHeliotropism leaves the frame alone when the light measure is below s, so 0 rules out no
// point and 1 rules out the shaded ones.
void CPlantSegment::SetShadeTolerance(double s) {
    if (!(s >= 0.0)) SOLID_RAISE(PlantText::kShadeBelow);
    if (!(s <= 1.0)) SOLID_RAISE(PlantText::kShadeAbove);
    shadeTolerance = s;
}

void CPlantSegment::SetWitheringEffect(double w) {
    if (!(w >= 0.0)) SOLID_RAISE(PlantText::kWitheringBelow);
    if (!(w <= 1.0)) SOLID_RAISE(PlantText::kWitheringAbove);
    witheringEffect = w;
}

// The first generation, counting the root as 1, that gives off children. The upper limit is the
// plant's count at the time of this call.
void CPlantSegment::SetDistributionStart(int g) {
    if (g < 1) SOLID_RAISE(PlantText::kStartBelow);
    if (plant && g > plant->GetFrequency()) SOLID_RAISE(PlantText::kStartAbove);
    distributionStart = g;
}

// The last generation that still gives off children: with start 2 and finish 3, generations 2 and
// 3 do. It is not compared with the start.
void CPlantSegment::SetDistributionFinish(int g) {
    if (g < 1) SOLID_RAISE(PlantText::kFinishBelow);
    if (plant && g > plant->GetFrequency()) SOLID_RAISE(PlantText::kFinishAbove);
    distributionFinish = g;
}

void CPlantSegment::SetCriticalQuantity(double q) {
    if (!(q >= 0.0)) SOLID_RAISE(PlantText::kCriticalBelow);
    if (!(q <= 1.0)) SOLID_RAISE(PlantText::kCriticalAbove);
    criticalQuantity = q;
}
