// The feature-comment form (.sfc): one comment "/*SXF", "#n = name(...)",
// "SXF*/" per table entry, feature and assembly.  Every attribute is quoted:
// numbers as '1' and '0.000000', texts as \'...\' (spelt as exchange
// strings), lists as '(a,b,...)'; attributes follow the records' field
// order.  An assembly's comment follows its features.  Reading is lenient
// about white space and the case of the names.
#include <charconv>
#include <cstring>

#include "engine/formats/sxf_file/sxf_file_impl.h"
#include "engine/formats/sxf_file/sxf_predefined.h"
#include "engine/formats/sxf_file/sxf_table_codes.h"
#include "platform/text/ascii_case.h"

namespace {

// A record's Visit hands its fields over one after another, and this writer appends each as one
// attribute. The separator state lives in the object, so each record needs a fresh writer; a
// second record through the same one would begin with a comma.
class SfcFieldWriter final : public SxfFieldVisitor {
public:
    explicit SfcFieldWriter(std::string& out) : out_(out) {}
    // Numbers are spelt with their separator and quotes on the stack and
    // appended once.
    void Int(int& v) override
    {
        // The longest case is comma, quote, the 11 characters of -2147483648 and the closing
        // quote, 14 bytes in all. The limit buf + 14 given to to_chars keeps room for that last
        // quote.
        char buf[16];
        char* p = Start(buf);
        p = std::to_chars(p, buf + 14, v).ptr;
        *p++ = '\'';
        out_.append(buf, p);
    }
    void Real(double& v, SxfReal) override
    {
        // The four extra bytes cover the comma and two quotes around the longest spelling
        // FormatLengthReal can give.
        char buf[kLengthRealMaxChars + 4];
        char* p = FormatLengthReal(Start(buf), v);
        *p++ = '\'';
        out_.append(buf, p);
    }
    void Name(char (&v)[kSxfNameBytes]) override
    {
        // AppendExchangeString doubles quotes and backslashes, so a name can't end its own field
        // early: the name \' is written as \\'' and SfcSplit steps over the doubled backslash
        // before it looks for the closing mark.
        Sep();
        out_ += "\\'";
        AppendExchangeString(out_, SxfNameView(v));
        out_ += "\\'";
    }
    void Reals(std::vector<double>& v) override
    {
        // An empty vector comes out as '()', which SfcFieldReader::List reads back as no items.
        // The values 1 and 2.5 give '(1.000000,2.500000)'.
        Sep();
        out_ += "'(";
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out_ += ',';
            AppendLengthReal(out_, v[i]);
        }
        out_ += ")'";
    }
    void Ints(std::vector<int>& v) override
    {
        Sep();
        out_ += "'(";
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out_ += ',';
            AppendExchangeInt(out_, v[i]);
        }
        out_ += ")'";
    }

private:
    void Sep()
    {
        if (any_) out_ += ',';
        any_ = true;
    }
    // The separator and the opening quote; where the value goes.
    char* Start(char* p)
    {
        // Writes at most two bytes, so the caller's buffer must hold those besides the value and
        // its closing quote.
        if (any_) *p++ = ',';
        any_ = true;
        *p++ = '\'';
        return p;
    }
    std::string& out_;
    // Tells whether an attribute has been written. Testing out_ for emptiness would not do,
    // because SfcWriteFeature passes the whole body, which already ends in the opening
    // parenthesis.
    bool any_ = false;
};

// One attribute as SfcSplit cuts it. raw excludes the delimiters and keeps the escapes undecoded;
// it points into the comment's bytes, so those must outlive the field.
struct SfcField {
    bool text = false;  // \'...\'
    std::string_view raw;
};

