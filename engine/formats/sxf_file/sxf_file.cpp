// The SXF file object: open and close, the header, the table codes, the
// order of assemblies and the checks both forms share.
#include "engine/formats/sxf_file/sxf_file.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <type_traits>

#include "engine/formats/sxf_file/sxf_file_impl.h"
#include "engine/formats/sxf_file/sxf_predefined.h"
#include "platform/files/regular_file_read.h"
#include "platform/storage/stream_files.h"
#include "platform/text/cp932.h"
#include "platform/text/ascii_case.h"

namespace {

// 1 << 30 is 1 GiB, 1073741824 bytes. OpenRead hands it to read_regular_file as the size limit.
// OpenReadMemory applies no limit of its own.
constexpr std::uint64_t kSxfMaxFileBytes = 1ull << 30;

// Both separators count whatever the platform, so "a/b\c.sfc" gives "c.sfc". A path without a
// separator comes back whole, and one that ends in a separator gives an empty name.
std::string SxfFileLastName(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The attribute codes a feature names (-1: the kind has none of that kind).
struct SxfFileCodes {
    int layer = -1, color = -1, type = -1, width = -1, font = -1;
    // One slot for each hatch line of a SxfFillHatching. The other kinds leave all twelve at -1,
    // so the loop over them in WriteNextFeature passes at once.
    int color2[4] = {-1, -1, -1, -1}, type2[4] = {-1, -1, -1, -1}, width2[4] = {-1, -1, -1, -1};
};

// Fills the four codes that most drawn kinds share. font and the hatch slots keep their -1, so a
// kind with text sets its font separately.
void SxfFileSetHead(SxfFileCodes& c, int layer, int color, int type, int width)
{
    c.layer = layer;
    c.color = color;
    c.type = type;
    c.width = width;
}

// The kind names of each record class (Kind() gives one of them).
template <class T>
constexpr std::string_view kSxfFileKindA = {};
// The second name is for record classes that serve two kinds, such as SxfLeader for BALLOON and
// LABEL. Empty means the class has one kind only.
template <class T>
constexpr std::string_view kSxfFileKindB = {};
template <>
constexpr std::string_view kSxfFileKindA<SxfPointMarker> = "POINT_MARKER";
template <>
constexpr std::string_view kSxfFileKindA<SxfLine> = "LINE";
template <>
constexpr std::string_view kSxfFileKindA<SxfPolyline> = "POLYLINE";
template <>
constexpr std::string_view kSxfFileKindA<SxfCircle> = "CIRCLE";
template <>
constexpr std::string_view kSxfFileKindA<SxfArc> = "ARC";
template <>
constexpr std::string_view kSxfFileKindA<SxfEllipse> = "ELLIPSE";
template <>
constexpr std::string_view kSxfFileKindA<SxfEllipseArc> = "ELLIPSE_ARC";
template <>
constexpr std::string_view kSxfFileKindA<SxfText> = "TEXT";
template <>
constexpr std::string_view kSxfFileKindA<SxfSpline> = "SPLINE";
template <>
constexpr std::string_view kSxfFileKindA<SxfClothoid> = "CLOTHOID";
template <>
constexpr std::string_view kSxfFileKindA<SxfFigurePlacement> = "SFIG_LOCATE";
template <>
constexpr std::string_view kSxfFileKindA<SxfExternalSymbol> = "EXTERNALLY_DEFINED_SYMBOL";
template <>
constexpr std::string_view kSxfFileKindA<SxfLinearDim> = "LINEAR_DIMENSION";
template <>
constexpr std::string_view kSxfFileKindA<SxfArcDim> = "ANGULAR_DIMENSION";
template <>
constexpr std::string_view kSxfFileKindB<SxfArcDim> = "CURVE_DIMENSION";
template <>
constexpr std::string_view kSxfFileKindA<SxfRadiusDim> = "RADIUS_DIMENSION";
template <>
constexpr std::string_view kSxfFileKindA<SxfDiameterDim> = "DIAMETER_DIMENSION";
template <>
constexpr std::string_view kSxfFileKindA<SxfLeader> = "BALLOON";
template <>
constexpr std::string_view kSxfFileKindB<SxfLeader> = "LABEL";
template <>
constexpr std::string_view kSxfFileKindA<SxfExternalHatch> = "EXTERNALLY_DEFINED_HATCH";
template <>
constexpr std::string_view kSxfFileKindA<SxfFillColour> = "FILL_AREA_STYLE_COLOUR";
template <>
constexpr std::string_view kSxfFileKindA<SxfFillHatching> = "FILL_AREA_STYLE_HATCHING";
template <>
constexpr std::string_view kSxfFileKindA<SxfFillTiles> = "FILL_AREA_STYLE_TILES";

// The feature as its record class, told by its kind name (f.Kind(), asked
// once per feature) rather than by dynamic casts, which cost more than the
// feature's formatting when asked several times of every feature written.
template <class T>
T* SxfFileAs(SxfFeature& f, std::string_view kind)
{
    // The static_cast below rests on the name alone, so the class must be final: no derived class
    // can then share its name with a different layout. The second condition stops the build when a
    // class is asked for without having been given a name above.
    static_assert(std::is_final_v<T> && !kSxfFileKindA<T>.empty());
    // The second name is compared only when it is not empty. Without that test an empty kind would
    // match every class that has a single name.
    T* const as = kind == kSxfFileKindA<T> || (!kSxfFileKindB<T>.empty() && kind == kSxfFileKindB<T>) ? static_cast<T*>(&f) : nullptr;
    // Debug builds check the name against the real type. With NDEBUG the name is all there is, so
    // a new record class must return from Kind() exactly the text listed above.
    assert(as == dynamic_cast<T*>(&f));
    return as;
}

// Collects the table codes of a feature so that WriteNextFeature can check them in one place,
// whatever the kind. A kind that no branch matches returns all -1 and so passes those checks
// unexamined; a new record class with codes needs its own branch here.
SxfFileCodes SxfFileCodesOf(SxfFeature& f)
{
    const std::string_view kind = f.Kind();
    SxfFileCodes c;
    // Codes are copied only where the record really uses them. A symbol gives its colour only with
    // color_flag 1, and a dimension or leader gives its font only with text.flg 1, so an unused
    // field may hold anything without the feature being refused.
    if (auto* p = SxfFileAs<SxfPointMarker>(f, kind)) { c.layer = p->layer; c.color = p->color; }
    else if (auto* l = SxfFileAs<SxfLine>(f, kind)) SxfFileSetHead(c, l->layer, l->color, l->type, l->line_width);
    else if (auto* pl = SxfFileAs<SxfPolyline>(f, kind)) SxfFileSetHead(c, pl->layer, pl->color, pl->type, pl->line_width);
    else if (auto* ci = SxfFileAs<SxfCircle>(f, kind)) SxfFileSetHead(c, ci->layer, ci->color, ci->type, ci->line_width);
    else if (auto* a = SxfFileAs<SxfArc>(f, kind)) SxfFileSetHead(c, a->layer, a->color, a->type, a->line_width);
    else if (auto* e = SxfFileAs<SxfEllipse>(f, kind)) SxfFileSetHead(c, e->layer, e->color, e->type, e->line_width);
    else if (auto* ea = SxfFileAs<SxfEllipseArc>(f, kind)) SxfFileSetHead(c, ea->layer, ea->color, ea->type, ea->line_width);
    else if (auto* t = SxfFileAs<SxfText>(f, kind)) { c.layer = t->layer; c.color = t->color; c.font = t->font; }
    else if (auto* s = SxfFileAs<SxfSpline>(f, kind)) SxfFileSetHead(c, s->layer, s->color, s->type, s->line_width);
    else if (auto* k = SxfFileAs<SxfClothoid>(f, kind)) SxfFileSetHead(c, k->layer, k->color, k->type, k->line_width);
    else if (auto* g = SxfFileAs<SxfFigurePlacement>(f, kind)) c.layer = g->layer;
    else if (auto* x = SxfFileAs<SxfExternalSymbol>(f, kind)) { c.layer = x->layer; if (x->color_flag == 1) c.color = x->color; }
    else if (auto* d = SxfFileAs<SxfLinearDim>(f, kind)) { SxfFileSetHead(c, d->layer, d->color, d->type, d->line_width); if (d->text.flg == 1) c.font = d->text.font; }
    else if (auto* ad = SxfFileAs<SxfArcDim>(f, kind)) { SxfFileSetHead(c, ad->layer, ad->color, ad->type, ad->line_width); if (ad->text.flg == 1) c.font = ad->text.font; }
    else if (auto* r = SxfFileAs<SxfRadiusDim>(f, kind)) { SxfFileSetHead(c, r->layer, r->color, r->type, r->line_width); if (r->text.flg == 1) c.font = r->text.font; }
    else if (auto* dd = SxfFileAs<SxfDiameterDim>(f, kind)) { SxfFileSetHead(c, dd->layer, dd->color, dd->type, dd->line_width); if (dd->text.flg == 1) c.font = dd->text.font; }
    else if (auto* ld = SxfFileAs<SxfLeader>(f, kind)) { SxfFileSetHead(c, ld->layer, ld->color, ld->type, ld->line_width); if (ld->text.flg == 1) c.font = ld->text.font; }
    else if (auto* h = SxfFileAs<SxfExternalHatch>(f, kind)) c.layer = h->layer;
    else if (auto* fc = SxfFileAs<SxfFillColour>(f, kind)) { c.layer = fc->layer; c.color = fc->color; }
    else if (auto* fh = SxfFileAs<SxfFillHatching>(f, kind)) {
        c.layer = fh->layer;
        // WriteNextFeature calls this before it checks that hatch_number is 1 to 4, so the limit
        // of 4 here is what keeps the index inside the arrays. With 2 hatch lines, slots 0 and 1
        // are filled and 2 and 3 stay -1; with 0 or a negative number none is filled.
        for (int i = 0; i < 4 && i < fh->hatch_number; ++i) {
            c.color2[i] = fh->hatch_color[i];
            c.type2[i] = fh->hatch_type[i];
            c.width2[i] = fh->hatch_line_width[i];
        }
    } else if (auto* ft = SxfFileAs<SxfFillTiles>(f, kind)) { c.layer = ft->layer; c.color = ft->hatch_color; }
    return c;
}

// The sign is tested before the cast, since a negative number would turn into a huge unsigned one.
// A number of 3 with 3 x values and 2 y values fails.
bool SxfFileListOk(int number, std::size_t a, std::size_t b) { return number >= 0 && static_cast<std::size_t>(number) == a && a == b; }

}  // namespace

// ---- The object ----

SxfFile::SxfFile() : impl_(std::make_unique<SxfFileImpl>()) {}
SxfFile::~SxfFile() = default;
bool SxfFile::IsOpen() const { return impl_->open; }

// Queues a message and hands the result straight back, so a caller can report and return in one
// statement. The text is put together in UTF-8 and converted to CP932 as a whole, line prefix
// included; the feature name is stored as given.
int SxfFileImpl::Fail(int result, std::string_view feature, std::string_view utf8Text, int line)
{
    SxfQueuedMessage m;
    m.feature = std::string(feature);
    // The queue holds the number without its sign: a result of -10026 is queued as 10026, while
    // the caller still gets -10026.
    m.number = result < 0 ? -result : result;
    std::string text;
    if (line > 0) text = std::to_string(line) + "行目: ";
    text += utf8Text;
    m.text = platform::utf8_to_cp932(text);
    // The oldest message makes room for the newest, so a caller that does not fetch messages
    // cannot make the queue grow past 10000.
    if (messages.size() >= 10000) messages.pop_front();
    messages.push_back(std::move(m));
    return result;
}

int SxfFile::PopMessage(std::string& feature, int& number, std::string& text)
{
    // An empty queue is no failure: it gives number 1, return value 1 and two empty strings, so a
    // loop that fetches messages can stop on 1.
    if (impl_->messages.empty()) {
        feature.clear();
        text.clear();
        number = 1;
        return 1;
    }
    // The message is moved out before pop_front, which destroys the element that front() refers
    // to.
    SxfQueuedMessage m = std::move(impl_->messages.front());
    impl_->messages.pop_front();
    feature = std::move(m.feature);
    number = m.number;
    text = std::move(m.text);
    return number;
}

// ---- Header ----

std::string SxfFileImpl::HeaderText(std::string_view fileName) const
{
    // CheckHeader reads this text back by splitting it at spaces, so it must stay three words in
    // this order, for example "SCADEC level2 feature_mode".
    std::string h = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level";
    h += level == 1 ? '1' : '2';
    h += mode == kSxfFeatureMode ? " feature_mode" : " AP202_mode";
    h += "'),\n\t'2;1');\nFILE_NAME('";
    AppendExchangeString(h, fileName);
    // The stamp is local time and carries no zone. It is taken anew at each call, so WrittenBytes
    // and a later Close can differ in it.
    std::time_t now = std::time(nullptr);
    std::tm tmv{};
    localtime_r(&now, &tmv);
    // The time stamp in the extended form of ISO 8601, every field its full
    // width: 2026-01-09T05:07:03.
    char stamp[48];
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 print as 2026-01.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d", tmv.tm_year + 1900, tmv.tm_mon + 1,
                  tmv.tm_mday, tmv.tm_hour, tmv.tm_min, tmv.tm_sec);
    h += "',\n\t'";
    h += stamp;
    h += "',\n\t('";
    AppendExchangeString(h, write->author);
    h += "'),\n\t('";
    AppendExchangeString(h, write->organisation);
    h += "'),\n\t'SCADEC_API_Ver3.30',\n\t'";
    AppendExchangeString(h, write->translator);
    // The empty string here completes the seven strings of FILE_NAME: file name, time stamp,
    // author, organisation, the API name, translator and this one. CheckHeader refuses a FILE_NAME
    // that does not flatten to exactly seven.
    h += "',\n\t'');\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n";
    // Instance #10 is used up here, which is why OpenWrite starts the numbering at 20 in AP202
    // mode and at 10 in feature mode.
    if (mode == kSxfAp202Mode) h += "#10=(\nLENGTH_UNIT()\nNAMED_UNIT(*)\nSI_UNIT(.MILLI.,.METRE.)\n);\n";
    return h;
}

