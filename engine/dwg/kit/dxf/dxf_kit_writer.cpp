/*
 * Turns a drawing database into DXF text by replaying the groups its objects hold, section by
 * section, as pairs of a code line and a value line. The entry point first checks that the target
 * version is one the held data can be written as, then a writer object collects the text in one
 * string. Only the version in the header is replaced; other groups go out as stored, with strings
 * converted to the encoding chosen for the target version.
 */
#include "engine/dwg/kit/dxf/dxf_kit_writer.h"

#include <cstdio>
#include <cstring>

#include "engine/dwg/kit/kit_database.h"
#include "engine/dwg/kit/od_error.h"
#include "main/files/dxf/codec/dxf_text_decoding.h"
#include "platform/text/cp932.h"

namespace {

// Good for one write() call, which moves the collected text out. The database is held by reference
// and must outlive the writer.
class DxfKitWriter {
public:
    DxfKitWriter(const OdDbDatabase& db, std::string version) : db_(db), version_(std::move(version))
    {
        // The reader's rule: UTF-8 from AC1021 on (or when the code page
        // says so), else the code page.
        const DxfTextEncoding e = dxf_text_encoding(version_, kitUtf8(db.headerText("$DWGCODEPAGE")), false);
        // The target version decides here, not the one the database was read with, so the bytes
        // agree with the $ACADVER that is written.
        utf8_ = e.kind == DxfTextEncoding::Kind::kUtf8;
        code_page_ = e.kind == DxfTextEncoding::Kind::kCodePage ? e.code_page : "CP932";
        // A code page iconv does not know was read as Shift-JIS.
        std::string probe;
        if (!platform::code_page_to_utf8("", code_page_.c_str(), probe)) code_page_ = "CP932";
    }
    std::string write();

private:
    void code(int c)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%3d\n", c);
        out_ += buf;
    }
    void text(int c, std::string_view s)
    {
        code(c);
        out_ += s;
        out_ += '\n';
    }
    void string_value(const OdString& s);
    void group(const OdDbObject* o, const KitGroup& g);
    void object(const OdDbObject* o, bool header = false);
    void entity_with_subs(const OdDbEntity* e);

    const OdDbDatabase& db_;
    std::string version_;
    bool utf8_ = false;
    std::string code_page_;  // iconv name of the file's code page before AC1021
    std::string out_;
};

// Line breaks become spaces in both branches: a raw one would end the value early and make the
// rest of the string read as a group code. Plain ASCII is copied without any conversion.
void DxfKitWriter::string_value(const OdString& s)
{
    bool ascii = true;
    for (char16_t c : s)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        for (char16_t c : s) out_ += static_cast<char>(c == u'\n' || c == u'\r' ? u' ' : c);
    } else {
        std::string bytes = utf8_ ? kitUtf8(s) : dxf_utf8_to_code_page_escaped(kitUtf8(s), code_page_.c_str());
        for (char& c : bytes)
            if (c == '\n' || c == '\r') c = ' ';
        out_ += bytes;
    }
    out_ += '\n';
}

void DxfKitWriter::group(const OdDbObject* o, const KitGroup& g)
{
    code(g.code);
    switch (kitGroupKind(g.code)) {
    case KitGroupKind::kReal: {
        char buf[40];
        // Sixteen significant digits, without trailing zeros: 0.1 comes out as 0.1 and 2.0 as 2.
        std::snprintf(buf, sizeof buf, "%.16g\n", g.real);
        out_ += buf;
        break;
    }
    case KitGroupKind::kInteger: {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld\n", static_cast<long long>(g.integer));
        out_ += buf;
        break;
    }
    case KitGroupKind::kText:
        string_value(o->text(g));
        break;
    }
}

// Header variables belong to no DXF object of their own, so with header set the leading 0 group is
// left out.
void DxfKitWriter::object(const OdDbObject* o, bool header)
{
    if (!header) text(0, o->dxfName());
    bool version_next = false;
    for (size_t i = 0; i < o->groupCount(); ++i) {
        const KitGroup& g = o->group(i);
        // Only a code 1 group directly after the $ACADVER name is replaced; any other group in
        // between clears the flag below.
        if (header && version_next && g.code == 1) {
            text(1, version_);
            version_next = false;
            continue;
        }
        version_next = header && g.code == 9 && o->text(g) == u"$ACADVER";
        group(o, g);
    }
}