bool SfcSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// "#n = name(fields)": the name and the fields; false when the comment is
// not of that shape.
bool SfcSplit(std::string_view s, uint64_t& number, std::string_view& name, std::vector<SfcField>& fields)
{
    // One pass with p as the cursor. Fields are appended to what the vector already holds, so the
    // caller passes it empty; after a false return, number, name and fields may be partly filled.
    std::size_t p = 0;
    auto skip = [&] {
        while (p < s.size() && SfcSpace(s[p])) ++p;
    };
    skip();
    if (p >= s.size() || s[p] != '#') return false;
    ++p;
    const std::size_t ns = p;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p;
    // Fails when no digit follows the # and also when the number does not fit 64 bits.
    if (p == ns || std::from_chars(s.data() + ns, s.data() + p, number).ec != std::errc()) return false;
    skip();
    if (p >= s.size() || s[p] != '=') return false;
    ++p;
    skip();
    const std::size_t ws = p;
    while (p < s.size() && ((s[p] >= 'a' && s[p] <= 'z') || (s[p] >= 'A' && s[p] <= 'Z') || s[p] == '_' || (s[p] >= '0' && s[p] <= '9'))) ++p;
    name = s.substr(ws, p - ws);
    if (name.empty()) return false;
    skip();
    if (p >= s.size() || s[p] != '(') return false;
    ++p;
    skip();
    // An empty pair of parentheses must give no fields. The loop below would push one empty field
    // for it, and the reader's count would then be off by one.
    if (p < s.size() && s[p] == ')') {
        ++p;
    } else {
        for (;;) {
            skip();
            if (p >= s.size()) return false;
            SfcField f;
            if (s[p] == '\\' && p + 1 < s.size() && s[p + 1] == '\'') {
                p += 2;
                const std::size_t start = p;
                // Looks for the closing \' while stepping over each escape as a unit, so that a
                // quote or backslash belonging to an escape is not taken for the end. For \\'' the
                // first two bytes go together; byte by byte, the second backslash and the quote
                // would look like the end.
                for (;;) {
                    if (p >= s.size()) return false;
                    if (s[p] != '\\') {
                        ++p;
                        continue;
                    }
                    const std::string_view rest = s.substr(p + 1);
                    if (!rest.empty() && rest[0] == '\'') break;
                    if (rest.size() >= 3 && (rest[0] == 'X' || rest[0] == 'x') && rest[1] == '2' && rest[2] == '\\') {
                        // \X2\ hex digits \X0\: one escape.
                        p += 4;
                        while (p < s.size() && s[p] != '\\') ++p;
                        // If the run is not closed by \X0\, p stays on the backslash found and the
                        // loop judges it like any other.
                        if (s.substr(p, 4) == "\\X0\\" || s.substr(p, 4) == "\\x0\\") p += 4;
                    } else if (rest.size() >= 4 && (rest[0] == 'X' || rest[0] == 'x') && rest[1] == '\\') {
                        // Skips \X\hh, five bytes; the size test above guarantees that they are
                        // there.
                        p += 5;
                    } else if (rest.size() >= 3 && (rest[0] == 'S' || rest[0] == 's') && rest[1] == '\\') {
                        p += 4;
                    } else if (!rest.empty() && rest[0] == '\\') {
                        p += 2;
                    } else {
                        // A backslash that begins no known escape counts as an ordinary character.
                        ++p;
                    }
                }
                f.text = true;
                f.raw = s.substr(start, p - start);
                p += 2;
            } else if (s[p] == '\'') {
                ++p;
                const std::size_t start = p;
                for (;;) {
                    if (p >= s.size()) return false;
                    if (s[p] == '\'') {
                        // A doubled quote is part of the value, and both quotes stay in raw.
                        if (p + 1 < s.size() && s[p + 1] == '\'') {
                            p += 2;
                            continue;
                        }
                        break;
                    }
                    ++p;
                }
                f.raw = s.substr(start, p - start);
                ++p;
            } else {
                // An unquoted value runs to the next comma or parenthesis, so a list has to be
                // quoted to stay in one piece. Trailing blanks stay in raw until SfcTrim. A
                // trailing comma, as in ('1',), yields an extra empty field here.
                const std::size_t start = p;
                while (p < s.size() && s[p] != ',' && s[p] != ')') ++p;
                f.raw = s.substr(start, p - start);
            }
            fields.push_back(f);
            skip();
            if (p < s.size() && s[p] == ',') {
                ++p;
                continue;
            }
            if (p < s.size() && s[p] == ')') {
                ++p;
                break;
            }
            return false;
        }
    }
    skip();
    if (p < s.size() && s[p] == ';') ++p;
    skip();
    // Anything left after the closing parenthesis and optional semicolon makes the comment
    // invalid.
    return p == s.size();
}

