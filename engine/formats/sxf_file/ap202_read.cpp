// Reading the AP202 form (.p21): the table entries and assemblies are found
// when the file is opened, each feature is recovered from its instances
// when it is read.  Every reference is looked up and every parameter's
// kind checked; an instance that does not have the expected shape makes
// its feature fail alone.
#include <cmath>
#include <cstring>
#include <set>

#include "engine/formats/sxf_file/sxf_file_impl.h"
#include "engine/formats/sxf_file/sxf_predefined.h"
#include "engine/formats/sxf_file/sxf_table_codes.h"

namespace {

// Turns the parsed instances of an exchange structure into the SXF read model in two stages.
// ApIndex runs AprIndex once, which fills the code tables and the assemblies, whose feature lists
// hold only positions of instances. ApReadFeature later takes one such position, follows the
// references through AprView and builds the feature, using the code, layer, curve and figure maps
// the index left in the model, so the index has to run first. Helpers answer with null, false or a
// negative code, and a refusal is reported with the instance's line. A looked-up code of -1 means
// that nothing was found for the reference.
constexpr double kAprPi = 3.14159265358979323846;
// Limits how deep VisitFigures recurses, counting the sheet's items as depth 0, so a long chain of
// nested figures cannot exhaust the stack.
constexpr int kAprMaxFigureDepth = 64;

double AprDeg(double rad) { return rad * 180.0 / kAprPi; }

// Gives the direction in degrees from 0 up to but not including 360. atan2 ends at -180 to 180, so
// (0, -1) comes as -90 and is moved up to 270.
double AprAngleOf(double dx, double dy)
{
    double a = AprDeg(std::atan2(dy, dx));
    if (a < 0) a += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which has to become 0 again.
    if (a >= 360.0) a -= 360.0;
    return a;
}

// Checked access to the instance graph. A missing instance, an index past the end or a value of
// another kind gives null, false or an empty name, and the accessors that take a value accept
// null, so readers can chain calls with && and test once at the end. It keeps a reference to the
// structure, which must outlive the view.
class AprView {
public:
    explicit AprView(const ExchangeStructure& xs) : xs_(xs) {}

    const XsInstance* Inst(uint64_t n) const { return xs_.Find(n); }
    // The record of a simple instance of that entity, or null.
    const XsRecord* Simple(uint64_t n, std::string_view name) const
    {
        const XsInstance* in = xs_.Find(n);
        if (!in || in->complex || in->recordCount != 1) return nullptr;
        const XsRecord& r = xs_.RecordOf(*in);
        return r.name == name ? &r : nullptr;
    }
    std::string_view SimpleName(uint64_t n) const
    {
        const XsInstance* in = xs_.Find(n);
        if (!in || in->complex || in->recordCount != 1) return {};
        return xs_.RecordOf(*in).name;
    }
    // Parameters count from 0. For a simple instance whose entity starts with an inherited name,
    // as CARTESIAN_POINT does, the first attribute of its own is therefore at 1.
    const XsValue* P(const XsRecord& r, uint32_t i) const { return i < r.count ? &xs_.Param(r, i) : nullptr; }
    // A value or the value inside a typed value.
    const XsValue* Inner(const XsValue* v) const
    {
        // Opens one level only: a measure wrapping 5.0 gives the 5.0, and an empty typed value
        // gives null, which the callers refuse. A typed value inside another one stays typed and
        // fails their kind checks.
        if (v && v->kind == XsKind::kTyped) return v->count >= 1 ? &xs_.Item(*v, 0) : nullptr;
        return v;
    }
    bool Real(const XsValue* v, double& out) const
    {
        v = Inner(v);
        // An integer passes as a real and is read from the same field, so the parser has to fill
        // real for both kinds.
        if (!v || (v->kind != XsKind::kReal && v->kind != XsKind::kInt)) return false;
        out = v->real;
        // out is already written at this point, so after a false return it can hold a value that
        // is not finite.
        return std::isfinite(out);
    }
    bool Int(const XsValue* v, int& out) const
    {
        v = Inner(v);
        if (!v || v->kind != XsKind::kInt || v->integer < -2147483647 || v->integer > 2147483647) return false;
        out = static_cast<int>(v->integer);
        return true;
    }
    bool Ref(const XsValue* v, uint64_t& out) const
    {
        if (!v || v->kind != XsKind::kRef) return false;
        out = static_cast<uint64_t>(v->integer);
        return true;
    }
    bool Str(const XsValue* v, std::string& out, std::size_t limit = 256) const
    {
        v = Inner(v);
        if (!v || v->kind != XsKind::kString) return false;
        out = DecodeExchangeString(v->text, limit);
        return true;
    }
    bool Enum(const XsValue* v, std::string_view& out) const
    {
        if (!v || v->kind != XsKind::kEnum) return false;
        out = v->text;
        return true;
    }
    // The references of a list value.
    bool Refs(const XsValue* v, std::vector<uint64_t>& out) const
    {
        // Appends to out without clearing it. At the first item that is not a reference it returns
        // false, but the references before it stay in out; the index ignores the result in several
        // places and works on with that readable beginning of the list.
        if (!v || v->kind != XsKind::kList) return false;
        for (uint32_t i = 0; i < v->count; ++i) {
            uint64_t r = 0;
            if (!Ref(&xs_.Item(*v, i), r)) return false;
            out.push_back(r);
        }
        return true;
    }
    const XsValue* ListItem(const XsValue* v, uint32_t i) const
    {
        if (!v || v->kind != XsKind::kList || i >= v->count) return nullptr;
        return &xs_.Item(*v, i);
    }
    bool Point(uint64_t n, double& x, double& y) const
    {
        const XsRecord* r = Simple(n, "CARTESIAN_POINT");
        if (!r) return false;
        const XsValue* l = P(*r, 1);
        // Only the first two coordinates count. A list with fewer fails, since ListItem gives null
        // past the end; a third one is ignored.
        return Real(ListItem(l, 0), x) && Real(ListItem(l, 1), y);
    }
    bool Direction(uint64_t n, double& dx, double& dy) const
    {
        const XsRecord* r = Simple(n, "DIRECTION");
        if (!r) return false;
        const XsValue* l = P(*r, 1);
        return Real(ListItem(l, 0), dx) && Real(ListItem(l, 1), dy);
    }
    // AXIS2_PLACEMENT_2D: its point and the angle of its direction (0 when unset).
    bool Axis(uint64_t n, double& x, double& y, double& angle) const
    {
        const XsRecord* r = Simple(n, "AXIS2_PLACEMENT_2D");
        uint64_t pt = 0;
        if (!r || !Ref(P(*r, 1), pt) || !Point(pt, x, y)) return false;
        angle = 0.0;
        uint64_t dir = 0;
        // An unset direction is not a reference, so the angle stays 0. A direction that is given
        // but cannot be read fails the whole placement instead of passing as 0.
        if (Ref(P(*r, 2), dir)) {
            double dx = 0, dy = 0;
            if (!Direction(dir, dx, dy)) return false;
            angle = AprAngleOf(dx, dy);
        }
        return true;
    }
    // A dimension's value callout, or a styled item that wraps one: not a
    // feature of its own.
    bool IsValueCallout(uint64_t n) const
    {
        if (Part(n, "STRUCTURED_DIMENSION_CALLOUT")) return true;
        // A simple STYLED_ITEM carries its inherited name as parameter 0, so the styled item is
        // parameter 2. Within a complex instance each part holds only its own attributes, and
        // there the item is parameter 1, as in the other readers.
        const XsRecord* st = Simple(n, "STYLED_ITEM");
        uint64_t inner = 0;
        return st && Ref(P(*st, 2), inner) && Part(inner, "STRUCTURED_DIMENSION_CALLOUT");
    }
    const XsRecord* Part(uint64_t n, std::string_view name) const
    {
        const XsInstance* in = xs_.Find(n);
        return in ? xs_.PartNamed(*in, name) : nullptr;
    }

private:
    const ExchangeStructure& xs_;
};

struct AprCurveCodes {
    int color = -1, type = -1, width = -1;
};

// -1 cannot be mistaken for a stored code: AddTable enters only codes above 0, and the lowest
// layer stored is the 0 of the dummy layer.
int AprLookup(const std::unordered_map<uint64_t, int>& m, uint64_t n)
{
    const auto it = m.find(n);
    return it == m.end() ? -1 : it->second;
}

}  // namespace

namespace {

// The index of an AP202 file: a first walk over the instances finds the
// table entries and the instances the later steps start from (layer
// usages, the sheet, composite curves and titles); then the layers, the
// composite curves, the sheet and the composite figures it reaches.
class AprIndex {
public:
    AprIndex(SxfFileImpl& self, SxfReadModel& r) : self_(self), r_(r), xs_(r.xs), v_(r.xs), codes_(self.lengthTol) {}
    // The order matters. Layers and Curves need the invisible set, the codes and the styled items
    // from the complete walk, and FigureOrder starts from the sheetItems_ that Sheet fills. Curves
    // and Figures share number_, so swapping them would renumber the assemblies.
    void Run()
    {
        r_.styledItemOf.reserve(xs_.instances.size() / 4);
        for (uint32_t i = 0; i < xs_.instances.size(); ++i) Walk(i);
        Layers();
        Curves();
        Sheet();
        Figures(FigureOrder());
    }

private:
    void AddTable(int type, SxfTableEntry& e, uint64_t number, int line, std::unordered_map<uint64_t, int>* byInstance);
    void Walk(uint32_t i);
    void UserLineType(const XsRecord& rec, SxfTableEntry& e);
    void Layers();
    void Curves();
    void Sheet();
    void SheetFeatures(const XsInstance& in, SxfSheet& sheet, SxfReadAssemblyItem& a);
    void VisitFigures(const std::vector<uint64_t>& items, int depth, std::set<uint64_t>& visited, std::vector<uint64_t>& order) const;
    std::vector<uint64_t> FigureOrder() const;
    void Figures(const std::vector<uint64_t>& order);