// Sub-entities follow their owner directly, in the order the database gives them; this goes one
// level deep.
void DxfKitWriter::entity_with_subs(const OdDbEntity* e)
{
    object(e);
    for (const OdDbEntity* s : db_.subEntities(e)) object(s);
}

std::string DxfKitWriter::write()
{
    // Classes and objects are written whenever the database has them (a
    // file read as R12 has none).
    const bool classes = !db_.kitClassesView().empty();
    const bool objects = !db_.objects().empty();
    text(0, "SECTION");
    text(2, "HEADER");
    // Without a header object the section is still written, but empty and with no $ACADVER.
    if (const OdDbObject* h = db_.header()) object(h, true);
    text(0, "ENDSEC");
    if (classes) {
        text(0, "SECTION");
        text(2, "CLASSES");
        for (const OdDbObject* c : db_.kitClassesView()) object(c);
        text(0, "ENDSEC");
    }
    text(0, "SECTION");
    text(2, "TABLES");
    for (const OdDbSymbolTable* t : db_.tables()) {
        // Skipping it here keeps a table out of the output that the source never had.
        if (t == db_.kitMadeBlockTable()) continue;  // made by the reader, not in the file
        object(t);
        for (const OdDbSymbolTableRecord* r : t->records()) object(r);
        text(0, "ENDTAB");
    }
    text(0, "ENDSEC");
    text(0, "SECTION");
    text(2, "BLOCKS");
    const OdDbObject* model = db_.getModelSpaceId().openObject();
    const OdDbObject* paper = db_.getPaperSpaceId().openObject();
    for (const OdDbBlockTableRecord* b : db_.blocks()) {
        // Records without a block beginning can't be written as a block; their entities go out at
        // the end of ENTITIES.
        if (!b->blockBegin()) continue;
        object(b->blockBegin());
        // Model and paper space get only their begin and end here. Their contents follow in
        // ENTITIES, and writing them in both places would duplicate them.
        if (b != model && b != paper)
            for (const OdDbEntity* e : b->entities()) entity_with_subs(e);
        // The block's end: the ENDBLK object read with it.
        for (const OdDbObject* o : b->kitEnds()) object(o);
    }
    text(0, "ENDSEC");
    text(0, "SECTION");
    text(2, "ENTITIES");
    // Model space comes first, then paper space; a space that isn't a block table record is passed
    // over.
    for (const OdDbObject* space : {model, paper}) {
        const auto* b = kitCast<OdDbBlockTableRecord>(space);
        if (b)
            for (const OdDbEntity* e : b->entities()) entity_with_subs(e);
    }
    // Entities of a record the file gave no block: they name their record
    // as their owner, so they stay with it.
    for (const OdDbBlockTableRecord* b : db_.blocks())
        if (!b->blockBegin() && b != model && b != paper)
            for (const OdDbEntity* e : b->entities()) entity_with_subs(e);
    text(0, "ENDSEC");
    if (objects) {
        text(0, "SECTION");
        text(2, "OBJECTS");
        for (const OdDbObject* o : db_.objects()) object(o);
        text(0, "ENDSEC");
    }
    text(0, "EOF");
    return std::move(out_);
}

// Plain string order works because the version names have the same length and differ only in
// digits: AC1018 passes, AC1009 doesn't.
bool dxf_kit_full_version(const std::string& v) { return v >= "AC1015" && v <= "AC1021"; }

}  // namespace

// The held version can always be written back as itself; a change of version needs both ends in
// the range above. Held AC1015 to AC1021 is accepted, held AC1009 to AC1015 is refused. A database
// without a model space is refused in either case. header_code must not be null, as it goes
// straight into a std::string.
std::string kitWriteDxf(const OdDbDatabase& db, const char* header_code)
{
    const std::string target = header_code;
    const std::string held = db.version();
    if (!db.getModelSpaceId().openObject() ||
        !(target == held || (dxf_kit_full_version(target) && dxf_kit_full_version(held))))
        throw OdError(eNotImplemented, "この版の DXF ファイルへの書き出しには、まだ対応していません。");
    try {
        DxfKitWriter writer(db, target);
        return writer.write();
    } catch (const std::bad_alloc&) {
        throw OdError(eOutOfMemory);
    }
}