// The feature name of "#n = name(...)" (empty when the shape is other).
std::string_view SfcNameOf(std::string_view s)
{
    // Looser than SfcSplit: the digits and the parentheses are not checked. A feature comment can
    // therefore pass here and first fail when SfcReadFeature splits it.
    std::size_t p = 0;
    while (p < s.size() && SfcSpace(s[p])) ++p;
    if (p >= s.size() || s[p] != '#') return {};
    const std::size_t eq = s.find('=', p);
    if (eq == std::string_view::npos) return {};
    p = eq + 1;
    while (p < s.size() && SfcSpace(s[p])) ++p;
    const std::size_t start = p;
    while (p < s.size() && ((s[p] >= 'a' && s[p] <= 'z') || (s[p] >= 'A' && s[p] <= 'Z') || s[p] == '_' || (s[p] >= '0' && s[p] <= '9'))) ++p;
    return s.substr(start, p - start);
}

std::string_view SfcTrim(std::string_view t)
{
    while (!t.empty() && SfcSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && SfcSpace(t.back())) t.remove_suffix(1);
    return t;
}

bool SfcInt(std::string_view t, int& v)
{
    t = SfcTrim(t);
    // from_chars accepts a minus sign but no plus sign, so the plus is removed first.
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up: 12a and 1.0 fail, as does a value beyond int. v may have
    // been changed even when the result is false, as 12a leaves 12 in it.
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

bool SfcReal(std::string_view t, double& v) { return ParseExchangeReal(SfcTrim(t), v); }

// Matches fields to a record's members purely by position, in the order Visit asks for them. The
// visitor methods return nothing, so a failure is remembered in ok_ and the caller must test ok()
// after Visit before using the record.
class SfcFieldReader final : public SxfFieldVisitor {
public:
    explicit SfcFieldReader(const std::vector<SfcField>& f) : f_(f) {}
    // Too few fields clear ok_ in Next; too many show up here as fields not consumed.
    bool ok() const { return ok_ && i_ == f_.size(); }
    void Int(int& v) override
    {
        const SfcField* f = Next();
        // A null f needs no handling, because Next has already cleared ok_. A \'...\' field is
        // refused even if it holds digits.
        if (f && (f->text || !SfcInt(f->raw, v))) ok_ = false;
    }
    void Real(double& v, SxfReal) override
    {
        const SfcField* f = Next();
        if (f && (f->text || !SfcReal(f->raw, v))) ok_ = false;
    }
    void Name(char (&v)[kSxfNameBytes]) override
    {
        const SfcField* f = Next();
        // Unlike the numbers, a name is accepted in any of the field forms. Decoding cuts it at
        // the default limit of 256 bytes.
        if (f) SetSxfName(v, DecodeExchangeString(f->raw));
    }
    void Reals(std::vector<double>& v) override
    {
        // Drops what the record held before. After a bad item the vector keeps the ones read so
        // far, so its contents count only if ok() holds.
        v.clear();
        std::vector<std::string_view> items;
        if (!List(items)) return;
        for (std::string_view t : items) {
            double d = 0;
            if (!SfcReal(t, d)) {
                ok_ = false;
                return;
            }
            v.push_back(d);
        }
    }
    void Ints(std::vector<int>& v) override
    {
        v.clear();
        std::vector<std::string_view> items;
        if (!List(items)) return;
        for (std::string_view t : items) {
            int n = 0;
            if (!SfcInt(t, n)) {
                ok_ = false;
                return;
            }
            v.push_back(n);
        }
    }

private:
    const SfcField* Next()
    {
        if (i_ >= f_.size()) {
            ok_ = false;
            return nullptr;
        }
        return &f_[i_++];
    }
    bool List(std::vector<std::string_view>& items)
    {
        const SfcField* f = Next();
        if (!f) return false;
        std::string_view t = SfcTrim(f->raw);
        // The size test comes before front() and back(), which need a non-empty text, and keeps
        // size() - 2 below from wrapping round.
        if (f->text || t.size() < 2 || t.front() != '(' || t.back() != ')') {
            ok_ = false;
            return false;
        }
        t = SfcTrim(t.substr(1, t.size() - 2));
        // Without this return, () would give one empty item, which the number parsers reject.
        if (t.empty()) return true;
        std::size_t start = 0;
        // p runs one past the last character so that the final item, which has no comma after it,
        // is pushed too. For 1,2 the cuts fall at p = 1 and p = 3. An empty item, as in 1,,2, is
        // passed on and fails as a number.
        for (std::size_t p = 0; p <= t.size(); ++p) {
            if (p == t.size() || t[p] == ',') {
                items.push_back(t.substr(start, p - start));
                start = p + 1;
            }
        }
        return true;
    }
    const std::vector<SfcField>& f_;
    std::size_t i_ = 0;
    bool ok_ = true;
};

std::string SfcLower(std::string_view s) { return platform::to_ascii_lower(std::string(s)); }

void SfcComment(std::string& out, uint64_t number, std::string_view name, std::string_view fields)
{
    out += "\n/*SXF\n#";
    AppendExchangeInt(out, static_cast<long long>(number));
    out += " = ";
    out += name;
    out += '(';
    out += fields;
    out += ")\nSXF*/\n\n";
}

}  // namespace