    SxfFileImpl& self_;
    SxfReadModel& r_;
    const ExchangeStructure& xs_;
    AprView v_;
    SxfReadCodes codes_;
    // Positions in xs_.instances, in file order. invisible_ and sheetItems_ hold instance numbers
    // instead, so the two kinds must not be mixed.
    std::vector<uint32_t> usages_, sheets_, curves_, titles_;
    std::set<uint64_t> invisible_;
    std::vector<uint64_t> sheetItems_;
    int number_ = 1;  // the assemblies': the sheet 1, then the curves and the figures
};

// Enters one table entry. The type is set first, before the entry is copied into the item and
// passed to Assign.
void AprIndex::AddTable(int type, SxfTableEntry& e, uint64_t number, int line, std::unordered_map<uint64_t, int>* byInstance)
{
    e.type = type;
    SxfReadTableItem item;
    item.entry = e;
    item.line = line;
    item.code = codes_.Assign(e);
    // An entry that got no code still goes into the table below, but not into this map, so a
    // reference to it later looks up as -1.
    if (byInstance && item.code > 0) (*byInstance)[number] = item.code;
    r_.tables[type].push_back(std::move(item));
}

// One instance of the first walk: a table entry, or one a later step reads.
void AprIndex::Walk(uint32_t i)
{
    const AprView& v = v_;
    const XsInstance& in = xs_.instances[i];
    // A complex instance is of interest here only as a styled item; the entity names compared
    // below are those of simple instances.
    if (in.complex) {
        const XsRecord* styled = xs_.PartNamed(in, "STYLED_ITEM");
        uint64_t item = 0;
        // Maps the styled thing to the root that styles it. emplace keeps the first root, so a
        // second one for the same item changes nothing.
        if (styled && v.Ref(v.P(*styled, 1), item)) r_.styledItemOf.emplace(item, in.number);
        return;
    }
    const XsRecord& rec = xs_.RecordOf(in);
    SxfTableEntry e;
    std::string s;
    if (rec.name == "DRAUGHTING_PRE_DEFINED_COLOUR") {
        v.Str(v.P(rec, 0), s);
        SetSxfName(e.predefinedColour.name, s);
        AddTable(kSxfPredefinedColour, e, in.number, in.line, &r_.colourCode);
    } else if (rec.name == "COLOUR_RGB") {
        v.Str(v.P(rec, 0), s);
        // A component that cannot be read keeps -1, which lies outside 0 to 1 and so stays -1 in
        // the user colour.
        double c[3] = {-1, -1, -1};
        for (uint32_t k = 0; k < 3; ++k) v.Real(v.P(rec, k + 1), c[k]);
        // A colour given by components can still be a predefined one: the name then starts with
        // $$SXF_, whose six characters are cut off, and the components are not used. Both kinds
        // share one code map, so a style need not know which it refers to.
        if (s.rfind("$$SXF_", 0) == 0) {
            SetSxfName(e.predefinedColour.name, s.substr(6));
            AddTable(kSxfPredefinedColour, e, in.number, in.line, &r_.colourCode);
        } else {
            // Components from 0 to 1 are scaled to 0 to 255 and rounded to the nearest: 0.5 gives
            // 127.5, plus 0.5 is 128. Values outside the range become -1.
            int* out[3] = {&e.userColour.red, &e.userColour.green, &e.userColour.blue};
            for (int k = 0; k < 3; ++k)
                *out[k] = c[k] >= 0 && c[k] <= 1.0 ? static_cast<int>(c[k] * 255.0 + 0.5) : -1;
            AddTable(kSxfUserColour, e, in.number, in.line, &r_.colourCode);
        }
    } else if (rec.name == "DRAUGHTING_PRE_DEFINED_CURVE_FONT") {
        v.Str(v.P(rec, 0), s);
        SetSxfName(e.predefinedLineType.name, s);
        AddTable(kSxfPredefinedLineType, e, in.number, in.line, &r_.lineTypeCode);
    } else if (rec.name == "CURVE_STYLE_FONT") {
        UserLineType(rec, e);
        AddTable(kSxfUserLineType, e, in.number, in.line, &r_.lineTypeCode);
    } else if (rec.name == "LENGTH_MEASURE_WITH_UNIT") {
        // Each such instance enters the width table, whether or not a curve style refers to it. -1
        // is what Assign sees when the parameter is not a number.
        e.width.width = -1;
        v.Real(v.P(rec, 0), e.width.width);
        AddTable(kSxfLineWidth, e, in.number, in.line, &r_.widthCode);
    } else if (rec.name == "EXTERNALLY_DEFINED_TEXT_FONT") {
        v.Str(v.P(rec, 0), s);
        SetSxfName(e.font.name, s);
        AddTable(kSxfTextFont, e, in.number, in.line, &r_.fontCode);
        // Kept even when the font got no code, because AprReadText needs the name to work out the
        // text's offset.
        r_.fontNameOf[in.number] = s;
    } else if (rec.name == "PRESENTATION_LAYER_USAGE") {
        usages_.push_back(i);
    } else if (rec.name == "INVISIBILITY") {
        std::vector<uint64_t> refs;
        v.Refs(v.P(rec, 0), refs);
        // The numbers can be layer assignments, which Layers asks for, or styled items, which
        // Curves asks for.
        invisible_.insert(refs.begin(), refs.end());
    } else if (rec.name == "DRAWING_SHEET_REVISION_USAGE") {
        sheets_.push_back(i);
    } else if (rec.name == "COMPOSITE_CURVE") {
        curves_.push_back(i);
    } else if (rec.name == "DRAUGHTING_TITLE") {
        titles_.push_back(i);
    }
}

// A user line type: its name and up to four dash and gap pairs.
void AprIndex::UserLineType(const XsRecord& rec, SxfTableEntry& e)
{
    const AprView& v = v_;
    std::string s;
    v.Str(v.P(rec, 0), s);
    SetSxfName(e.userLineType.name, s);
    std::vector<uint64_t> patterns;
    v.Refs(v.P(rec, 1), patterns);
    // segment counts pitches, not pairs: each pattern adds a dash and a gap, so two patterns end
    // at 4 and the largest allowed number of patterns at 8.
    e.userLineType.segment = 0;
    if (patterns.size() > 4) {
        e.userLineType.segment = 10;  // refused by the code check
        return;
    }
    for (uint64_t p : patterns) {
        const XsRecord* pr = v.Simple(p, "CURVE_STYLE_FONT_PATTERN");
        double a = 0, b = 0;
        if (!pr || !v.Real(v.P(*pr, 0), a) || !v.Real(v.P(*pr, 1), b)) {
            // 1 is a count that whole pairs cannot give, so it marks a line type with an
            // unreadable pattern. Pitches stored before it stay.
            e.userLineType.segment = 1;
            break;
        }
        e.userLineType.pitch[e.userLineType.segment++] = a;
        e.userLineType.pitch[e.userLineType.segment++] = b;
    }
}

// Layers, in the order of their usages.
void AprIndex::Layers()
{
    const AprView& v = v_;
    for (uint32_t u : usages_) {
        const XsRecord& rec = xs_.RecordOf(xs_.instances[u]);
        uint64_t pla = 0;
        // A usage whose assignment or layer name cannot be read is reported and skipped, and the
        // remaining layers are still read.
        const XsRecord* assignment = v.Ref(v.P(rec, 0), pla) ? v.Simple(pla, "PRESENTATION_LAYER_ASSIGNMENT") : nullptr;
        std::string name;
        if (!assignment || !v.Str(v.P(*assignment, 0), name)) {
            self_.Fail(kSxfErrNotSxfEntity, "layer_feature", "画層の割り当てが読めません", xs_.instances[u].line);
            continue;
        }
        std::vector<uint64_t> items;
        v.Refs(v.P(*assignment, 2), items);
        if (name == "$$SXF_dummy_layer_for_subfigure") {
            // Plain assignment, so the dummy layer's 0 replaces a layer given earlier. Real layers
            // use emplace below, so they neither replace this 0 nor the layer of an earlier usage.
            // The dummy layer gets no table entry.
            for (uint64_t it : items) r_.layerOfRoot[it] = 0;
            continue;
        }
        SxfTableEntry e;
        e.type = kSxfLayer;
        SetSxfName(e.layer.name, name);
        // Visibility is asked of the assignment's number, not the usage's. Walk has seen the whole
        // file by now, so it does not matter where the INVISIBILITY stands.
        e.layer.lflag = invisible_.count(pla) ? 0 : 1;
        SxfReadTableItem item;
        item.entry = e;
        item.line = xs_.instances[u].line;
        item.code = codes_.Assign(e);
        // A layer that got no code stays in the table, but its items get no entry here and look up
        // as -1.
        if (item.code > 0)
            for (uint64_t it : items) r_.layerOfRoot.emplace(it, item.code);
        r_.tables[kSxfLayer].push_back(std::move(item));
    }
}

// Composite curves, numbered 2, 3, ... in file order.
void AprIndex::Curves()
{
    const AprView& v = v_;
    for (uint32_t c : curves_) {
        const XsInstance& in = xs_.instances[c];
        const XsRecord& rec = xs_.RecordOf(in);
        SxfReadAssemblyItem a;
        a.line = in.line;
        a.number = ++number_;
        // Fill areas name their outline and holes by this assembly number, found through the
        // instance number of the COMPOSITE_CURVE.
        r_.curveNumber[in.number] = a.number;
        auto cc = std::make_unique<SxfCompositeCurve>();
        cc->color = cc->type = cc->line_width = -1;
        // A curve without a styling root keeps -1 for its three codes and the default flag.
        // INVISIBILITY is checked against the root's number, not against the curve's.
        const auto root = r_.styledItemOf.find(in.number);
        if (root != r_.styledItemOf.end()) {
            int codes3[3] = {-1, -1, -1};
            self_.ApCurveStyleOf(root->second, codes3);
            cc->color = codes3[0];
            cc->type = codes3[1];
            cc->line_width = codes3[2];
            cc->flag = invisible_.count(root->second) ? 0 : 1;
        }
        a.record = std::move(cc);
        std::vector<uint64_t> segments;
        v.Refs(v.P(rec, 1), segments);
        for (uint64_t s : segments) {
            const XsRecord* seg = v.Simple(s, "COMPOSITE_CURVE_SEGMENT");
            uint64_t curve = 0;
            // A segment that cannot be followed is kept, with the curve's own line and a source
            // past the end of the instances, so that ApReadFeature reports it when its turn comes.
            const XsInstance* ci = seg && v.Ref(v.P(*seg, 2), curve) ? v.Inst(curve) : nullptr;
            SxfReadFeatureItem f;
            f.line = ci ? ci->line : in.line;
            // Makes ApReadFeature take the instance as a bare curve, without a styled item around
            // it.
            f.memberOf = 1;
            // The subtraction gives the instance's position because Inst hands out pointers into
            // xs_.instances.
            f.source = ci ? static_cast<uint32_t>(ci - xs_.instances.data()) : UINT32_MAX;
            a.features.push_back(f);
        }
        r_.assemblies[kSxfCompositeCurve].push_back(std::move(a));
    }
}

// The sheet: its size and name, and the features on it.
void AprIndex::Sheet()
{
    const AprView& v = v_;
    if (sheets_.size() > 1)
        self_.Fail(kSxfErrSecondSheet, "drawing_sheet_feature", "用紙が二つ以上あります。最初の用紙を読みます", xs_.instances[sheets_[1]].line);
    // Without a sheet no sheet assembly is made, and sheetItems_ stays empty, so no composite
    // figure is reached either.
    if (sheets_.empty()) return;
    const XsInstance& in = xs_.instances[sheets_[0]];
    const XsRecord& usage = xs_.RecordOf(in);
    uint64_t dsrN = 0, revN = 0;
    const XsRecord* dsr = v.Ref(v.P(usage, 0), dsrN) ? v.Simple(dsrN, "DRAWING_SHEET_REVISION") : nullptr;
    v.Ref(v.P(usage, 1), revN);
    auto sheet = std::make_unique<SxfSheet>();
    SxfReadAssemblyItem a;
    a.line = in.line;
    a.number = 1;
    if (dsr) {
        std::string name;
        v.Str(v.P(*dsr, 0), name);
        // 9 is the free size and stays unless the name contains A0 to A4; a name with A3 gives 3.
        // The loop does not stop at a match, so with several the highest digit counts.
        sheet->type = 9;
        for (int t = 0; t <= 4; ++t)
            if (name.find("A" + std::to_string(t)) != std::string::npos) sheet->type = t;
        // Only the word vertical gives 0; a name that states no orientation gives 1.
        sheet->orient = name.find("vertical") != std::string::npos ? 0 : 1;
        v.Refs(v.P(*dsr, 1), sheetItems_);
    } else {
        self_.Fail(kSxfErrNotSxfEntity, "drawing_sheet_feature", "用紙の定義が読めません", in.line);
    }
    // A title belongs to the sheet when its list names the revision the sheet's usage refers to.
    // If several do, the last in the file gives the name.
    for (uint32_t t : titles_) {
        const XsRecord& title = xs_.RecordOf(xs_.instances[t]);
        std::vector<uint64_t> revs;
        v.Refs(v.P(title, 0), revs);
        for (uint64_t rv : revs)
            if (rv == revN) {
                std::string name;
                v.Str(v.P(title, 2), name);
                SetSxfName(sheet->name, name);
            }
    }
    // Needs type and sheetItems_ set above: the type decides whether the box is used. After an
    // unreadable definition the list is empty, and the sheet is still added, without features.
    SheetFeatures(in, *sheet, a);
    a.record = std::move(sheet);
    r_.assemblies[kSxfSheet].push_back(std::move(a));
}

// The sheet's items: its box gives a free size, the rest are features.
void AprIndex::SheetFeatures(const XsInstance& in, SxfSheet& sheet, SxfReadAssemblyItem& a)
{
    const AprView& v = v_;
    for (uint64_t it : sheetItems_) {
        const XsInstance* ii = v.Inst(it);
        if (!ii) {
            // Reported against the sheet's own line, since the missing instance has none; the
            // other items are still read.
            self_.Fail(kSxfErrNotSxfEntity, "", "参照先のインスタンスがありません", in.line);
            continue;
        }
        const std::string_view n = v.SimpleName(it);
        if (n == "AXIS2_PLACEMENT_2D" || v.IsValueCallout(it)) continue;
        if (n == "PLANAR_BOX") {
            const XsRecord* box = v.Simple(it, "PLANAR_BOX");
            double sx = 0, sy = 0;
            // Sheets of type 0 to 4 ignore the box. The size is cut to whole units, so 841.5
            // becomes 841, and the limits keep the cast within int, with 0 for a size that is not
            // usable.
            if (sheet.type == 9 && v.Real(v.P(*box, 1), sx) && v.Real(v.P(*box, 2), sy)) {
                sheet.x = sx > 0 && sx < 2e9 ? static_cast<int>(sx) : 0;
                sheet.y = sy > 0 && sy < 2e9 ? static_cast<int>(sy) : 0;
            }
            continue;
        }
        SxfReadFeatureItem f;
        f.line = ii->line;
        f.source = static_cast<uint32_t>(ii - xs_.instances.data());
        a.features.push_back(f);
    }
}

// Walks the placements depth first and appends a figure after the figures inside it: if the sheet
// places A and A places B, the order is B, A. That lets a definition come before its uses.
void AprIndex::VisitFigures(const std::vector<uint64_t>& items, int depth, std::set<uint64_t>& visited,
                            std::vector<uint64_t>& order) const
{
    const AprView& v = v_;
    // Figures deeper than the limit are left unmarked, so a shorter path can still reach them. If
    // none does, they get no name and their placement is refused as undefined.
    if (depth > kAprMaxFigureDepth) return;
    for (uint64_t it : items) {
        if (!v.Part(it, "ANNOTATION_SUBFIGURE_OCCURRENCE")) continue;
        const XsRecord* styled = v.Part(it, "STYLED_ITEM");
        // A figure is identified by its SYMBOL_REPRESENTATION_MAP, which its placements share, so
        // several placements lead to one definition.
        uint64_t sym = 0, map = 0;
        const XsRecord* mapped = styled && v.Ref(v.P(*styled, 1), sym) ? v.Part(sym, "MAPPED_ITEM") : nullptr;
        if (!mapped || !v.Ref(v.P(*mapped, 0), map) || visited.count(map)) continue;
        // Marked before descending, so a figure that places itself, directly or through others, is
        // skipped at the second meeting and the recursion ends.
        visited.insert(map);
        const XsRecord* srm = v.Simple(map, "SYMBOL_REPRESENTATION_MAP");
        uint64_t rep = 0;
        const XsRecord* dsr = srm && v.Ref(v.P(*srm, 1), rep) ? v.Simple(rep, "DRAUGHTING_SUBFIGURE_REPRESENTATION") : nullptr;
        if (!dsr) continue;
        std::vector<uint64_t> inner;
        v.Refs(v.P(*dsr, 1), inner);
        VisitFigures(inner, depth + 1, visited, order);
        order.push_back(map);
    }
}

// Composite figures reachable from the sheet, each before the figures
// that place it.
std::vector<uint64_t> AprIndex::FigureOrder() const
{
    std::set<uint64_t> visited;
    std::vector<uint64_t> order;
    VisitFigures(sheetItems_, 0, visited, order);
    return order;
}

void AprIndex::Figures(const std::vector<uint64_t>& order)
{
    const AprView& v = v_;
    std::set<std::string> figureNames;
    for (uint64_t map : order) {
        // These lookups are used without a null test because VisitFigures orders only maps whose
        // map record and representation were both found.
        const XsRecord* srm = v.Simple(map, "SYMBOL_REPRESENTATION_MAP");
        uint64_t rep = 0;
        v.Ref(v.P(*srm, 1), rep);
        const XsRecord* dsr = v.Simple(rep, "DRAUGHTING_SUBFIGURE_REPRESENTATION");
        std::string name;
        v.Str(v.P(*dsr, 0), name, 256 + 16);  // the prefix does not count
        auto fig = std::make_unique<SxfFigureDefinition>();
        // 4 is also the flag of a name without a known prefix. A prefix found below is cut off, so
        // $$SXF_G_plan gives flag 3 and the name plan.
        fig->flag = 4;
        static const struct {
            const char* prefix;
            int flag;
        } prefixes[4] = {{"$$SXF_FM_", 1}, {"$$SXF_FG_", 2}, {"$$SXF_G_", 3}, {"$$SXF_P_", 4}};
        for (const auto& p : prefixes)
            if (name.rfind(p.prefix, 0) == 0) {
                fig->flag = p.flag;
                name = name.substr(std::string_view(p.prefix).size());
                break;
            }
        // The name is compared in the form SetSxfName stores, so two names that become equal only
        // when stored count as duplicates.
        SxfFigureDefinition probe;
        SetSxfName(probe.name, name);
        // A refused duplicate gets no entry in figureNameOfMap, so placements of it are refused as
        // well. The number is not advanced for it either.
        if (!figureNames.insert(std::string(SxfNameView(probe.name))).second) {
            self_.Fail(kSxfErrDuplicateName, "sfig_org_feature", "同じ名前の複合図形が二つあります。後のものは読みません", v.Inst(map)->line);
            continue;
        }
        SetSxfName(fig->name, name);
        name = std::string(SxfNameView(fig->name));
        // The stored form of the name, which AprReadSubfigure copies into the placements.
        r_.figureNameOfMap[map] = name;
        SxfReadAssemblyItem a;
        a.line = v.Inst(map)->line;
        a.number = ++number_;
        a.record = std::move(fig);
        std::vector<uint64_t> items;
        v.Refs(v.P(*dsr, 1), items);
        for (uint64_t it : items) {
            const XsInstance* ii = v.Inst(it);
            if (!ii || v.SimpleName(it) == "AXIS2_PLACEMENT_2D" || v.IsValueCallout(it)) continue;
            SxfReadFeatureItem f;
            f.line = ii->line;
            f.source = static_cast<uint32_t>(ii - xs_.instances.data());
            a.features.push_back(f);
        }
        r_.assemblies[kSxfCompositeFigure].push_back(std::move(a));
    }
}

}  // namespace