namespace {

// The strings of a header value, lists flattened; false for any other value.
bool SxfFileHeaderStrings(const ExchangeStructure& xs, const XsValue& v, std::vector<std::string_view>& out)
{
    // The views refer to text held by the parsed structure and must not outlive it. When false
    // comes back, out may already hold strings from earlier list items, so the caller has to
    // discard them.
    if (v.kind == XsKind::kString) {
        out.push_back(v.text);
        return true;
    }
    if (v.kind == XsKind::kList) {
        // Nested lists are walked in order and leave no trace of their depth: ('a',('b','c'))
        // gives a, b, c. An empty list succeeds and adds nothing, which then shows in the caller's
        // count.
        for (uint32_t i = 0; i < v.count; ++i)
            if (!SxfFileHeaderStrings(xs, xs.Item(v, i), out)) return false;
        return true;
    }
    return false;
}

std::string SxfFileLower(std::string_view s)
{
    return platform::to_ascii_lower(std::string(s));
}

}  // namespace

// Checks the two header records and reports through fileMode which form the data section has:
// feature mode, AP202, or 0 when the header leaves it open. A return of 0 means fileMode has been
// set; a negative one makes OpenParsed drop the model.
int SxfFileImpl::CheckHeader(int& fileMode)
{
    const ExchangeStructure& xs = read->xs;
    const XsRecord* description = nullptr;
    const XsRecord* name = nullptr;
    // There is no early exit, so if a record occurs twice the last one counts.
    for (const XsRecord& r : xs.header) {
        if (r.name == "FILE_DESCRIPTION") description = &r;
        else if (r.name == "FILE_NAME") name = &r;
    }
    std::vector<std::string_view> d, n;
    if (description)
        for (uint32_t i = 0; i < description->count; ++i)
            if (!SxfFileHeaderStrings(xs, xs.Param(*description, i), d)) d.clear();
    // A header such as (('SCADEC level2 feature_mode'),'2;1') flattens to two strings, the
    // description and the level text. Only the first is looked at further.
    if (!description || d.size() != 2) return Fail(kSxfErrNoHeader, "", "ヘッダの FILE_DESCRIPTION が正しくありません");
    std::vector<std::string> words;
    {
        std::string cur;
        // Only the space separates words, and a run of spaces makes no empty word: "SCADEC  level2
        // feature_mode" still gives three. The last word has no space after it and is added after
        // the loop.
        for (char c : d[0]) {
            if (c == ' ') {
                if (!cur.empty()) words.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        if (!cur.empty()) words.push_back(cur);
    }
    // Words after the third are ignored. This test also protects the uses of words[0] to words[2]
    // below.
    if (words.size() < 3) return Fail(kSxfErrNoHeader, "", "ヘッダの FILE_DESCRIPTION が正しくありません");
    if (name)
        for (uint32_t i = 0; i < name->count; ++i)
            if (!SxfFileHeaderStrings(xs, xs.Param(*name, i), n)) n.clear();
    if (!name || n.size() != 7) return Fail(kSxfErrNoHeader, "", "ヘッダの FILE_NAME が正しくありません");
    fileMode = kSxfAp202Mode;
    // A foreign first word is only a notice: the message is queued, but the return is 0 and the
    // AP202 mode set just above stands, so the file still opens. The comparison is case-sensitive,
    // unlike those for level and mode.
    if (words[0] != "SCADEC") {
        Fail(-10026, "", "SXF (SCADEC) のファイルではありません。AP202 として読みます");
        return 0;
    }
    // Lower case makes the comparison accept the "AP202_mode" that HeaderText writes as well as
    // other spellings.
    const std::string lv = SxfFileLower(words[1]);
    const std::string md = SxfFileLower(words[2]);
    if (lv != "level1" && lv != "level2") return Fail(kSxfErrLevel, "", "ヘッダのレベルが正しくありません");
    // The 0 for "ambi_mode" is settled in OpenParsed, which knows whether the file has feature
    // comments.
    if (md == "feature_mode") fileMode = kSxfFeatureMode;
    else if (md == "ambi_mode") fileMode = 0;
    else if (md != "ap202_mode") return Fail(kSxfErrMode, "", "ヘッダのモードが正しくありません");
    return 0;
}

// ---- Opening and closing ----

int SxfFile::OpenRead(const std::string& posixPath, int mode, double lengthTolerance, double angleTolerance, int level)
{
    // Tested before the file is read, so a second open costs nothing and leaves the first file as
    // it was. OpenReadMemory tests again because it can be called directly.
    if (impl_->open) return impl_->Fail(kSxfErrCannotOpen, "", "すでにファイルを開いています");
    std::string bytes;
    switch (platform::read_regular_file(posixPath, kSxfMaxFileBytes, bytes)) {
    case platform::FileReadStatus::kOk: break;
    case platform::FileReadStatus::kMissing: return impl_->Fail(kSxfErrNotFound, "", "ファイルが見つかりません");
    case platform::FileReadStatus::kNoMemory: return impl_->Fail(kSxfErrMemory, "", "メモリが足りません");
    case platform::FileReadStatus::kTooLarge: return impl_->Fail(kSxfErrCannotOpen, "", "ファイルが大きすぎます");
    default: return impl_->Fail(kSxfErrCannotOpen, "", "ファイルを開けません");
    }
    return OpenReadMemory(std::move(bytes), mode, lengthTolerance, angleTolerance, level);
}

int SxfFile::OpenReadMemory(std::string bytes, int mode, double lengthTolerance, double angleTolerance, int level)
{
    SxfFileImpl& m = *impl_;
    if (m.open) return m.Fail(kSxfErrCannotOpen, "", "すでにファイルを開いています");
    // The arguments are checked before any member changes, so a refused call leaves the object's
    // settings untouched.
    if (level != 1 && level != 2) return m.Fail(kSxfErrLevel, "", "レベルが正しくありません");
    if (mode != kSxfFeatureMode && mode != kSxfAp202Mode) return m.Fail(kSxfErrMode, "", "モードが正しくありません");
    // This is only a starting value. When the open succeeds, OpenParsed replaces it with the mode
    // found in the header.
    m.mode = mode;
    m.level = 2;
    m.lengthTol = lengthTolerance;
    m.angleTol = angleTolerance;
    m.writing = false;
    try {
        return m.OpenParsed(std::move(bytes));
    } catch (const std::bad_alloc&) {
        // OpenParsed sets open as its last step, so after an exception the object still counts as
        // closed. Dropping the half-built model first also gives memory back before Fail builds
        // its message.
        m.read.reset();
        return m.Fail(kSxfErrMemory, "", "メモリが足りません");
    }
}

int SxfFileImpl::OpenParsed(std::string bytes)
{
    read = std::make_unique<SxfReadModel>();
    // The bytes are moved into the model before parsing and parsed from there, so anything in xs
    // that points into them lives as long as the model does.
    read->bytes = std::move(bytes);
    int line = 0;
    std::string error;
    if (!ParseExchangeStructure(read->bytes, read->xs, line, error)) {
        // error and line are locals, so they survive the reset and can still go into the message.
        read.reset();
        return Fail(kSxfErrSyntax, "", error, line);
    }
    int fileMode = mode;
    const int h = CheckHeader(fileMode);
    if (h < 0) {
        read.reset();
        return h;
    }
    // The header says which form the data section holds; an "ambi" file is
    // read by its feature comments when it has any.
    if (fileMode == 0) fileMode = read->xs.featureComments.empty() ? kSxfAp202Mode : kSxfFeatureMode;
    // The data section is indexed here in its own form. A negative result drops the model, and the
    // object stays closed and can be opened again.
    const int r = fileMode == kSxfFeatureMode ? SfcIndex() : ApIndex();
    if (r < 0) {
        read.reset();
        return r;
    }
    // mode and open change only after parsing, header check and indexing have all succeeded.
    // ReadNextFeature later picks its reader by this mode.
    mode = fileMode;
    open = true;
    return 0;
}

// Nothing touches the disk here. The path and the header texts are kept in the write model until
// Close, so a path that cannot be written shows up only there.
int SxfFile::OpenWrite(const std::string& posixPath, int mode, double lengthTolerance, double angleTolerance, int level,
                       std::string_view author, std::string_view organisation, std::string_view translator)
{
    SxfFileImpl& m = *impl_;
    if (m.open) return m.Fail(kSxfErrCannotOpen, "", "すでにファイルを開いています");
    if (level != 1 && level != 2) return m.Fail(kSxfErrLevel, "", "レベルが正しくありません");
    if (mode != kSxfFeatureMode && mode != kSxfAp202Mode) return m.Fail(kSxfErrMode, "", "モードが正しくありません");
    if (posixPath.empty()) return m.Fail(kSxfErrCannotOpen, "", "ファイル名がありません");
    m.mode = mode;
    m.level = level;
    m.lengthTol = lengthTolerance;
    m.angleTol = angleTolerance;
    m.writing = true;
    m.write = std::make_unique<SxfWriteModel>();
    m.write->path = posixPath;
    m.write->author = std::string(author);
    m.write->organisation = std::string(organisation);
    m.write->translator = std::string(translator);
    m.write->nextNumber = mode == kSxfAp202Mode ? 20 : 10;
    m.open = true;
    return 0;
}

// Joins header, body and end as they stand now. Unlike Close it does not end the open assembly or
// call ApClose, so an assembly still in progress is not finished in the result. Without a write
// model, as while reading or after Close, the result is empty.
std::string SxfFile::WrittenBytes() const
{
    const SxfFileImpl& m = *impl_;
    if (!m.write) return {};
    std::string bytes = m.HeaderText(SxfFileLastName(m.write->path));
    for (const std::string& part : m.write->bodyParts) bytes += part;
    return bytes + m.write->body + "ENDSEC;\nEND-ISO-10303-21;\n";
}

int SxfFile::Close()
{
    SxfFileImpl& m = *impl_;
    if (!m.open) return m.Fail(kSxfErrNotOpen, "", "ファイルが開かれていません");
    // Cleared before anything can fail, so the object is closed whatever Close returns.
    m.open = false;
    // Messages not yet fetched are dropped here, so the caller must pop them before closing. What
    // the queue holds afterwards comes from Close itself.
    m.messages.clear();
    if (!m.writing) {
        m.read.reset();
        return 0;
    }
    int result = 0;
    try {
        // An assembly is normally ended by the WriteAssemblyName that follows it. The last one has
        // no successor, so it is ended here, and this has to happen before ApClose and before the
        // body is written out.
        if (m.write->openType) {
            if (m.mode == kSxfFeatureMode) m.SfcEndAssembly();
            else m.ApEndAssembly();
            m.write->openType = 0;
        }
        if (m.mode == kSxfAp202Mode) m.ApClose();
        // Header, data section and end, without joining them first.
        const std::string header = m.HeaderText(SxfFileLastName(m.write->path));
        static const char kEnd[] = "ENDSEC;\nEND-ISO-10303-21;\n";
        platform::ReplacingFile file;
        // ok carries the first failure along: the && skips all later writes, while the offset
        // simply keeps counting. With a header of 500 bytes and parts of 1000 and 200, the rest of
        // the body goes to offset 1700.
        bool ok = file.open(m.write->path) && file.write_at(0, header.data(), header.size());
        std::uint64_t at = header.size();
        for (const std::string& part : m.write->bodyParts) {
            ok = ok && file.write_at(at, part.data(), part.size());
            at += part.size();
        }
        const std::string& body = m.write->body;
        ok = ok && file.write_at(at, body.data(), body.size());
        at += body.size();
        // sizeof kEnd counts the terminating null, which must not reach the file. commit is
        // reached only when every write before it succeeded; otherwise the file is aborted.
        if (!ok || !file.write_at(at, kEnd, sizeof kEnd - 1) || !file.commit()) {
            file.abort();
            // One code covers every failure of this step, whether opening, writing or committing,
            // so it does not tell which it was.
            result = m.Fail(kSxfErrDiskFull, "", "ファイルを書き込めません");
        }
    } catch (const std::bad_alloc&) {
        result = m.Fail(kSxfErrMemory, "", "メモリが足りません");
    }
    // Reached on success, on a write failure and after running out of memory alike, so the
    // collected data is gone and Close cannot be repeated.
    m.write.reset();
    return result;
}

// ---- Reading ----

int SxfFile::ReadTable(int type, SxfTableEntry& entry, int& end)
{
    SxfFileImpl& m = *impl_;
    // Set to 1 before the first test, so a caller that loops until end also stops when the call is
    // refused.
    end = 1;
    if (!m.open || m.writing) return m.Fail(kSxfErrNotOpen, "", "読み込み用に開かれたファイルがありません");
    if (type < 1 || type > 7) return m.Fail(kSxfErrTableType, "", "表の種類が正しくありません");
    auto& items = m.read->tables[type];
    std::size_t& cursor = m.read->tableCursor[type];
    // Each table has its own code, going down by one per type: type 1 gives kSxfErrNothingToRead
    // itself, type 3 gives it minus 2.
    if (cursor >= items.size()) return m.Fail(kSxfErrNothingToRead - (type - 1), SxfTableFeatureName(type), "読み込む表の項目がありません");
    // The cursor moves on before the item is judged, so a bad item is reported once and the next
    // call reads the one after it. end comes with the last item, not after it: three items give 0,
    // 0, 1, and a bad item in the middle leaves end at 0.
    const SxfReadTableItem& item = items[cursor++];
    end = cursor >= items.size() ? 1 : 0;
    if (item.code < 0) return m.Fail(item.code, SxfTableFeatureName(type), "表の項目が正しくありません", item.line);
    entry = item.entry;
    return item.code;
}

namespace {

std::unique_ptr<SxfAssembly> SxfFileCopyAssembly(const SxfAssembly& a)
{
    // The new record has the class that belongs to a.Type(), so finding its class by dynamic_cast
    // also tells the class of a and makes the static_cast valid. A record of another class than
    // its Type() names would break this.
    std::unique_ptr<SxfAssembly> c = MakeSxfAssembly(a.Type());
    if (auto* s = dynamic_cast<SxfSheet*>(c.get())) *s = static_cast<const SxfSheet&>(a);
    else if (auto* f = dynamic_cast<SxfFigureDefinition*>(c.get())) *f = static_cast<const SxfFigureDefinition&>(a);
    else if (auto* k = dynamic_cast<SxfCompositeCurve*>(c.get())) *k = static_cast<const SxfCompositeCurve&>(a);
    return c;
}

}  // namespace

int SxfFile::ReadAssemblyName(int type, std::unique_ptr<SxfAssembly>& record, int& end)
{
    SxfFileImpl& m = *impl_;
    end = 1;
    record.reset();
    if (!m.open || m.writing) return m.Fail(kSxfErrNotOpen, "", "読み込み用に開かれたファイルがありません");
    if (type < 1 || type > 3) return m.Fail(kSxfErrAssemblyType, "", "アセンブリの種類が正しくありません");
    auto& items = m.read->assemblies[type];
    std::size_t& cursor = m.read->assemblyCursor[type];
    // Cleared before the end test, so once this call has failed, ReadNextFeature refuses instead
    // of carrying on with the previous assembly.
    m.read->current = nullptr;
    if (cursor >= items.size()) return m.Fail(-20048, SxfAssemblyFeatureName(type), "読み込むアセンブリがありません");
    SxfReadAssemblyItem& item = items[cursor++];
    end = cursor >= items.size() ? 1 : 0;
    // current points into the list in the read model, so that list must not change while its
    // features are being read. Each type has its own cursor, and it only moves forward.
    m.read->current = &item;
    m.read->featureCursor = 0;
    // The caller gets a copy it owns, so changing it does not affect the model.
    record = SxfFileCopyAssembly(*item.record);
    return item.number;
}

int SxfFile::ReadNextFeature(std::string& kind, std::unique_ptr<SxfFeature>& record, int& end)
{
    SxfFileImpl& m = *impl_;
    end = 1;
    kind.clear();
    record.reset();
    if (!m.open || m.writing) return m.Fail(kSxfErrNotOpen, "", "読み込み用に開かれたファイルがありません");
    SxfReadAssemblyItem* a = m.read->current;
    // The same result covers two cases: no assembly has been chosen, or its features are used up,
    // including an assembly that has none.
    if (!a || m.read->featureCursor >= a->features.size()) return m.Fail(-20048, "", "読み込む要素がありません");
    // As with the tables, the cursor moves first, so a feature that cannot be read is passed over
    // by the next call.
    const SxfReadFeatureItem& item = a->features[m.read->featureCursor++];
    end = m.read->featureCursor >= a->features.size() ? 1 : 0;
    try {
        return m.mode == kSxfFeatureMode ? m.SfcReadFeature(item, kind, record) : m.ApReadFeature(item, kind, record);
    } catch (const std::bad_alloc&) {
        // The reader may have filled the record partly when memory ran out; the caller gets none
        // rather than half of one.
        record.reset();
        return m.Fail(kSxfErrMemory, kind, "メモリが足りません", item.line);
    }
}

// ---- Writing ----

int SxfFile::WriteTable(int type, const SxfTableEntry& in)
{
    SxfFileImpl& m = *impl_;
    if (!m.open || !m.writing) return m.Fail(kSxfErrNotOpen, "", "書き込み用に開かれたファイルがありません");
    const std::string_view fn = SxfTableFeatureName(type);
    if (fn.empty()) return m.Fail(kSxfErrTableType, "", "表の種類が正しくありません");
    SxfWriteModel& w = *m.write;
    // Works on a copy, so that type follows the argument even if the caller's entry says
    // otherwise.
    SxfTableEntry e = in;
    e.type = type;
    int code = 0;
    switch (type) {
    case kSxfLayer: {
        const std::string_view name = SxfNameView(e.layer.name);
        if (name.empty()) return m.Fail(kSxfErrEmptyLayerName, fn, "画層名が空です");
        if (e.layer.lflag != 0 && e.layer.lflag != 1) return m.Fail(kSxfErrLayerFlag, fn, "画層の表示フラグが正しくありません");
        for (const SxfWriteLayer& l : w.layers)
            if (l.name == name) return m.Fail(kSxfErrDuplicateName, fn, "同じ名前の画層がすでにあります");
        if (static_cast<int>(w.layers.size()) >= kSxfMaxLayers) return m.Fail(kSxfErrTooManyLayers, fn, "画層が多すぎます (256 まで)");
        w.layers.push_back({std::string(name), e.layer.lflag, {}});
        // Codes count from 1 in the order of writing, so layer code 3 is w.layers[2].
        code = static_cast<int>(w.layers.size());
        break;
    }
    case kSxfPredefinedColour:
        code = SxfPredefinedColourCode(SxfNameView(e.predefinedColour.name));
        if (code == 0) return m.Fail(kSxfErrNotPredefinedColour, fn, "既定義色の名前ではありません");
        // Naming a predefined colour twice is no error: the same code comes back and nothing more
        // is written. Predefined line types behave the same, while a repeated layer, font or width
        // is refused.
        if (w.colour[code]) return code;
        break;
    case kSxfUserColour:
        for (int v : {e.userColour.red, e.userColour.green, e.userColour.blue})
            if (v < 0 || v > 255) return m.Fail(kSxfErrRgb, fn, "RGB の値が正しくありません");
        if (w.userColours >= kSxfLastUserColour - kSxfFirstUserColour + 1) return m.Fail(kSxfErrTooManyColours, fn, "ユーザ定義色が多すぎます (240 まで)");
        // The counter goes up after use, so the first user colour gets kSxfFirstUserColour itself.
        // User line types and other widths are numbered the same way.
        code = kSxfFirstUserColour + w.userColours++;
        break;
    case kSxfPredefinedLineType:
        code = SxfPredefinedLineTypeCode(SxfNameView(e.predefinedLineType.name));
        if (code == 0) return m.Fail(kSxfErrNotPredefinedLineType, fn, "既定義線種の名前ではありません");
        if (w.lineType[code]) return code;
        break;
    case kSxfUserLineType: {
        const SxfUserLineTypeEntry& u = e.userLineType;
        // Leaves 2, 4, 6 and 8. It must come before the loop, which reads as many pitches as
        // segment says.
        if (u.segment < 2 || u.segment > 8 || u.segment % 2) return m.Fail(kSxfErrSegmentCount, fn, "線種のセグメント数が正しくありません");
        // Written as a negated range so that NaN is refused too, since every comparison with it is
        // false. The width test below has the same form.
        for (int i = 0; i < u.segment; ++i)
            if (!(u.pitch[i] >= 5e-15 && u.pitch[i] < 1e15)) return m.Fail(kSxfErrPitch, fn, "線種のピッチが正しくありません");
        const std::string name(SxfNameView(u.name));
        for (const std::string& n : w.userLineTypeNames)
            if (n == name) return m.Fail(kSxfErrDuplicateName, fn, "同じ名前の線種がすでにあります");
        if (w.userLineTypes >= kSxfLastUserLineType - kSxfFirstUserLineType + 1) return m.Fail(kSxfErrTooManyLineTypes, fn, "ユーザ定義線種が多すぎます (16 まで)");
        code = kSxfFirstUserLineType + w.userLineTypes++;
        w.userLineTypeNames.push_back(name);
        break;
    }
    case kSxfLineWidth: {
        const double width = e.width.width;
        if (!(width >= 5e-15 && width < 1e15)) return m.Fail(kSxfErrWidth, fn, "線幅が正しくありません");
        // A width close enough to a predefined one takes that code: with a tolerance of 0.01, a
        // width 0.004 away from entry 3 gets code 3 unless entry 1 or 2 also lies within the
        // tolerance.
        for (int c = 1; c <= 9; ++c)
            if (std::fabs(width - kSxfPredefinedWidths[c]) <= m.lengthTol) {
                code = c;
                break;
            }
        if (code) {
            if (w.width[code]) return m.Fail(-20032, fn, "同じ線幅がすでにあります");
        } else {
            // Only the codes given out so far are compared; after two other widths these are
            // kSxfFirstOtherWidth and the one after it.
            for (int c = kSxfFirstOtherWidth; c < kSxfFirstOtherWidth + w.otherWidths; ++c)
                if (std::fabs(width - w.widthValue[c]) <= m.lengthTol) return m.Fail(-20032, fn, "同じ線幅がすでにあります");
            if (w.otherWidths >= kSxfLastOtherWidth - kSxfFirstOtherWidth + 1) return m.Fail(kSxfErrTooManyWidths, fn, "線幅が多すぎます");
            code = kSxfFirstOtherWidth + w.otherWidths++;
        }
        w.widthValue[code] = width;
        break;
    }
    case kSxfTextFont: {
        const std::string name(SxfNameView(e.font.name));
        if (name.empty()) return m.Fail(kSxfErrEmptyFontName, fn, "フォント名が空です");
        for (const std::string& n : w.fontNames)
            if (n == name) return m.Fail(kSxfErrDuplicateName, fn, "同じ名前のフォントがすでにあります");
        if (static_cast<int>(w.fontNames.size()) >= kSxfMaxFonts) return m.Fail(kSxfErrTooManyFonts, fn, "フォントが多すぎます (1024 まで)");
        w.fontNames.push_back(name);
        code = static_cast<int>(w.fontNames.size());
        break;
    }
    }
    // A non-zero entry in w.colour, w.lineType or w.width means the code is defined. Feature mode
    // has no instance number from ApTable to store, so 1 serves as the mark.
    uint64_t instance = 1;
    if (m.mode == kSxfFeatureMode) m.SfcWriteTable(type, e);
    else instance = m.ApTable(type, e, code);
    switch (type) {
    case kSxfPredefinedColour:
    case kSxfUserColour: w.colour[code] = instance; break;
    case kSxfPredefinedLineType:
    case kSxfUserLineType: w.lineType[code] = instance; break;
    case kSxfLineWidth: w.width[code] = instance; break;
    // Grows in step with w.fontNames, so the entry of a font code is at code - 1. Layers need
    // nothing here, since their case has already added them.
    case kSxfTextFont: w.fonts.push_back(instance); break;
    default: break;
    }
    return code;
}

int SxfFile::WriteAssemblyName(int type, const SxfAssembly& record)
{
    SxfFileImpl& m = *impl_;
    if (!m.open || !m.writing) return m.Fail(kSxfErrNotOpen, "", "書き込み用に開かれたファイルがありません");
    const std::string_view fn = SxfAssemblyFeatureName(type);
    if (fn.empty() || record.Type() != type) return m.Fail(kSxfErrAssemblyType, "", "アセンブリの種類が正しくありません");
    SxfWriteModel& w = *m.write;
    // The sheet must be the last assembly: once it is open or done, nothing further is accepted,
    // neither a second sheet nor a figure or curve.
    if (w.sheetDone || w.openType == kSxfSheet) {
        return m.Fail(type == kSxfSheet ? kSxfErrSecondSheet : kSxfErrAfterSheet, fn,
                      type == kSxfSheet ? "用紙は一つしか書けません" : "用紙の後にアセンブリは書けません");
    }
    if (auto* s = dynamic_cast<const SxfSheet*>(&record)) {
        if (!(s->type >= 0 && s->type <= 4) && s->type != 9) return m.Fail(kSxfErrPaperType, fn, "用紙サイズの種類が正しくありません");
        // Paper type 9 carries its own size, so its orientation is not looked at, and x and y must
        // be positive instead.
        if (s->type != 9 && s->orient != 0 && s->orient != 1) return m.Fail(kSxfErrOrientation, fn, "用紙の向きが正しくありません");
        if (s->type == 9 && (s->x <= 0 || s->y <= 0)) return m.Fail(kSxfErrFreeSize, fn, "自由用紙の大きさが正しくありません");
    } else if (auto* f = dynamic_cast<const SxfFigureDefinition*>(&record)) {
        if (f->flag < 1 || f->flag > 4) return m.Fail(kSxfErrFigureFlag, fn, "複合図形の種類が正しくありません");
        const std::string name(SxfNameView(f->name));
        // The name is compared with the finished figures and also with the one still open, which
        // is taken from openRecord.
        if (w.figures.count(name) || (w.openType == kSxfCompositeFigure &&
                                     name == SxfNameView(static_cast<const SxfFigureDefinition&>(*w.openRecord).name)))
            return m.Fail(kSxfErrDuplicateName, fn, "同じ名前の複合図形がすでにあります");
    } else if (auto* c = dynamic_cast<const SxfCompositeCurve*>(&record)) {
        if (c->flag != 0 && c->flag != 1) return m.Fail(kSxfErrCurveFlag, fn, "複合曲線の表示フラグが正しくありません");
    }
    // The previous assembly is ended only after the new record has passed every check. A refused
    // call therefore leaves it open, and further features still go into it.
    if (w.openType) {
        if (m.mode == kSxfFeatureMode) m.SfcEndAssembly();
        else m.ApEndAssembly();
    }
    w.openType = type;
    // Kept as a copy, so the caller may change or drop its record after the call.
    w.openRecord = SxfFileCopyAssembly(record);
    w.openFeatures = 0;
    w.openItems.clear();
    w.openSegments.clear();
    if (type == kSxfSheet) w.sheet = std::make_unique<SxfSheet>(static_cast<const SxfSheet&>(record));
    return w.assemblyNumber + 1;
}

int SxfFile::WriteNextFeature(std::string_view kind, SxfFeature& f)
{
    SxfFileImpl& m = *impl_;
    if (!m.open || !m.writing) return m.Fail(kSxfErrNotOpen, kind, "書き込み用に開かれたファイルがありません");
    SxfWriteModel& w = *m.write;
    // Every SxfFileAs below casts by this name alone, so it must be the feature's own; a different
    // name would make the cast treat the record as the wrong class.
    if (kind != f.Kind()) return m.Fail(kSxfErrUnknownKind, kind, "要素の種類名が正しくありません");
    if (!w.openType) return m.Fail(kSxfErrNoAssembly, kind, "アセンブリが開かれていません");
    const bool inCurve = w.openType == kSxfCompositeCurve;
    if (inCurve && kind != "ARC" && kind != "ELLIPSE_ARC" && kind != "POLYLINE" && kind != "SPLINE")
        return m.Fail(kSxfErrNotInCurve, kind, "複合曲線に入れられない要素です");
    const SxfFileCodes c = SxfFileCodesOf(f);
    // Features inside a composite curve skip all code checks, so whatever codes they carry do not
    // cause a refusal.
    if (!inCurve) {
        const bool placement = kind == "SFIG_LOCATE";
        // Layer 0 is accepted for a figure placement only. With 3 layers written, other kinds may
        // use 1 to 3.
        if (c.layer != -1 && !((c.layer >= 1 && c.layer <= static_cast<int>(w.layers.size())) || (placement && c.layer == 0)))
            return m.Fail(kSxfErrLayerCode, kind, "定義されていない画層の番号です");
        // The range comes first because v is used as an index right after it. A code in range
        // still fails if no table entry was written for it.
        auto colourOk = [&](int v) { return v == -1 || (v >= 1 && v <= 256 && w.colour[v]); };
        auto typeOk = [&](int v) { return v == -1 || (v >= 1 && v <= 32 && w.lineType[v]); };
        auto widthOk = [&](int v) { return v == -1 || (v >= 1 && v <= 16 && w.width[v]); };
        if (!colourOk(c.color)) return m.Fail(kSxfErrColourCode, kind, "定義されていない色の番号です");
        if (!typeOk(c.type)) return m.Fail(kSxfErrLineTypeCode, kind, "定義されていない線種の番号です");
        if (!widthOk(c.width)) return m.Fail(kSxfErrWidthCode, kind, "定義されていない線幅の番号です");
        for (int i = 0; i < 4; ++i) {
            if (!colourOk(c.color2[i])) return m.Fail(kSxfErrColourCode, kind, "定義されていない色の番号です");
            if (!typeOk(c.type2[i])) return m.Fail(kSxfErrLineTypeCode, kind, "定義されていない線種の番号です");
            if (!widthOk(c.width2[i])) return m.Fail(kSxfErrWidthCode, kind, "定義されていない線幅の番号です");
        }
        if (c.font != -1 && !(c.font >= 1 && c.font <= static_cast<int>(w.fonts.size())))
            return m.Fail(kSxfErrFontCode, kind, "定義されていないフォントの番号です");
    }
    // Counts must agree with their lists.
    if (auto* p = SxfFileAs<SxfPolyline>(f, kind)) {
        // Makes number a trustworthy length for both lists before the feature goes to the writers.
        if (!SxfFileListOk(p->number, p->x.size(), p->y.size())) return m.Fail(kSxfErrCount, kind, "頂点数が配列と合いません");
        if (p->number < 2) return m.Fail(-31006, kind, "頂点が 2 個未満です");
    } else if (auto* s = SxfFileAs<SxfSpline>(f, kind)) {
        if (!SxfFileListOk(s->number, s->x.size(), s->y.size())) return m.Fail(kSxfErrCount, kind, "制御点数が配列と合いません");
        if (s->number < 4) return m.Fail(-31031, kind, "制御点が 4 個未満です");
    } else if (auto* l = SxfFileAs<SxfLeader>(f, kind)) {
        if (!SxfFileListOk(l->vertex_number, l->vertex_x.size(), l->vertex_y.size()) || l->vertex_number < 1)
            return m.Fail(kSxfErrCount, kind, "頂点数が配列と合いません");
    } else if (auto* line = SxfFileAs<SxfLine>(f, kind)) {
        // With a tolerance of 0.01, a line from (0,0) to (0.003,0.004) has length 0.005 and is
        // refused.
        if (std::hypot(line->end_x - line->start_x, line->end_y - line->start_y) < m.lengthTol)
            return m.Fail(-31004, kind, "長さが 0 です");
    } else if (auto* g = SxfFileAs<SxfFigurePlacement>(f, kind)) {
        if (!w.figures.count(std::string(SxfNameView(g->name)))) return m.Fail(kSxfErrFigureUndefined, kind, "定義されていない複合図形です");
    }
    // The four fill kinds have the same outline fields under different classes. They are gathered
    // here so that one check serves all; holes stays null for every other kind.
    std::vector<int>* holes = nullptr;
    int holeCount = 0, outer = 0;
    if (auto* h = SxfFileAs<SxfExternalHatch>(f, kind)) { holes = &h->in_id; holeCount = h->number; outer = h->out_id; }
    else if (auto* fc = SxfFileAs<SxfFillColour>(f, kind)) { holes = &fc->in_id; holeCount = fc->number; outer = fc->out_id; }
    else if (auto* fh = SxfFileAs<SxfFillHatching>(f, kind)) {
        holes = &fh->in_id; holeCount = fh->number; outer = fh->out_id;
        if (fh->hatch_number < 1 || fh->hatch_number > 4) return m.Fail(-31026, kind, "ハッチングの線の数が正しくありません");
    } else if (auto* ft = SxfFileAs<SxfFillTiles>(f, kind)) { holes = &ft->in_id; holeCount = ft->number; outer = ft->out_id; }
    if (holes) {
        if (holeCount < 0 || static_cast<std::size_t>(holeCount) != holes->size()) return m.Fail(kSxfErrCount, kind, "穴の数が配列と合いません");
        // Outlines are given by the ids of composite curves, so these must be known before a fill
        // that uses them. With curves 5 and 6 defined, outer 5 and holes 6, 5, the first hole
        // passes and the second ends in -31037.
        if (!w.curves.count(outer)) return m.Fail(-31033, kind, "外形の複合曲線が定義されていません");
        for (int id : *holes) {
            if (!w.curves.count(id)) return m.Fail(-31034, kind, "穴の複合曲線が定義されていません");
            if (id == outer) return m.Fail(-31037, kind, "穴が外形と同じです");
        }
    }
    uint64_t root = 0;
    if (m.mode == kSxfFeatureMode) {
        // Read before the feature is written, so root is the number that was next at that moment.
        root = w.nextNumber;
        m.SfcWriteFeature(f);
    } else {
        // Both lists belong to a single feature. If they were not emptied, the previous feature's
        // items would be entered again.
        w.apLayerMembers.clear();
        w.apExtraItems.clear();
        const int r = m.ApWriteFeature(f, root);
        // Returns before the item list, the layer lists or the feature count have been touched.
        if (r < 0) return r;
        if (!inCurve) {
            w.openItems.push_back(root);
            w.openItems.insert(w.openItems.end(), w.apExtraItems.begin(), w.apExtraItems.end());
            // If the writer named no layer members of its own, the feature's root stands for it.
            if (w.apLayerMembers.empty()) w.apLayerMembers.push_back(root);
            // Layer 3 goes to w.layers[2]; the index is valid because the layer was checked above.
            // A placement on layer 0 goes to dummyLayerRoots. With -1 the reference is bound as
            // well, but the next line adds nothing.
            std::vector<uint64_t>& members = c.layer >= 1 ? w.layers[c.layer - 1].roots : w.dummyLayerRoots;
            if (c.layer >= 0) members.insert(members.end(), w.apLayerMembers.begin(), w.apLayerMembers.end());
        }
    }
    ++w.openFeatures;
    w.SpillBody();
    // Numbers are 64 bits wide but the return is an int. 3000000000 comes back as 2147483647
    // rather than as a negative value, which a caller would take for an error.
    return static_cast<int>(root > 0x7FFFFFFF ? 0x7FFFFFFF : root);
}