void SxfFileImpl::SfcWriteTable(int type, const SxfTableEntry& in)
{
    // The visitor takes its fields by non-const reference, as it serves reading too, so a const
    // entry has to be copied first.
    SxfTableEntry e = in;
    std::string fields;
    SfcFieldWriter fw(fields);
    VisitSxfTable(e, fw);
    SfcComment(write->body, write->nextNumber, SxfTableFeatureName(type), fields);
    // Tables, features and assemblies draw on this one counter in steps of 10, so the numbers
    // ascend through the body.
    write->nextNumber += 10;
}

void SxfFileImpl::SfcWriteFeature(SxfFeature& f)
{
    // The features go straight into the data section: their assembly's
    // comment follows them when it ends.
    std::string& out = write->body;
    out += "\n/*SXF\n#";
    AppendExchangeInt(out, static_cast<long long>(write->nextNumber));
    out += " = ";
    out += SxfFeatureCommentName(f.Kind());
    out += '(';
    // Writes into the body itself, without the temporary string that the table and assembly paths
    // build for SfcComment.
    SfcFieldWriter fw(out);
    f.Visit(fw);
    out += ")\nSXF*/\n\n";
    write->nextNumber += 10;
}

void SxfFileImpl::SfcEndAssembly()
{
    SxfWriteModel& w = *write;
    // Kept in a local because openType is cleared before the empty check, so a refused assembly is
    // closed as well.
    const int type = w.openType;
    w.openType = 0;
    // An assembly without features leaves the body, nextNumber and assemblyNumber as they were.
    if (w.openFeatures == 0) {
        Fail(-20036, SxfAssemblyFeatureName(type), "要素のないアセンブリは書きません");
        return;
    }
    std::string fields;
    SfcFieldWriter fw(fields);
    w.openRecord->Visit(fw);
    SfcComment(w.body, w.nextNumber, SxfAssemblyFeatureName(type), fields);
    w.nextNumber += 10;
    // Counts assemblies of all kinds together, and a curve is registered under this count. With a
    // figure first and a curve second, the curve is number 2. SfcIndex rebuilds the same count in
    // written.
    ++w.assemblyNumber;
    if (type == kSxfCompositeCurve) w.curves[w.assemblyNumber] = 1;
    else if (type == kSxfCompositeFigure)
        w.figures[std::string(SxfNameView(static_cast<SxfFigureDefinition&>(*w.openRecord).name))] = 1;
    else w.sheetDone = true;
}