// Needs the parsed structure in read. It returns 0 whatever is found: problems with single entries
// are reported through Fail, and indexing goes on.
int SxfFileImpl::ApIndex()
{
    AprIndex(*this, *read).Run();
    return 0;
}

// The colour, line-type and width codes of a styled root's curve style.
void SxfFileImpl::ApCurveStyleOf(uint64_t root, int codes[3])
{
    AprView v(read->xs);
    const XsRecord* styled = v.Part(root, "STYLED_ITEM");
    uint64_t psaN = 0;
    // Only the first style of the first assignment is followed. When the chain breaks, codes is
    // left untouched, so the callers fill it with -1 beforehand.
    const XsRecord* psa = styled && v.Ref(v.ListItem(v.P(*styled, 0), 0), psaN) ? v.Simple(psaN, "PRESENTATION_STYLE_ASSIGNMENT") : nullptr;
    uint64_t csN = 0;
    const XsRecord* cs = psa && v.Ref(v.ListItem(v.P(*psa, 0), 0), csN) ? v.Simple(csN, "CURVE_STYLE") : nullptr;
    if (!cs) return;
    uint64_t font = 0, width = 0, colour = 0;
    // CURVE_STYLE lists font, width and colour, but codes is ordered colour, line type and width,
    // hence the crossed indices.
    if (v.Ref(v.P(*cs, 1), font)) codes[1] = AprLookup(read->lineTypeCode, font);
    if (v.Ref(v.P(*cs, 2), width)) codes[2] = AprLookup(read->widthCode, width);
    if (v.Ref(v.P(*cs, 3), colour)) codes[0] = AprLookup(read->colourCode, colour);
}

namespace {

// What the reading of one feature needs: the file, its model, the
// instance read and its line (for the messages).
struct AprFeatureIn {
    // The references are valid for one ApReadFeature call, which builds this object on its stack;
    // nothing here may be kept beyond it.
    SxfFileImpl& self;
    const SxfReadModel& r;
    const ExchangeStructure& xs;
    AprView v;
    const XsInstance& in;
    int line;

    int Bad(std::string_view kind) { return self.Fail(kSxfErrNotSxfEntity, kind, "SXF の要素として読めないインスタンスです", line); }
    // AprReadStyled and AprReadFillArea recognise a refusal by a value below 0, so the code passed
    // in has to be negative.
    int Fail(int result, std::string_view kind, std::string_view text) { return self.Fail(result, kind, text, line); }
    // The feature's number as the caller is given it.
    int Number() const { return static_cast<int>(in.number > 0x7FFFFFFF ? 0x7FFFFFFF : in.number); }
    // The feature checked and handed over.
    int Finish(std::unique_ptr<SxfFeature> f, std::string& kind, std::unique_ptr<SxfFeature>& record)
    {
        // Set before the check, so that a refused feature still tells the caller its kind. record
        // changes only on success.
        kind = std::string(f->Kind());
        const int check = SxfCheckReadFeature(*f);
        if (check < 0) return Fail(check, kind, "要素の値が正しくありません");
        record = std::move(f);
        // The number is limited to 2147483647, because a larger one turned into int could come out
        // negative and be taken for a refusal.
        return Number();
    }
};

bool AprCircleOf(const AprView& v, uint64_t c, double& cx, double& cy, double& rad)
{
    const XsRecord* cr = v.Simple(c, "CIRCLE");
    uint64_t ax = 0;
    double a = 0;
    return cr && v.Ref(v.P(*cr, 1), ax) && v.Axis(ax, cx, cy, a) && v.Real(v.P(*cr, 2), rad);
}

bool AprEllipseOf(const AprView& v, uint64_t e, double& cx, double& cy, double& rx, double& ry, double& rot)
{
    const XsRecord* er = v.Simple(e, "ELLIPSE");
    uint64_t ax = 0;
    return er && v.Ref(v.P(*er, 1), ax) && v.Axis(ax, cx, cy, rot) && v.Real(v.P(*er, 2), rx) && v.Real(v.P(*er, 3), ry);
}

// Adds each point to both vectors together, so they keep equal lengths. One unreadable point fails
// the whole list, while an empty list succeeds with no points.
bool AprPointsOf(const AprView& v, const XsValue* list, std::vector<double>& xs, std::vector<double>& ys)
{
    std::vector<uint64_t> pts;
    if (!v.Refs(list, pts)) return false;
    for (uint64_t p : pts) {
        double x = 0, y = 0;
        if (!v.Point(p, x, y)) return false;
        xs.push_back(x);
        ys.push_back(y);
    }
    return true;
}

// A trimmed line, circle or ellipse.
bool AprTrimmedCurve(const AprView& v, const XsRecord& rec, std::unique_ptr<SxfFeature>& out)
{
    uint64_t basis = 0;
    std::string_view sense, how;
    // Parameter 1 is the basis curve, 2 and 3 are the lists of trims, 4 is the sense and 5 tells
    // how the trims are given. From each trim list only the first item is used.
    if (!v.Ref(v.P(rec, 1), basis) || !v.Enum(v.P(rec, 4), sense) || !v.Enum(v.P(rec, 5), how)) return false;
    const std::string_view bn = v.SimpleName(basis);
    // Lines are read from trimming points, circles and ellipses from trimming parameters. Other
    // combinations are refused, since a value of one sort cannot stand in for the other.
    if (bn == "LINE" && how == "CARTESIAN") {
        auto l = std::make_unique<SxfLine>();
        uint64_t p1 = 0, p2 = 0;
        if (!v.Ref(v.ListItem(v.P(rec, 2), 0), p1) || !v.Ref(v.ListItem(v.P(rec, 3), 0), p2) ||
            !v.Point(p1, l->start_x, l->start_y) || !v.Point(p2, l->end_x, l->end_y))
            return false;
        out = std::move(l);
        return true;
    }
    double t0 = 0, t1 = 0;
    if (how != "PARAMETER" || !v.Real(v.ListItem(v.P(rec, 2), 0), t0) || !v.Real(v.ListItem(v.P(rec, 3), 0), t1)) return false;
    // F turns the curve against its basis and becomes direction 1; T becomes 0.
    const int direction = sense == "F" ? 1 : 0;
    if (bn == "CIRCLE") {
        auto a = std::make_unique<SxfArc>();
        if (!AprCircleOf(v, basis, a->center_x, a->center_y, a->radius)) return false;
        a->direction = direction;
        // The trims are taken as radians, so pi / 2 becomes 90. They are not brought into a single
        // turn here.
        a->start_angle = AprDeg(t0);
        a->end_angle = AprDeg(t1);
        out = std::move(a);
        return true;
    }
    if (bn == "ELLIPSE") {
        auto a = std::make_unique<SxfEllipseArc>();
        if (!AprEllipseOf(v, basis, a->center_x, a->center_y, a->radius_x, a->radius_y, a->rotation_angle)) return false;
        a->direction = direction;
        a->start_angle = AprDeg(t0);
        a->end_angle = AprDeg(t1);
        out = std::move(a);
        return true;
    }
    return false;
}

// A curve: a trimmed circle or ellipse, a polyline, a Bezier curve, a
// circle or an ellipse (members of composite curves carry no style).
bool AprCurve(const AprView& v, uint64_t n, std::unique_ptr<SxfFeature>& out)
{
    // A missing or complex instance gives an empty name, and Simple then gives null for it too, so
    // one test below covers both.
    const std::string_view name = v.SimpleName(n);
    const XsRecord* rec = v.Simple(n, name);
    if (!rec) return false;
    if (name == "TRIMMED_CURVE") return AprTrimmedCurve(v, *rec, out);
    if (name == "POLYLINE") {
        auto p = std::make_unique<SxfPolyline>();
        if (!AprPointsOf(v, v.P(*rec, 1), p->x, p->y)) return false;
        p->number = static_cast<int>(p->x.size());
        out = std::move(p);
        return true;
    }
    if (name == "BEZIER_CURVE") {
        auto s = std::make_unique<SxfSpline>();
        std::string_view closed;
        // Parameter 1 is the degree, so the control points are at 2 and not at 1 as in a polyline.
        // A closed curve has open_close 0, an open one 1.
        if (!AprPointsOf(v, v.P(*rec, 2), s->x, s->y) || !v.Enum(v.P(*rec, 4), closed)) return false;
        s->number = static_cast<int>(s->x.size());
        s->open_close = closed == "T" ? 0 : 1;
        out = std::move(s);
        return true;
    }
    if (name == "CIRCLE") {
        auto c = std::make_unique<SxfCircle>();
        if (!AprCircleOf(v, n, c->center_x, c->center_y, c->radius)) return false;
        out = std::move(c);
        return true;
    }
    if (name == "ELLIPSE") {
        auto e = std::make_unique<SxfEllipse>();
        if (!AprEllipseOf(v, n, e->center_x, e->center_y, e->radius_x, e->radius_y, e->rotation_angle)) return false;
        out = std::move(e);
        return true;
    }
    return false;
}

// The colour of a text's style, its slant and spacing.
void AprTextStyle(const AprFeatureIn& f, const XsRecord& st, SxfTextBlock& tb, int& colour)
{
    const AprView& v = f.v;
    // A missing style is no error: the colour stays -1, and slant and spacing keep the block's own
    // values wherever the chain breaks.
    colour = -1;
    uint64_t psaN = 0, styleN = 0;
    const XsRecord* psa = v.Ref(v.ListItem(v.P(st, 0), 0), psaN) ? v.Simple(psaN, "PRESENTATION_STYLE_ASSIGNMENT") : nullptr;
    if (!psa || !v.Ref(v.ListItem(v.P(*psa, 0), 0), styleN)) return;
    const XsRecord* ts = v.Part(styleN, "TEXT_STYLE");
    uint64_t tsf = 0, colourN = 0;
    const XsRecord* fdf = ts && v.Ref(v.P(*ts, 1), tsf) ? v.Simple(tsf, "TEXT_STYLE_FOR_DEFINED_FONT") : nullptr;
    if (fdf && v.Ref(v.P(*fdf, 0), colourN)) colour = AprLookup(f.r.colourCode, colourN);
    if (const XsRecord* box = v.Part(styleN, "TEXT_STYLE_WITH_BOX_CHARACTERISTICS")) {
        const XsValue* list = v.P(*box, 0);
        for (uint32_t k = 0; list && list->kind == XsKind::kList && k < list->count; ++k) {
            const XsValue& tv = f.xs.Item(*list, k);
            double val = 0;
            // The tag has to be compared before Real opens the value, since the number alone does
            // not tell which characteristic it is. The slant is stored in radians and kept in
            // degrees; other characteristics are ignored.
            if (tv.kind == XsKind::kTyped && tv.text == "BOX_SLANT_ANGLE" && v.Real(&tv, val)) tb.slant = AprDeg(val);
        }
    }
    if (const XsRecord* sp = v.Part(styleN, "TEXT_STYLE_WITH_SPACING")) v.Real(v.P(*sp, 0), tb.spc);
}

// A text occurrence into a text block (and its colour).
bool AprReadText(const AprFeatureIn& f, const XsInstance& occ, SxfTextBlock& tb, int& colour)
{
    const AprView& v = f.v;
    const XsRecord* st = f.xs.PartNamed(occ, "STYLED_ITEM");
    uint64_t litN = 0;
    const XsRecord* lit = st && v.Ref(v.P(*st, 1), litN) ? v.Simple(litN, "TEXT_LITERAL_WITH_EXTENT") : nullptr;
    if (!lit) return false;
    std::string name, text, alignment;
    uint64_t ax = 0, font = 0, extent = 0;
    std::string_view path;
    double px = 0, py = 0;
    // All of these must be present except the font, parameter 5, which is left out of the test.
    // The placement's angle goes straight into the block, its point first into px and py.
    if (!v.Str(v.P(*lit, 0), name) || !v.Str(v.P(*lit, 1), text) || !v.Ref(v.P(*lit, 2), ax) || !v.Axis(ax, px, py, tb.angle) ||
        !v.Str(v.P(*lit, 3), alignment) || !v.Enum(v.P(*lit, 4), path) || !v.Ref(v.P(*lit, 6), extent))
        return false;
    const XsRecord* ext = v.Simple(extent, "PLANAR_EXTENT");
    if (!ext || !v.Real(v.P(*ext, 1), tb.width) || !v.Real(v.P(*ext, 2), tb.height)) return false;
    tb.flg = 1;
    SetSxfName(tb.str, text);
    tb.font = v.Ref(v.P(*lit, 5), font) ? AprLookup(f.r.fontCode, font) : -1;
    // Only DOWN gives 2; the other paths give 1.
    tb.direct = path == "DOWN" ? 2 : 1;
    static const char* const rows[3] = {"baseline", "middleline", "topline"};
    static const char* const cols[3] = {"left", "centre", "right"};
    tb.b_pnt = 0;
    // Base points run from 1 to 9, left to right and from the baseline up. b / 3 picks the row and
    // b % 3 the column, so $$SXF_middleline centre is b = 4 and becomes point 5.
    for (int b = 0; b < 9; ++b)
        if (name == std::string("$$SXF_") + rows[b / 3] + " " + cols[b % 3]) tb.b_pnt = b + 1;
    // Without such a name the alignment decides, but only among the baseline points 1 to 3. If it
    // does not match either, point 1 stays.
    if (tb.b_pnt == 0) {
        tb.b_pnt = 1;
        for (int c = 0; c < 3; ++c)
            if (alignment == std::string("baseline ") + cols[c]) tb.b_pnt = c + 1;
    }
    AprTextStyle(f, *st, tb, colour);
    const auto fontName = f.r.fontNameOf.find(font);
    double dx = 0, dy = 0;
    // The literal's point differs from the text's own by an offset that depends on font name, base
    // point, height and angle, so all of these have to be settled first. The offset is taken off
    // again below. A font not in the table passes an empty name.
    SxfTextPlacementOffset(fontName == f.r.fontNameOf.end() ? std::string_view() : fontName->second, tb.b_pnt, tb.height, tb.angle, dx, dy);
    tb.text_x = px - dx;
    tb.text_y = py - dy;
    return true;
}

// The code of a pre-defined terminator symbol's name (0 for none known).
int AprTerminatorCode(const std::string& name)
{
    static const char* const names[12] = {"",          "blanked arrow", "blanked box", "blanked dot", "dimension origin",
                                          "filled box", "filled arrow", "filled dot",  "integral symbol", "open arrow",
                                          "slash",      "unfilled arrow"};
    int code = 0;
    // The code is the name's place in the table, so filled arrow is 6 and open arrow 9. The table
    // must not be sorted, and starting at 1 keeps an empty name from matching.
    for (int k = 1; k <= 11; ++k)
        if (name == names[k]) code = k;
    return code;
}

// A line TRIMMED_CURVE: its base point (the LINE's point) and trims.
bool AprLineTrim(const AprView& v, uint64_t n, double& bx, double& by, double& x1, double& y1, double& x2, double& y2)
{
    // Unlike AprTrimmedCurve it also gives the point of the LINE itself, which a projection line
    // keeps as x0 and y0. Trims given as parameters fail, because a point reference is required.
    const XsRecord* tc = v.Simple(n, "TRIMMED_CURVE");
    uint64_t lineN = 0, p0 = 0, p1 = 0, p2 = 0;
    const XsRecord* lr = tc && v.Ref(v.P(*tc, 1), lineN) ? v.Simple(lineN, "LINE") : nullptr;
    return lr && v.Ref(v.P(*lr, 1), p0) && v.Point(p0, bx, by) && v.Ref(v.ListItem(v.P(*tc, 2), 0), p1) &&
           v.Point(p1, x1, y1) && v.Ref(v.ListItem(v.P(*tc, 3), 0), p2) && v.Point(p2, x2, y2);
}

// The parts of a dimension gathered from its callout's contents.
struct AprDimensionParts {
    int kind = -1;  // 0 linear, 1 radius, 2 diameter, 3 angular, 4 arc length
    // In the order layer, colour, line type, width; taken from the dimension curve alone.
    int head[4] = {-1, -1, -1, -1};
    // sx to ey describe the line of kinds 0 to 2; cx to a1 describe the arc of kinds 3 and 4, with
    // its angles in degrees.
    double sx = 0, sy = 0, ex = 0, ey = 0, cx = 0, cy = 0, radius = 0, a0 = 0, a1 = 0;
    SxfProjectionLine ho[2];
    SxfArrow arr[2];
    SxfTextBlock text;
    bool haveCurve = false;
    // The directions as read. They are kept until all contents are known, because judging them
    // needs the dimension curve, which may come after the terminators.
    double arrowDx[2] = {}, arrowDy[2] = {};
};

// The dimension curve: an arc for angles and arc lengths, else a line.
bool AprDimensionCurve(AprFeatureIn& f, const XsInstance& ci, uint64_t itemC, AprDimensionParts& d)
{
    const AprView& v = f.v;
    int codes3[3] = {-1, -1, -1};
    f.self.ApCurveStyleOf(ci.number, codes3);
    d.head[0] = AprLookup(f.r.layerOfRoot, ci.number), d.head[1] = codes3[0], d.head[2] = codes3[1], d.head[3] = codes3[2];
    // Relies on kind, which AprReadDimension sets before it reads any contents. Angular and arc
    // length dimensions need a trimmed circle, the others a trimmed line.
    if (d.kind >= 3) {
        const XsRecord* tc = v.Simple(itemC, "TRIMMED_CURVE");
        uint64_t circleN = 0, ax = 0;
        const XsRecord* cr = tc && v.Ref(v.P(*tc, 1), circleN) ? v.Simple(circleN, "CIRCLE") : nullptr;
        double t0 = 0, t1 = 0, dummy = 0;
        if (!cr || !v.Ref(v.P(*cr, 1), ax) || !v.Axis(ax, d.cx, d.cy, dummy) || !v.Real(v.P(*cr, 2), d.radius) ||
            !v.Real(v.ListItem(v.P(*tc, 2), 0), t0) || !v.Real(v.ListItem(v.P(*tc, 3), 0), t1))
            return false;
        d.a0 = AprDeg(t0), d.a1 = AprDeg(t1);
    } else {
        double bx = 0, by = 0;
        // The LINE's own point is required to be readable but is not kept for a dimension curve.
        if (!AprLineTrim(v, itemC, bx, by, d.sx, d.sy, d.ex, d.ey)) return false;
    }
    d.haveCurve = true;
    return true;
}

// A dimension's terminator: its arrow's place, size, code and direction.
bool AprDimensionArrow(AprFeatureIn& f, const XsInstance& ci, const XsRecord& role, uint64_t itemC, AprDimensionParts& d)
{
    const AprView& v = f.v;
    const XsRecord* ri = f.xs.PartNamed(ci, "REPRESENTATION_ITEM");
    std::string name;
    std::string_view roleName;
    if (ri) v.Str(v.P(*ri, 0), name);
    v.Enum(v.P(role, 0), roleName);
    // The name decides if it is one of the two known ones. Otherwise the role does: TARGET is the
    // second arrow, and everything else the first.
    const int k = name == "$$SXF_arw_2" || (name != "$$SXF_arw_1" && roleName == "TARGET") ? 1 : 0;
    const XsRecord* ds = v.Simple(itemC, "DEFINED_SYMBOL");
    uint64_t sym = 0, target = 0, ax = 0, dirN = 0;
    const XsRecord* tg = ds && v.Ref(v.P(*ds, 1), sym) && v.Ref(v.P(*ds, 2), target) ? v.Simple(target, "SYMBOL_TARGET") : nullptr;
    const XsRecord* ts = v.Simple(sym, "PRE_DEFINED_TERMINATOR_SYMBOL");
    // Fetched beside the Axis call because Axis accepts an unset direction as angle 0. An arrow
    // has to state its direction, or its second code could not be worked out.
    const XsRecord* axr = tg && v.Ref(v.P(*tg, 1), ax) ? v.Simple(ax, "AXIS2_PLACEMENT_2D") : nullptr;
    std::string tname;
    double angle = 0;
    SxfArrow& arr = d.arr[k];
    if (!ts || !axr || !v.Str(v.P(*ts, 0), tname) || !v.Axis(ax, arr.x, arr.y, angle) || !v.Real(v.P(*tg, 2), arr.r) ||
        !v.Ref(v.P(*axr, 2), dirN) || !v.Direction(dirN, d.arrowDx[k], d.arrowDy[k]))
        return false;
    // An unknown terminator name does not fail the dimension; code1 then keeps its default.
    if (const int code = AprTerminatorCode(tname)) arr.code1 = code;
    arr.code2 = -1;  // decided below from the direction
    return true;
}

// One of a dimension callout's contents; false when it cannot be read.
bool AprDimensionContent(AprFeatureIn& f, uint64_t cN, AprDimensionParts& d)
{
    const ExchangeStructure& xs = f.xs;
    const XsInstance* ci = f.v.Inst(cN);
    if (!ci) return false;
    const XsRecord* cst = xs.PartNamed(*ci, "STYLED_ITEM");
    uint64_t itemC = 0;
    // True means go on: content that styles nothing readable is passed over, as is content of an
    // unknown sort at the end. False would refuse the whole dimension.
    if (!cst || !f.v.Ref(f.v.P(*cst, 1), itemC)) return true;
    if (xs.PartNamed(*ci, "DIMENSION_CURVE")) return AprDimensionCurve(f, *ci, itemC, d);
    if (xs.PartNamed(*ci, "PROJECTION_CURVE")) {
        const XsRecord* ri = xs.PartNamed(*ci, "REPRESENTATION_ITEM");
        std::string name;
        if (ri) f.v.Str(f.v.P(*ri, 0), name);
        // Only the name $$SXF_prj_2 selects the second line; any other name, or none, fills the
        // first.
        SxfProjectionLine& ho = d.ho[name == "$$SXF_prj_2" ? 1 : 0];
        ho.flg = 1;
        return AprLineTrim(f.v, itemC, ho.x0, ho.y0, ho.x1, ho.y1, ho.x2, ho.y2);
    }
    if (xs.PartNamed(*ci, "ANNOTATION_TEXT_OCCURRENCE")) {
        int colour = -1;
        if (!AprReadText(f, *ci, d.text, colour)) return false;
        // An empty text is reset as a whole, so that the flg and the sizes just read do not
        // remain.
        if (d.text.str[0] == 0) d.text = SxfTextBlock{};
        return true;
    }
    if (const XsRecord* role = xs.PartNamed(*ci, "DIMENSION_CURVE_TERMINATOR")) return AprDimensionArrow(f, *ci, *role, itemC, d);
    return true;
}

// The arrows' second codes not given: the direction that matches theirs.
void AprDimensionArrowCodes(AprDimensionParts& d)
{
    // SxfArrowDirection is given 2 for angular and arc length dimensions, 1 for a radius and 0 for
    // linear and diameter ones.
    const int dimKind = d.kind >= 3 ? 2 : d.kind == 1 ? 1 : 0;
    for (int k = 0; k < 2; ++k) {
        SxfArrow& arr = d.arr[k];
        // AprDimensionArrow leaves -1 on the arrows it has read; an arrow with another value is
        // not touched.
        if (arr.code2 != -1) continue;
        arr.code2 = 0;
        const double n = std::hypot(d.arrowDx[k], d.arrowDy[k]);
        // A direction of length zero cannot be scaled or compared, so the code stays 0.
        if (!(n > 0)) continue;
        // Each code's direction is compared with the one read, scaled to length 1, so (0, 2) is
        // compared as (0, 1). Both components must agree to 1e-6. Without a match the code is 0;
        // if both match, the loop leaves 2.
        for (int code = 1; code <= 2; ++code) {
            double dx = 0, dy = 0;
            if (SxfArrowDirection(dimKind, k + 1, code, d.sx, d.sy, d.ex, d.ey, d.cx, d.cy, arr.x, arr.y, dx, dy) &&
                std::fabs(dx - d.arrowDx[k] / n) < 1e-6 && std::fabs(dy - d.arrowDy[k] / n) < 1e-6)
                arr.code2 = code;
        }
    }
}

// Builds the feature for the kind from the gathered parts. A radius dimension takes only the first
// arrow, and only linear and arc dimensions take the projection lines; other parts gathered are
// dropped.
std::unique_ptr<SxfFeature> AprDimensionOf(const AprDimensionParts& d)
{
    if (d.kind == 0) {
        auto x = std::make_unique<SxfLinearDim>();
        x->sun_x1 = d.sx, x->sun_y1 = d.sy, x->sun_x2 = d.ex, x->sun_y2 = d.ey, x->ho1 = d.ho[0], x->ho2 = d.ho[1];
        x->arr1 = d.arr[0], x->arr2 = d.arr[1], x->text = d.text;
        x->layer = d.head[0], x->color = d.head[1], x->type = d.head[2], x->line_width = d.head[3];
        return x;
    }
    if (d.kind == 1) {
        auto x = std::make_unique<SxfRadiusDim>();
        x->sun_x1 = d.sx, x->sun_y1 = d.sy, x->sun_x2 = d.ex, x->sun_y2 = d.ey, x->arr = d.arr[0], x->text = d.text;
        x->layer = d.head[0], x->color = d.head[1], x->type = d.head[2], x->line_width = d.head[3];
        return x;
    }
    if (d.kind == 2) {
        auto x = std::make_unique<SxfDiameterDim>();
        x->sun_x1 = d.sx, x->sun_y1 = d.sy, x->sun_x2 = d.ex, x->sun_y2 = d.ey, x->arr1 = d.arr[0], x->arr2 = d.arr[1], x->text = d.text;
        x->layer = d.head[0], x->color = d.head[1], x->type = d.head[2], x->line_width = d.head[3];
        return x;
    }
    auto x = std::make_unique<SxfArcDim>();
    // Kinds 3 and 4 share one type, and this flag alone tells an angle from an arc length.
    x->angular = d.kind == 3;
    x->sun_x = d.cx, x->sun_y = d.cy, x->sun_radius = d.radius, x->sun_angle0 = d.a0, x->sun_angle1 = d.a1;
    x->ho1 = d.ho[0], x->ho2 = d.ho[1], x->arr1 = d.arr[0], x->arr2 = d.arr[1], x->text = d.text;
    x->layer = d.head[0], x->color = d.head[1], x->type = d.head[2], x->line_width = d.head[3];
    return x;
}

// A dimension callout (handed over unchecked, as the dimension's parts
// were each checked on the way).
int AprReadDimension(AprFeatureIn& f, const XsInstance& callout, std::string& kind, std::unique_ptr<SxfFeature>& record)
{
    const ExchangeStructure& xs = f.xs;
    AprDimensionParts d;
    if (xs.PartNamed(callout, "LINEAR_DIMENSION")) d.kind = 0;
    else if (xs.PartNamed(callout, "RADIUS_DIMENSION")) d.kind = 1;
    else if (xs.PartNamed(callout, "DIAMETER_DIMENSION")) d.kind = 2;
    else if (xs.PartNamed(callout, "ANGULAR_DIMENSION")) d.kind = 3;
    else if (xs.PartNamed(callout, "CURVE_DIMENSION")) d.kind = 4;
    // A dimension needs both its type and the directed-callout part. The kind is reported empty
    // because no feature exists yet to name it.
    if (d.kind < 0 || !xs.PartNamed(callout, "DIMENSION_CURVE_DIRECTED_CALLOUT")) return f.Bad("");
    std::vector<uint64_t> contents;
    // The part is not tested for null: ApReadFeature passes on only instances that have
    // DRAUGHTING_CALLOUT.
    if (!f.v.Refs(f.v.P(*xs.PartNamed(callout, "DRAUGHTING_CALLOUT"), 0), contents)) return f.Bad("");
    for (uint64_t cN : contents)
        if (!AprDimensionContent(f, cN, d)) return f.Bad("");
    // The curve is the one part that must be there; text, arrows and projection lines may be
    // absent.
    if (!d.haveCurve) return f.Bad("");
    // Has to wait until all contents are read, since it compares the arrows with the dimension
    // curve.
    AprDimensionArrowCodes(d);
    std::unique_ptr<SxfFeature> dim = AprDimensionOf(d);
    kind = std::string(dim->Kind());
    record = std::move(dim);
    return f.Number();
}

// One of a leader callout's contents; false when it cannot be read.
bool AprLeaderContent(AprFeatureIn& f, uint64_t cN, SxfLeader& l, bool& haveLeader, bool& haveArrow)
{
    const ExchangeStructure& xs = f.xs;
    const AprView& v = f.v;
    const XsInstance* ci = v.Inst(cN);
    if (!ci) return false;
    const XsRecord* cst = xs.PartNamed(*ci, "STYLED_ITEM");
    uint64_t itemC = 0;
    // As with dimensions, content that styles nothing readable is passed over rather than refusing
    // the leader.
    if (!cst || !v.Ref(v.P(*cst, 1), itemC)) return true;
    if (xs.PartNamed(*ci, "LEADER_CURVE")) {
        std::unique_ptr<SxfFeature> pl;
        // A leader line must be a polyline. The kind is checked before the cast, which checks
        // nothing itself.
        if (!AprCurve(v, itemC, pl) || pl->Kind() != "POLYLINE") return false;
        auto& p = static_cast<SxfPolyline&>(*pl);
        l.vertex_x = std::move(p.x);
        l.vertex_y = std::move(p.y);
        l.vertex_number = static_cast<int>(l.vertex_x.size());
        int codes3[3] = {-1, -1, -1};
        f.self.ApCurveStyleOf(ci->number, codes3);
        l.color = codes3[0], l.type = codes3[1], l.line_width = codes3[2];
        l.layer = AprLookup(f.r.layerOfRoot, ci->number);
        haveLeader = true;
    } else if (xs.PartNamed(*ci, "LEADER_TERMINATOR")) {
        const XsRecord* ds = v.Simple(itemC, "DEFINED_SYMBOL");
        uint64_t sym = 0, target = 0;
        const XsRecord* tg = ds && v.Ref(v.P(*ds, 1), sym) && v.Ref(v.P(*ds, 2), target) ? v.Simple(target, "SYMBOL_TARGET") : nullptr;
        const XsRecord* ts = v.Simple(sym, "PRE_DEFINED_TERMINATOR_SYMBOL");
        std::string name;
        if (!tg || !ts || !v.Str(v.P(*ts, 0), name) || !v.Real(v.P(*tg, 2), l.arr_r)) return false;
        // An unknown name gives 0 and sets haveArrow to false, and the leader is then refused for
        // want of an arrow.
        l.arr_code = AprTerminatorCode(name);
        haveArrow = l.arr_code > 0;
    } else if (xs.PartNamed(*ci, "ANNOTATION_TEXT_OCCURRENCE")) {
        int colour = -1;
        if (!AprReadText(f, *ci, l.text, colour)) return false;
    } else if (xs.PartNamed(*ci, "ANNOTATION_CURVE_OCCURRENCE")) {
        std::unique_ptr<SxfFeature> c;
        // A circle makes the label a balloon; other annotation curves are ignored, even unreadable
        // ones.
        if (AprCurve(v, itemC, c) && c->Kind() == "CIRCLE") {
            const auto& ci2 = static_cast<SxfCircle&>(*c);
            l.balloon = true;
            l.center_x = ci2.center_x, l.center_y = ci2.center_y, l.radius = ci2.radius;
        }
    }
    return true;
}

// Collects the contents into one leader and, unlike a dimension, passes the result through Finish
// and so through SxfCheckReadFeature.
int AprReadLeader(AprFeatureIn& f, const XsInstance& callout, std::string& kind, std::unique_ptr<SxfFeature>& record)
{
    std::vector<uint64_t> contents;
    if (!f.v.Refs(f.v.P(*f.xs.PartNamed(callout, "DRAUGHTING_CALLOUT"), 0), contents)) return f.Bad("LABEL");
    auto l = std::make_unique<SxfLeader>();
    bool haveLeader = false, haveArrow = false;
    for (uint64_t cN : contents)
        if (!AprLeaderContent(f, cN, *l, haveLeader, haveArrow)) return f.Bad("LABEL");
    // The line and a known arrow are both required; the text and the balloon circle are optional.
    if (!haveLeader || !haveArrow) return f.Bad(l->Kind());
    return f.Finish(std::move(l), kind, record);
}

// A placed composite figure (0, or the refusal).
int AprReadSubfigure(AprFeatureIn& f, uint64_t itemN, int layer, std::unique_ptr<SxfFeature>& out)
{
    const AprView& v = f.v;
    auto g = std::make_unique<SxfFigurePlacement>();
    const XsRecord* mapped = v.Part(itemN, "MAPPED_ITEM");
    uint64_t map = 0, target = 0, ax = 0;
    // Parameter 0 of the mapped item is the figure's map, and 1 the target that holds its place,
    // angle and two ratios.
    const XsRecord* st = mapped && v.Ref(v.P(*mapped, 0), map) && v.Ref(v.P(*mapped, 1), target) ? v.Simple(target, "SYMBOL_TARGET") : nullptr;
    if (!st || !v.Ref(v.P(*st, 1), ax) || !v.Axis(ax, g->x, g->y, g->angle) || !v.Real(v.P(*st, 2), g->ratio_x) ||
        !v.Real(v.P(*st, 3), g->ratio_y))
        return f.Bad("SFIG_LOCATE");
    // The map is missing here when the figure was not reached from the sheet or was dropped for
    // its duplicate name.
    const auto name = f.r.figureNameOfMap.find(map);
    if (name == f.r.figureNameOfMap.end()) return f.Fail(kSxfErrFigureUndefined, "SFIG_LOCATE", "定義されていない複合図形の配置です");
    SetSxfName(g->name, name->second);
    g->layer = layer;
    out = std::move(g);
    return 0;
}

// A curve's layer, colour, line type and width.
void AprSetCurveHead(SxfFeature* f, int layer, const int codes3[3])
{
    // Writes the four values through references, as each curve type has its own fields for them.
    auto head = [&](int& l, int& c, int& t, int& w) {
        l = layer;
        c = codes3[0];
        t = codes3[1];
        w = codes3[2];
    };
    // The type is found by trying each one. A curve type not listed keeps its default head, so a
    // new type in AprCurve needs a branch here as well.
    if (auto* l = dynamic_cast<SxfLine*>(f)) head(l->layer, l->color, l->type, l->line_width);
    else if (auto* a = dynamic_cast<SxfArc*>(f)) head(a->layer, a->color, a->type, a->line_width);
    else if (auto* ea = dynamic_cast<SxfEllipseArc*>(f)) head(ea->layer, ea->color, ea->type, ea->line_width);
    else if (auto* p = dynamic_cast<SxfPolyline*>(f)) head(p->layer, p->color, p->type, p->line_width);
    else if (auto* s = dynamic_cast<SxfSpline*>(f)) head(s->layer, s->color, s->type, s->line_width);
    else if (auto* c = dynamic_cast<SxfCircle*>(f)) head(c->layer, c->color, c->type, c->line_width);
    else if (auto* e = dynamic_cast<SxfEllipse*>(f)) head(e->layer, e->color, e->type, e->line_width);
}

bool AprReadTextFeature(AprFeatureIn& f, int layer, std::unique_ptr<SxfFeature>& out)
{
    auto t = std::make_unique<SxfText>();
    SxfTextBlock b;
    // Uses the same reader as dimension and leader texts, then copies the block into the feature.
    // The colour is written straight into the feature, since the block has no place for it.
    if (!AprReadText(f, f.in, b, t->color)) return false;
    t->font = b.font;
    // Copies as many bytes as the feature's array has, so the block's array must be at least that
    // long.
    std::memcpy(t->str, b.str, sizeof t->str);
    t->text_x = b.text_x, t->text_y = b.text_y, t->height = b.height, t->width = b.width, t->spc = b.spc;
    t->angle = b.angle, t->slant = b.slant, t->b_pnt = b.b_pnt, t->direct = b.direct;
    t->layer = layer;
    out = std::move(t);
    return true;
}

// A point marker or an externally defined symbol (0, or the refusal).
int AprReadSymbol(AprFeatureIn& f, uint64_t itemN, int layer, const XsRecord* symbolStyle, std::unique_ptr<SxfFeature>& out)
{
    const AprView& v = f.v;
    const XsRecord* ds = v.Simple(itemN, "DEFINED_SYMBOL");
    uint64_t sym = 0, target = 0, ax = 0;
    const XsRecord* st = ds && v.Ref(v.P(*ds, 1), sym) && v.Ref(v.P(*ds, 2), target) ? v.Simple(target, "SYMBOL_TARGET") : nullptr;
    double x = 0, y = 0, angle = 0, scale = 0;
    if (!st || !v.Ref(v.P(*st, 1), ax) || !v.Axis(ax, x, y, angle) || !v.Real(v.P(*st, 2), scale)) return f.Bad("");
    int colour = -1;
    uint64_t scN = 0, cN = 0;
    // The colour is optional: without a symbol style or a readable colour it stays -1 for a point
    // marker.
    const XsRecord* sc = symbolStyle && v.Ref(v.P(*symbolStyle, 1), scN) ? v.Simple(scN, "SYMBOL_COLOUR") : nullptr;
    if (sc && v.Ref(v.P(*sc, 0), cN)) colour = AprLookup(f.r.colourCode, cN);
    if (const XsRecord* pm = v.Simple(sym, "PRE_DEFINED_POINT_MARKER_SYMBOL")) {
        auto p = std::make_unique<SxfPointMarker>();
        std::string name;
        v.Str(v.P(*pm, 0), name);
        static const char* const markers[8] = {"", "asterisk", "circle", "dot", "plus", "square", "triangle", "x"};
        p->marker_code = 0;
        // The marker code is the name's place in the table, so dot is 3. An unknown name leaves 0
        // and is refused below.
        for (int k = 1; k <= 7; ++k)
            if (name == markers[k]) p->marker_code = k;
        if (!p->marker_code) return f.Fail(-31014, "POINT_MARKER", "点マーカの種類が正しくありません");
        p->layer = layer;
        p->color = colour;
        p->start_x = x;
        p->start_y = y;
        p->rotate_angle = angle;
        p->scale = scale;
        out = std::move(p);
        return 0;
    }
    if (const XsRecord* es = v.Simple(sym, "EXTERNALLY_DEFINED_SYMBOL")) {
        auto s = std::make_unique<SxfExternalSymbol>();
        std::string name;
        v.Str(v.P(*es, 0), name);
        SetSxfName(s->name, name);
        s->layer = layer;
        // The flag tells whether the style names a colour of its own; if not, color is 0 and not
        // -1.
        s->color_flag = sc ? 1 : 0;
        s->color = sc ? colour : 0;
        s->start_x = x;
        s->start_y = y;
        s->rotate_angle = angle;
        s->scale = scale;
        out = std::move(s);
        return 0;
    }
    return f.Bad("");
}

// Hatching lines, written last to first (0, or the refusal).
int AprReadHatching(AprFeatureIn& f, const std::vector<uint64_t>& styles, SxfFillHatching& h)
{
    const AprView& v = f.v;
    // Checked before the loop, which writes into the hatch arrays by index.
    if (styles.size() > 4) return f.Fail(-31026, "FILL_AREA_STYLE_HATCHING", "ハッチングの線の数が正しくありません");
    h.hatch_number = static_cast<int>(styles.size());
    for (std::size_t k = 0; k < styles.size(); ++k) {
        // With three lines, style 0 goes to place 2, style 1 to 1 and style 2 to 0.
        const int i = static_cast<int>(styles.size() - 1 - k);  // written last to first
        // The last style alone made the caller choose hatching, but each one must be a hatching,
        // so a mixed list is refused.
        const XsRecord* hs = v.Simple(styles[k], "FILL_AREA_STYLE_HATCHING");
        uint64_t csN = 0, rfN = 0, ptN = 0, vecN = 0, dirN = 0;
        const XsRecord* cs = hs && v.Ref(v.P(*hs, 1), csN) ? v.Simple(csN, "CURVE_STYLE") : nullptr;
        const XsRecord* rf = hs && v.Ref(v.P(*hs, 2), rfN) ? v.Simple(rfN, "ONE_DIRECTION_REPEAT_FACTOR") : nullptr;
        const XsRecord* vec = rf && v.Ref(v.P(*rf, 1), vecN) ? v.Simple(vecN, "VECTOR") : nullptr;
        double angle = 0, len = 0, dx = 0, dy = 0;
        if (!cs || !vec || !v.Ref(v.P(*hs, 3), ptN) || !v.Point(ptN, h.hatch_start_x[i], h.hatch_start_y[i]) ||
            !v.Real(v.P(*hs, 5), angle) || !v.Ref(v.P(*vec, 1), dirN) || !v.Direction(dirN, dx, dy) || !v.Real(v.P(*vec, 2), len))
            return f.Bad("FILL_AREA_STYLE_HATCHING");
        uint64_t font = 0, width = 0, colour = 0;
        // A font, width or colour that cannot be found gives -1 and does not stop the reading
        // here.
        h.hatch_type[i] = v.Ref(v.P(*cs, 1), font) ? AprLookup(f.r.lineTypeCode, font) : -1;
        h.hatch_line_width[i] = v.Ref(v.P(*cs, 2), width) ? AprLookup(f.r.widthCode, width) : -1;
        h.hatch_color[i] = v.Ref(v.P(*cs, 3), colour) ? AprLookup(f.r.colourCode, colour) : -1;
        h.hatch_angle[i] = AprDeg(angle);
        const double vecAngle = std::atan2(dy, dx);
        // The repeat vector need not stand at right angles to the lines; only its part across them
        // is the spacing. A vector of length 10 at 90 degrees over lines at 30 gives 10 * sin(60),
        // about 8.66. Both angles are still in radians here, and a vector to the other side of the
        // lines gives a negative spacing.
        h.hatch_spacing[i] = len * std::sin(vecAngle - angle);
    }
    return 0;
}

// The length comes from the VECTOR alone; its direction gives only the angle, from 0 to below 360,
// however long the direction itself is.
bool AprVectorOf(const AprView& v, uint64_t n, double& len, double& angle)
{
    const XsRecord* vr = v.Simple(n, "VECTOR");
    uint64_t dirN = 0;
    double dx = 0, dy = 0;
    if (!vr || !v.Ref(v.P(*vr, 1), dirN) || !v.Direction(dirN, dx, dy) || !v.Real(v.P(*vr, 2), len)) return false;
    angle = AprAngleOf(dx, dy);
    return true;
}

// Tiles of an externally defined symbol: its repeat vectors, place and colour.
bool AprReadTiles(AprFeatureIn& f, const XsRecord& tiles, SxfFillTiles& t)
{
    const AprView& v = f.v;
    uint64_t rfN = 0, tileN = 0, symN = 0, v1N = 0, v2N = 0;
    const XsRecord* rf = v.Ref(v.P(tiles, 1), rfN) ? v.Simple(rfN, "TWO_DIRECTION_REPEAT_FACTOR") : nullptr;
    // Only the first tile of the list is read.
    const XsRecord* tile = v.Ref(v.ListItem(v.P(tiles, 2), 0), tileN) ? v.Simple(tileN, "FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLE") : nullptr;
    // The repeat factor's parameter 1 is the second pattern vector and parameter 2 the first, so
    // the two change places here.
    if (!rf || !tile || !v.Ref(v.P(*rf, 1), v2N) || !v.Ref(v.P(*rf, 2), v1N) || !v.Ref(v.P(*tile, 1), symN)) return false;
    if (!AprVectorOf(v, v1N, t.hatch_pattern_vector1, t.hatch_pattern_vector1_angle) ||
        !AprVectorOf(v, v2N, t.hatch_pattern_vector2, t.hatch_pattern_vector2_angle))
        return false;
    const XsRecord* sst = v.Part(symN, "STYLED_ITEM");
    uint64_t dsN = 0, esN = 0, tgN = 0, axN = 0;
    const XsRecord* ds = sst && v.Ref(v.P(*sst, 1), dsN) ? v.Simple(dsN, "DEFINED_SYMBOL") : nullptr;
    const XsRecord* es = ds && v.Ref(v.P(*ds, 1), esN) ? v.Simple(esN, "EXTERNALLY_DEFINED_SYMBOL") : nullptr;
    const XsRecord* tg = ds && v.Ref(v.P(*ds, 2), tgN) ? v.Simple(tgN, "SYMBOL_TARGET") : nullptr;
    std::string name;
    if (!es || !tg || !v.Str(v.P(*es, 0), name) || !v.Ref(v.P(*tg, 1), axN) ||
        !v.Axis(axN, t.hatch_pattern_x, t.hatch_pattern_y, t.hatch_pattern_angle) ||
        !v.Real(v.P(*tg, 2), t.hatch_pattern_scale_x) || !v.Real(v.P(*tg, 3), t.hatch_pattern_scale_y))
        return false;
    SetSxfName(t.name, name);
    // From here on nothing fails: the colour is sought through the tile symbol's own style, and a
    // break in the chain gives -1.
    uint64_t psa2 = 0, ssN = 0, scN = 0, colourN = 0;
    const XsRecord* p2 = v.Ref(v.ListItem(v.P(*sst, 0), 0), psa2) ? v.Simple(psa2, "PRESENTATION_STYLE_ASSIGNMENT") : nullptr;
    const XsRecord* ss = p2 && v.Ref(v.ListItem(v.P(*p2, 0), 0), ssN) ? v.Simple(ssN, "SYMBOL_STYLE") : nullptr;
    const XsRecord* sc = ss && v.Ref(v.P(*ss, 1), scN) ? v.Simple(scN, "SYMBOL_COLOUR") : nullptr;
    t.hatch_color = sc && v.Ref(v.P(*sc, 0), colourN) ? AprLookup(f.r.colourCode, colourN) : -1;
    return true;
}

// A filled area: its outline and holes, then the fill its last style
// gives (0, or the refusal).
int AprReadFillArea(AprFeatureIn& f, uint64_t itemN, int layer, const XsRecord* fillStyle, std::unique_ptr<SxfFeature>& out)
{
    const AprView& v = f.v;
    const XsRecord* area = v.Simple(itemN, "ANNOTATION_FILL_AREA");
    std::vector<uint64_t> curvesN;
    if (!area || !v.Refs(v.P(*area, 1), curvesN) || curvesN.empty()) return f.Bad("");
    // The first curve is the outline and the rest are holes. A curve that is not an indexed
    // composite curve gives -1, which is passed on into the feature's ids.
    int outer = AprLookup(f.r.curveNumber, curvesN[0]);
    std::vector<int> holes;
    for (std::size_t k = 1; k < curvesN.size(); ++k) holes.push_back(AprLookup(f.r.curveNumber, curvesN[k]));
    std::vector<uint64_t> styles;
    if (!fillStyle || !v.Refs(v.P(*fillStyle, 1), styles) || styles.empty()) return f.Bad("");
    // The auto parameter lets one lambda fill the same four fields in each of the fill types.
    auto outline = [&](auto& fill) {
        fill.layer = layer;
        fill.out_id = outer;
        fill.number = static_cast<int>(holes.size());
        fill.in_id = holes;
    };
    // A hatching lists several styles, the other fills need one; the last style chooses the type
    // in each case.
    const std::string_view last = v.SimpleName(styles.back());
    if (last == "FILL_AREA_STYLE_COLOUR") {
        auto c = std::make_unique<SxfFillColour>();
        uint64_t cN = 0;
        // Simple cannot give null here, because last is the name read from this very instance.
        c->color = v.Ref(v.P(*v.Simple(styles.back(), last), 1), cN) ? AprLookup(f.r.colourCode, cN) : -1;
        outline(*c);
        out = std::move(c);
    } else if (last == "EXTERNALLY_DEFINED_HATCH_STYLE") {
        auto h = std::make_unique<SxfExternalHatch>();
        std::string name;
        v.Str(v.P(*v.Simple(styles.back(), last), 0), name);
        SetSxfName(h->name, name);
        outline(*h);
        out = std::move(h);
    } else if (last == "FILL_AREA_STYLE_HATCHING") {
        auto h = std::make_unique<SxfFillHatching>();
        // AprReadHatching has already reported its refusal, so the code is only passed on.
        if (const int refused = AprReadHatching(f, styles, *h); refused < 0) return refused;
        outline(*h);
        out = std::move(h);
    } else if (last == "FILL_AREA_STYLE_TILES") {
        auto t = std::make_unique<SxfFillTiles>();
        if (!AprReadTiles(f, *v.Simple(styles.back(), last), *t)) return f.Bad("FILL_AREA_STYLE_TILES");
        outline(*t);
        out = std::move(t);
    } else {
        return f.Fail(kSxfErrNotSxfEntity, "", "この塗りつぶしは p21 形式からは読めません");
    }
    return 0;
}

// A feature on the sheet: a styled item of a subfigure, curve, text,
// symbol or fill-area occurrence.
int AprReadStyled(AprFeatureIn& f, std::string& kind, std::unique_ptr<SxfFeature>& record)
{
    const ExchangeStructure& xs = f.xs;
    const AprView& v = f.v;
    const XsInstance& in = f.in;
    const XsRecord* styled = xs.PartNamed(in, "STYLED_ITEM");
    // A simple STYLED_ITEM around a callout has been taken out by ApReadFeature before this, so
    // what remains must be complex.
    if (!in.complex || !styled) return f.Bad("");
    uint64_t itemN = 0;
    if (!v.Ref(v.P(*styled, 1), itemN)) return f.Bad("");
    const int layer = AprLookup(f.r.layerOfRoot, in.number);
    uint64_t psaN = 0;
    // Only the first style of the first assignment is used. A missing style is not refused here:
    // the symbol and fill readers get null and decide for themselves.
    const XsRecord* psa = v.Ref(v.ListItem(v.P(*styled, 0), 0), psaN) ? v.Simple(psaN, "PRESENTATION_STYLE_ASSIGNMENT") : nullptr;
    uint64_t styleN = 0;
    const bool hasStyle = psa && v.Ref(v.ListItem(v.P(*psa, 0), 0), styleN);
    std::unique_ptr<SxfFeature> feature;
    int refused = 0;
    if (xs.PartNamed(in, "ANNOTATION_SUBFIGURE_OCCURRENCE")) {
        refused = AprReadSubfigure(f, itemN, layer, feature);
    } else if (xs.PartNamed(in, "ANNOTATION_CURVE_OCCURRENCE")) {
        if (!AprCurve(v, itemN, feature)) return f.Bad("");
        int codes3[3] = {-1, -1, -1};
        f.self.ApCurveStyleOf(in.number, codes3);
        AprSetCurveHead(feature.get(), layer, codes3);
    } else if (xs.PartNamed(in, "ANNOTATION_TEXT_OCCURRENCE")) {
        if (!AprReadTextFeature(f, layer, feature)) return f.Bad("TEXT");
    } else if (xs.PartNamed(in, "ANNOTATION_SYMBOL_OCCURRENCE")) {
        refused = AprReadSymbol(f, itemN, layer, hasStyle ? v.Simple(styleN, "SYMBOL_STYLE") : nullptr, feature);
    } else if (xs.PartNamed(in, "ANNOTATION_FILL_AREA_OCCURRENCE")) {
        refused = AprReadFillArea(f, itemN, layer, hasStyle ? v.Simple(styleN, "FILL_AREA_STYLE") : nullptr, feature);
    } else {
        return f.Bad("");
    }
    // feature is filled only when nothing was refused, and Finish uses it without a null test, so
    // this has to come first. The helpers that return a code have reported their own refusal.
    if (refused < 0) return refused;
    return f.Finish(std::move(feature), kind, record);
}

}  // namespace