// Walks the comments in file order. Table entries get their codes at once, features are merely
// noted in pending, and an assembly comment claims the features gathered before it. Problems go to
// Fail and the walk goes on; the result is 0 in every case.
int SxfFileImpl::SfcIndex()
{
    SxfReadModel& r = *read;
    SxfReadCodes codes(lengthTol);
    std::vector<SxfReadFeatureItem> pending;
    // Starts at 1 so that the first curve becomes 2; 1 is the sheet's number.
    int curveNumber = 1;
    int written = 0;  // the number the writer gave the assembly
    std::vector<SxfReadAssemblyItem> figures, curves, sheets;
    std::vector<SfcField> fields;
    for (uint32_t i = 0; i < r.xs.featureComments.size(); ++i) {
        const XsComment& c = r.xs.featureComments[i];
        uint64_t number = 0;
        std::string_view rawName;
        // The vector is reused between comments and SfcSplit appends, so it must be emptied each
        // time.
        fields.clear();
        // Features are split when they are read; here only their names.
        if (!SxfKindOfCommentName(SfcNameOf(c.body)).empty()) {
            SxfReadFeatureItem f;
            f.line = c.line;
            // The index of the comment, by which SfcReadFeature finds it again.
            f.source = i;
            pending.push_back(f);
            continue;
        }
        if (!SfcSplit(c.body, number, rawName, fields)) {
            Fail(kSxfErrSyntax, "", "フィーチャコメントが読めません", c.line);
            continue;
        }
        const std::string name = SfcLower(rawName);
        int tableType = 0;
        for (int t = 1; t <= 7; ++t)
            if (name == SxfTableFeatureName(t)) tableType = t;
        if (tableType) {
            SxfReadTableItem item;
            item.line = c.line;
            item.entry.type = tableType;
            SfcFieldReader fr(fields);
            VisitSxfTable(item.entry, fr);
            item.code = fr.ok() ? codes.Assign(item.entry) : kSxfErrValue;
            // An entry whose attributes did not read is kept, marked with kSxfErrValue. Entries
            // for which Assign gives any other code of zero or below are left out.
            if (item.code > 0 || item.code == kSxfErrValue) r.tables[tableType].push_back(std::move(item));
            continue;
        }
        int assemblyType = 0;
        for (int t = 1; t <= 3; ++t)
            if (name == SxfAssemblyFeatureName(t)) assemblyType = t;
        if (assemblyType) {
            SxfReadAssemblyItem a;
            a.line = c.line;
            a.record = MakeSxfAssembly(assemblyType);
            SfcFieldReader fr(fields);
            a.record->Visit(fr);
            if (!fr.ok()) {
                Fail(kSxfErrValue, SxfAssemblyFeatureName(assemblyType), "アセンブリの属性が正しくありません", c.line);
                // The features of an unreadable assembly go with it; left in pending, they would
                // be claimed by the next assembly.
                pending.clear();
                continue;
            }
            a.features = std::move(pending);
            // A moved-from vector has unspecified contents, so it is cleared before the next
            // features are gathered.
            pending.clear();
            ++written;
            if (assemblyType == kSxfCompositeCurve) {
                a.number = ++curveNumber;
                // Maps the writer's number to the reader's. For curve, figure, curve, written runs
                // 1, 2, 3 and the curves become 2 and 3, so the map holds 1 -> 2 and 3 -> 3; the
                // figure becomes 4 below.
                r.sfcCurveNumber[written] = a.number;
                curves.push_back(std::move(a));
            } else if (assemblyType == kSxfCompositeFigure) {
                figures.push_back(std::move(a));
            } else {
                a.number = 1;
                sheets.push_back(std::move(a));
            }
            continue;
        }
        Fail(kSxfErrUnknownKind, "", "知らない要素名のフィーチャコメントです", c.line);
    }
    if (!pending.empty()) Fail(kSxfErrNoAssembly, "", "アセンブリに属さない要素があります");
    // Composite figures are numbered after the curves.
    int next = curveNumber;
    // Done after the loop because a curve may follow a figure in the file, and the last curve
    // number is known only now.
    for (SxfReadAssemblyItem& f : figures) f.number = ++next;
    r.assemblies[kSxfCompositeCurve] = std::move(curves);
    r.assemblies[kSxfCompositeFigure] = std::move(figures);
    if (sheets.size() > 1) {
        Fail(kSxfErrSecondSheet, "drawing_sheet_feature", "用紙が二つ以上あります。最初の用紙を読みます", sheets[1].line);
        sheets.resize(1);
    }
    r.assemblies[kSxfSheet] = std::move(sheets);
    return 0;
}