int SxfFileImpl::ApReadFeature(const SxfReadFeatureItem& item, std::string& kind, std::unique_ptr<SxfFeature>& record)
{
    SxfReadModel& r = *read;
    const ExchangeStructure& xs = r.xs;
    // Also catches the UINT32_MAX that Curves stores for a segment without a readable curve.
    if (item.source >= xs.instances.size()) return Fail(kSxfErrNotSxfEntity, "", "参照先のインスタンスがありません", item.line);
    const XsInstance& in = xs.instances[item.source];
    AprFeatureIn f{*this, r, xs, AprView(xs), in, in.line};
    // Members of a composite curve carry no style, so layer, colour, line type and width are not
    // set here.
    if (item.memberOf) {
        std::unique_ptr<SxfFeature> c;
        if (!AprCurve(f.v, in.number, c)) return f.Bad("");
        kind = std::string(c->Kind());
        // Stricter than AprCurve, which also reads lines, circles and ellipses; those kinds are
        // refused as members.
        if (kind != "ARC" && kind != "ELLIPSE_ARC" && kind != "POLYLINE" && kind != "SPLINE")
            return f.Fail(kSxfErrNotInCurve, kind, "複合曲線に入れられない要素です");
        return f.Finish(std::move(c), kind, record);
    }
    // A callout: on the sheet wrapped in a styled item, in a figure itself.
    const XsInstance* callout = xs.PartNamed(in, "DRAUGHTING_CALLOUT") ? &in : nullptr;
    // Simple instances only, hence the item at parameter 2. If the wrapped instance is no callout,
    // AprReadStyled gets the styled item and refuses it.
    if (!callout && !in.complex && xs.RecordOf(in).name == "STYLED_ITEM") {
        uint64_t inner = 0;
        if (f.v.Ref(f.v.P(xs.RecordOf(in), 2), inner) && f.v.Part(inner, "DRAUGHTING_CALLOUT")) callout = f.v.Inst(inner);
    }
    // A callout that is not marked as a leader is tried as a dimension, and AprReadDimension
    // refuses it if it has no dimension part.
    if (callout && !xs.PartNamed(*callout, "LEADER_DIRECTED_CALLOUT")) return AprReadDimension(f, *callout, kind, record);
    if (callout) return AprReadLeader(f, *callout, kind, record);
    return AprReadStyled(f, kind, record);
}