// Splits and reads one feature that SfcIndex noted. It returns a positive number on success and
// Fail's result otherwise. record is set only on success, while kind may already be set when a
// later step fails.
int SxfFileImpl::SfcReadFeature(const SxfReadFeatureItem& item, std::string& kind, std::unique_ptr<SxfFeature>& record)
{
    const XsComment& c = read->xs.featureComments[item.source];
    uint64_t number = 0;
    std::string_view name;
    std::vector<SfcField> fields;
    if (!SfcSplit(c.body, number, name, fields)) return Fail(kSxfErrSyntax, "", "フィーチャコメントが読めません", c.line);
    kind = std::string(SxfKindOfCommentName(name));
    std::unique_ptr<SxfFeature> f = MakeSxfFeature(kind);
    if (!f) return Fail(kSxfErrUnknownKind, kind, "知らない要素です", c.line);
    SfcFieldReader fr(fields);
    f->Visit(fr);
    if (!fr.ok()) return Fail(kSxfErrValue, kind, "要素の属性の数か型が正しくありません", c.line);
    const int check = SxfCheckReadFeature(*f);
    if (check < 0) return Fail(check, kind, "要素の値が正しくありません", c.line);
    // Fills name their boundaries by the numbers the writer gave the
    // curves; the reader numbers them from 2.
    auto curveOf = [&](int& id) {
        const auto it = read->sfcCurveNumber.find(id);
        // A number that belongs to no curve read becomes -1, so it can't be mistaken for another
        // curve.
        id = it == read->sfcCurveNumber.end() ? -1 : it->second;
    };
    auto boundary = [&](int& out, std::vector<int>& in) {
        curveOf(out);
        for (int& h : in) curveOf(h);
    };
    // The casts rely on MakeSxfFeature giving the record type that belongs to kind, so each kind
    // name must stay paired with its own type.
    if (kind == "EXTERNALLY_DEFINED_HATCH") boundary(static_cast<SxfExternalHatch&>(*f).out_id, static_cast<SxfExternalHatch&>(*f).in_id);
    else if (kind == "FILL_AREA_STYLE_COLOUR") boundary(static_cast<SxfFillColour&>(*f).out_id, static_cast<SxfFillColour&>(*f).in_id);
    else if (kind == "FILL_AREA_STYLE_HATCHING") boundary(static_cast<SxfFillHatching&>(*f).out_id, static_cast<SxfFillHatching&>(*f).in_id);
    else if (kind == "FILL_AREA_STYLE_TILES") boundary(static_cast<SxfFillTiles&>(*f).out_id, static_cast<SxfFillTiles&>(*f).in_id);
    record = std::move(f);
    // The instance number is 64-bit but the result is an int, so a number that is zero or too
    // large is returned as 1: #3000000000 gives 1 and still reads as success.
    return number > 0 && number < 0x7FFFFFFF ? static_cast<int>(number) : 1;
}
