// Makes the manual the Help menu opens, QuorvelManual.pdf of the program
// folder, from its Japanese source docs/manual/manual.md: the Markdown read
// by Qt's own reader (GitHub form: headings, tables, code), set in the IPA
// Gothic faces the program installs for Japanese on numbered A4 pages, and
// written by Qt's PDF writer.  Its pictures are the program's own: the
// buttons and pages of the icon pages of the system folder (PopUpA.BMP,
// named by PopUpA.CTL).
//
// Beside plain Markdown the source may hold:
//
//   ![中心指定円](icon:J13)   the picture of the first button (in page order)
//                             that runs J13, or a name typed for it (CIRCLE),
//                             or #N for the N-th button from 0; then the name
//                             in 「」, which must be the name the icon pages
//                             give that button
//   ![](icon:J13)             the picture alone
//   ![](page:5)               icon page 5 as the program shows it, with the
//                             page's number on its first button
//   {{目次}}                  alone on a line: the parts and chapters with
//                             their pages
//   {{アイコンページ一覧}}    alone on a line: every icon page of PopUpA.CTL,
//                             each a heading and a table of its buttons
//   {{ページ数}}              how many icon pages there are
//
// and where it says "ページ 5 の ![…](icon:…)" the button must be on page 5.
// A button, name or page the icon pages do not have stops the run with what
// was asked, so the manual cannot show a button the program lacks.
//
// Built and run by the build (target qv_manual), so the manual always shows
// the icon pages the program ships with:
//
//   qv_make_manual docs/manual/manual.md data/system/STD_SYS build/.../bin/QuorvelManual.pdf
//
// It prints how many pages and pictures it made and the face it used.
#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/cp932.h"

namespace {

// The icon pages' bitmap: pages of 4 x 5 cells of 19 pixels side by side,
// each page one pixel wider and higher for its last grid line; a button's
// raised square is the cell less its grid lines.
constexpr int kManualCell = 19;
constexpr int kManualColumns = 4;
constexpr int kManualRows = 5;
constexpr int kManualPerPage = kManualColumns * kManualRows;
constexpr int kManualPageWidth = kManualColumns * kManualCell + 1;
constexpr int kManualPageHeight = kManualRows * kManualCell + 1;
// A page's picture is drawn this many times larger, pixel for pixel, so
// that viewers do not blur it.
constexpr int kManualPageZoom = 4;
// The sizes the pictures take on paper, in points: a button as high as a
// line of text, a page's button a little larger.
constexpr double kManualIconPoints = 13;
constexpr double kManualPagePoints = 1.0;  // a pixel of the page
// Qt sizes pictures in pixels of 96 to the inch.
constexpr double kManualQtPixelsPerPoint = 96.0 / 72.0;

constexpr char kManualContentsLine[] = "{{目次}}";
constexpr char kManualIconPagesLine[] = "{{アイコンページ一覧}}";
constexpr char kManualPageCountMark[] = "{{ページ数}}";

std::string manual_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A button of the icon pages: its name and what can be typed for it (the
// command and its other names), UTF-8.
struct ManualButton {
    QString name;
    QStringList keys;
};

// The buttons of PopUpA.CTL in page order: the sixth field of each line is
// the name, the seventh to eleventh what can be typed.
std::vector<ManualButton> manual_buttons(const std::string& ctl)
{
    std::vector<ManualButton> buttons;
    std::istringstream lines(ctl);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            else if (c == ',' && !quoted) fields.emplace_back();
            else if (c != '\r') fields.back() += c;
        }
        ManualButton b;
        if (fields.size() > 5) b.name = QString::fromStdString(platform::cp932_to_utf8(fields[5])).trimmed();
        for (std::size_t f = 6; f < fields.size() && f <= 10; ++f)
            if (!fields[f].empty()) b.keys << QString::fromStdString(platform::cp932_to_utf8(fields[f]));
        buttons.push_back(b);
    }
    return buttons;
}

// The place of the button a reference names ("#N", or a command or name
// typed for it, letter case aside), or -1.
int manual_find_button(const std::vector<ManualButton>& buttons, const QString& ref)
{
    if (ref.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const int index = ref.mid(1).toInt(&ok);
        return ok && index >= 0 && index < static_cast<int>(buttons.size()) && !buttons[index].name.isEmpty() ? index
                                                                                                            : -1;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (const QString& key : buttons[i].keys)
            if (key.compare(ref, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

int manual_page_count(const std::vector<ManualButton>& buttons)
{
    return static_cast<int>(buttons.size()) / kManualPerPage;
}

// Text of a button's name as Markdown shows it.
QString manual_escaped(QString text)
{
    for (const QChar c : {QLatin1Char('\\'), QLatin1Char('*'), QLatin1Char('_'), QLatin1Char('|'), QLatin1Char('`'),
                          QLatin1Char('['), QLatin1Char(']'), QLatin1Char('<')}) {
        text.replace(c, QStringLiteral("\\") + c);
    }
    return text;
}

// The Markdown of every icon page: a heading and a table of rows and
// columns as the page lays its buttons out, each cell the picture, the name
// and what can be typed.  Rows with no button are left out.
QString manual_icon_pages(const std::vector<ManualButton>& buttons)
{
    QString out;
    const QChar nbsp(0x00A0);
    for (int page = 0; page < manual_page_count(buttons); ++page) {
        out += QStringLiteral("### ページ %1\n\n| | 1 | 2 | 3 | 4 |\n|---|---|---|---|---|\n").arg(page + 1);
        for (int row = 0; row < kManualRows; ++row) {
            QString line = QStringLiteral("| %1 |").arg(row + 1);
            bool any = false;
            for (int column = 0; column < kManualColumns; ++column) {
                const int index = page * kManualPerPage + row * kManualColumns + column;
                const ManualButton& b = buttons[index];
                if (b.name.isEmpty()) {
                    line += QStringLiteral(" %1 |").arg(nbsp);
                    continue;
                }
                any = true;
                line += QStringLiteral(" ![*](qvbutton:%1) %2").arg(index).arg(manual_escaped(b.name));
                for (const QString& key : b.keys) line += QStringLiteral(" `%1`").arg(key);
                line += QStringLiteral(" |");
            }
            if (any) out += line + QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
    }
    return out;
}

// A table row with a no-break space in each empty cell: Qt's reader joins
// an empty cell to the one before it.
QString manual_filled_cells(const QString& line)
{
    static const QRegularExpression empty_cell(QStringLiteral("\\|(?=\\s*\\|)"));
    if (!line.trimmed().startsWith(QLatin1Char('|'))) return line;
    QString out = line;
    for (qsizetype at = 0;;) {
        const auto m = empty_cell.match(out, at);
        if (!m.hasMatch()) break;
        out.insert(m.capturedEnd(), QChar(0x00A0));
        at = m.capturedEnd() + 1;
    }
    return out;
}

// Japanese (and full-width) characters, between which a line break of the
// source is no space.
bool manual_wide(QChar c)
{
    return c.unicode() >= 0x2E80 && !(c.unicode() >= 0xFFF0);
}

// The source's lines with each break between two Japanese characters of a
// paragraph taken out: Qt's reader makes every break a space, which
// Japanese text does not have.
QStringList manual_joined_lines(const QString& source)
{
    static const QRegularExpression starts_block(QStringLiteral("^\\s*([-*+]\\s|\\d+\\.\\s|#|\\||!\\[|\\{\\{|$)"));
    QStringList out;
    for (const QString& line : source.split(QLatin1Char('\n'))) {
        const QString rest = line.trimmed();
        if (!out.isEmpty() && !out.back().isEmpty() && manual_wide(out.back().back()) && !rest.isEmpty() &&
            manual_wide(rest.front()) && !starts_block.match(line).hasMatch() && !out.back().trimmed().startsWith(QLatin1Char('|'))) {
            out.back() += rest;
            continue;
        }
        out << line;
    }
    return out;
}

// The source with its pictures and the list of icon pages put in as Qt's
// reader takes them ("qvbutton:N", "qvpage:N"); what the icon pages lack
// goes to `errors`.
QString manual_expanded(const QString& source, const std::vector<ManualButton>& buttons, QStringList* errors)
{
    static const QRegularExpression picture(QStringLiteral("!\\[([^\\]]*)\\]\\((icon|page):([^)\\s]+)\\)"));
    // "ページ 5 の ![…](icon:…)": the button must be on that page.
    static const QRegularExpression on_page(
        QStringLiteral("ページ\\s*(\\d+)\\s*の\\s*!\\[[^\\]]*\\]\\(icon:([^)\\s]+)\\)"));
    for (auto it = on_page.globalMatch(source); it.hasNext();) {
        const auto m = it.next();
        const int index = manual_find_button(buttons, m.captured(2));
        const int page = index / kManualPerPage + 1;
        if (index >= 0 && page != m.captured(1).toInt())
            *errors << QStringLiteral("%1 is on icon page %2, not %3").arg(m.captured(2)).arg(page).arg(m.captured(1));
    }
    QStringList lines = manual_joined_lines(QString(source).replace(QString::fromUtf8(kManualPageCountMark),
                                                                     QString::number(manual_page_count(buttons))));
    for (QString& line : lines) {
        if (line.trimmed() == QString::fromUtf8(kManualIconPagesLine)) {
            line = manual_icon_pages(buttons);
            continue;
        }
        line = manual_filled_cells(line);
        QString out;
        qsizetype done = 0;
        for (auto it = picture.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            out += line.mid(done, m.capturedStart() - done);
            done = m.capturedEnd();
            const QString alt = m.captured(1).trimmed(), ref = m.captured(3);
            if (m.captured(2) == QLatin1String("page")) {
                bool ok = false;
                const int page = ref.toInt(&ok);
                if (!ok || page < 1 || page > manual_page_count(buttons))
                    *errors << QStringLiteral("no icon page %1").arg(ref);
                out += QStringLiteral("![*](qvpage:%1)").arg(page);
                continue;
            }
            const int index = manual_find_button(buttons, ref);
            if (index < 0) {
                *errors << QStringLiteral("no button runs %1").arg(ref);
                continue;
            }
            if (!alt.isEmpty() && alt != buttons[index].name)
                *errors << QStringLiteral("the button of %1 is 「%2」, not 「%3」").arg(ref, buttons[index].name, alt);
            out += QStringLiteral("![*](qvbutton:%1)").arg(index);
            if (!alt.isEmpty()) out += QStringLiteral("「%1」").arg(manual_escaped(alt));
        }
        line = out + line.mid(done);
    }
    return lines.join(QLatin1Char('\n'));
}

// The picture of the button at its place in the icon pages.
QImage manual_button_picture(const QImage& pages, int index)
{
    const int page = index / kManualPerPage, in_page = index % kManualPerPage;
    const int x = page * kManualPageWidth + (in_page % kManualColumns) * kManualCell;
    const int y = (in_page / kManualColumns) * kManualCell;
    return pages.copy(x + 1, y + 1, kManualCell - 1, kManualCell - 1);
}

// Icon page `page` (from 1) as the program shows it: the bitmap's page with
// its number on the first button, drawn larger pixel for pixel.
QImage manual_page_picture(const QImage& pages, int page, const QString& family)
{
    QImage picture = pages.copy((page - 1) * kManualPageWidth, 0, kManualPageWidth, kManualPageHeight)
                         .convertToFormat(QImage::Format_RGB32);
    // The first button's face, its picture covered.
    const QColor face = picture.pixelColor(2, 2);
    for (int y = 2; y < kManualCell - 1; ++y)
        for (int x = 2; x < kManualCell - 1; ++x) picture.setPixelColor(x, y, face);
    picture = picture.scaled(picture.width() * kManualPageZoom, picture.height() * kManualPageZoom,
                             Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter painter(&picture);
    QFont font(family);
    font.setBold(true);
    const QString number = QString::number(page);
    font.setPixelSize(number.size() > 1 ? 11 * kManualPageZoom : 14 * kManualPageZoom);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(kManualPageZoom, kManualPageZoom, (kManualCell - 1) * kManualPageZoom,
                           (kManualCell - 1) * kManualPageZoom),
                     Qt::AlignCenter, number);
    return picture;
}

// The first installed family of the list.
QString manual_family(const QStringList& wanted)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& f : wanted)
        if (installed.contains(f)) return f;
    return wanted.isEmpty() ? QString() : wanted.front();
}

// Every picture of the document at its size on paper, inline buttons set
// in the middle of their line.
int manual_size_pictures(QTextDocument& doc, const QImage& pages, const QString& family)
{
    struct Place {
        int at, length;
        QString name;
    };
    std::vector<Place> places;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                places.push_back({it.fragment().position(), it.fragment().length(),
                                  it.fragment().charFormat().toImageFormat().name()});
    std::vector<QString> added;
    for (const Place& p : places) {
        const QUrl url(p.name);
        const int number = url.path().toInt();
        QImage image;
        double width = 0, height = 0;
        if (url.scheme() == QLatin1String("qvpage")) {
            image = manual_page_picture(pages, number, family);
            width = kManualPageWidth * kManualPagePoints;
            height = kManualPageHeight * kManualPagePoints;
        } else {
            // The first button of a page shows the page's number, as the
            // program draws it.
            image = number % kManualPerPage == 0
                        ? manual_page_picture(pages, number / kManualPerPage + 1, family)
                              .copy(kManualPageZoom, kManualPageZoom, (kManualCell - 1) * kManualPageZoom,
                                    (kManualCell - 1) * kManualPageZoom)
                        : manual_button_picture(pages, number);
            width = height = kManualIconPoints;
        }
        if (std::find(added.begin(), added.end(), p.name) == added.end()) {
            doc.addResource(QTextDocument::ImageResource, url, image);
            added.push_back(p.name);
        }
        QTextCursor cursor(&doc);
        cursor.setPosition(p.at);
        cursor.setPosition(p.at + p.length, QTextCursor::KeepAnchor);
        QTextImageFormat format = cursor.charFormat().toImageFormat();
        format.setWidth(width * kManualQtPixelsPerPoint);
        format.setHeight(height * kManualQtPixelsPerPoint);
        format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        cursor.setCharFormat(format);
    }
    return static_cast<int>(places.size());
}

// Tables with thin grey rules, their heading row shaded.
void manual_style_tables(QTextDocument& doc)
{
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr) continue;
        QTextTableFormat format = table->format();
        format.setBorder(0.75);
        format.setBorderBrush(QColor(150, 150, 150));
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellPadding(3);
        format.setCellSpacing(0);
        format.setHeaderRowCount(1);
        // A table of an icon page (its corner cell empty) has the page's
        // four columns side by side at equal widths.
        const bool icon_page = table->columns() == kManualColumns + 1 &&
                               table->cellAt(0, 0).firstCursorPosition().block().text().trimmed().isEmpty();
        if (icon_page) {
            QList<QTextLength> widths{QTextLength(QTextLength::PercentageLength, 4)};
            for (int c = 0; c < kManualColumns; ++c) widths << QTextLength(QTextLength::PercentageLength, 24);
            format.setColumnWidthConstraints(widths);
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        }
        table->setFormat(format);
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat shade = cell.format();
            shade.setBackground(QColor(232, 232, 232));
            cell.setFormat(shade);
        }
    }
}

// A heading the table of contents lists.
struct ManualHeading {
    QTextBlock block;
    int level;
};

// Each part (a first-level heading after the title) starts a page.
std::vector<ManualHeading> manual_parts_and_chapters(QTextDocument& doc)
{
    std::vector<ManualHeading> headings;
    bool title = true;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level != 1 && level != 2) continue;
        if (level == 1 && title) {
            title = false;
            continue;
        }
        if (level == 1) {
            QTextCursor cursor(block);
            QTextBlockFormat format;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.mergeBlockFormat(format);
        }
        headings.push_back({block, level});
    }
    return headings;
}

// The table of contents in place of the line that asks for it: one line a
// heading, its page (placeholders until the pages are known) at the right.
std::vector<QTextBlock> manual_contents(QTextDocument& doc, const std::vector<ManualHeading>& headings, double width)
{
    std::vector<QTextBlock> lines;
    QTextBlock at;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (block.text().trimmed() == QString::fromUtf8(kManualContentsLine)) at = block;
    if (!at.isValid()) return lines;
    QTextCursor cursor(at);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    const QTextCharFormat plain = cursor.charFormat();
    for (std::size_t i = 0; i < headings.size(); ++i) {
        QTextBlockFormat format;
        // The tab is measured from the line's indented start.
        const double indent = (headings[i].level - 1) * doc.indentWidth();
        format.setTabPositions({QTextOption::Tab(width - indent - 1, QTextOption::RightTab)});
        format.setIndent(headings[i].level - 1);
        format.setTopMargin(headings[i].level == 1 && i > 0 ? 6 : 0);
        QTextCharFormat look = plain;
        look.setFontWeight(headings[i].level == 1 ? QFont::Bold : QFont::Normal);
        if (i > 0) cursor.insertBlock(format, look);
        else {
            cursor.setBlockFormat(format);
            cursor.setCharFormat(look);
        }
        cursor.insertText(headings[i].block.text() + QStringLiteral("\t000"), look);
        lines.push_back(cursor.block());
    }
    return lines;
}

// Laying out paginated pages costs a whole layout at every change, so the
// document is changed unpaginated (its width only) and laid out on pages
// once a pass.
void manual_paginate(QTextDocument& doc, const QSizeF& page, bool on)
{
    if (on) doc.setPageSize(page);
    else doc.setTextWidth(page.width());
}

// A heading that would stand in the last lines of a page starts the next
// page, so that it stays with the text it heads: the first such heading a
// pass, as moving it moves all after it.
void manual_keep_headings(QTextDocument& doc, const QSizeF& page)
{
    for (int pass = 0; pass < 40; ++pass) {
        manual_paginate(doc, page, true);
        QAbstractTextDocumentLayout* layout = doc.documentLayout();
        QTextBlock lonely;
        for (QTextBlock block = doc.begin(); block.isValid() && !lonely.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() < 2) continue;
            const double top = layout->blockBoundingRect(block).top();
            const double left = (std::floor(top / page.height()) + 1) * page.height() - top;
            if (left < page.height() / 8) lonely = block;
        }
        if (!lonely.isValid()) return;
        manual_paginate(doc, page, false);
        QTextCursor cursor(lonely);
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.mergeBlockFormat(format);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <manual.md> <system folder> <manual.pdf>\n", argv[0]);
        return 2;
    }
    // No window is opened: the offscreen platform serves the fonts, and
    // its word on the runtime folder of a build machine is left out.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.startsWith(QLatin1String("QStandardPaths:"))) std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    });
    QGuiApplication app(argc, argv);
    const std::string source = manual_read(argv[1]);
    if (source.empty()) {
        std::fprintf(stderr, "%s: %s cannot be read\n", argv[0], argv[1]);
        return 1;
    }
    const std::string folder = std::string(argv[2]) + "/";
    const QImage pages(QString::fromStdString(folder + "PopUpA.BMP"));
    const std::vector<ManualButton> buttons = manual_buttons(manual_read(folder + "PopUpA.CTL"));
    if (pages.isNull() || buttons.empty() ||
        pages.width() < manual_page_count(buttons) * kManualPageWidth || pages.height() < kManualPageHeight) {
        std::fprintf(stderr, "%s: no icon pages (PopUpA.BMP and PopUpA.CTL) in %s\n", argv[0], argv[2]);
        return 1;
    }
    QStringList errors;
    const QString text = manual_expanded(QString::fromUtf8(source), buttons, &errors);
    if (!errors.isEmpty()) {
        for (const QString& e : errors) std::fprintf(stderr, "%s: %s\n", argv[1], e.toUtf8().constData());
        return 1;
    }

    QPdfWriter writer(QString::fromUtf8(argv[3]));
    writer.setTitle(QStringLiteral("Quorvel-CAD マニュアル"));
    writer.setCreator(QStringLiteral("Quorvel-CAD"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 18, 12),
                                     QPageLayout::Millimeter));
    writer.setResolution(300);
    // The pages are laid out here, at the writer's resolution, with room
    // for the page number below the text.
    const double footer = 8 / 25.4 * writer.resolution();
    const QSizeF page(writer.width(), writer.height() - footer);

    const QString body = manual_family({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                        QStringLiteral("Noto Sans CJK JP")});
    QTextDocument doc;
    // The margin keeps each page's first line off the page's edge.
    doc.setDocumentMargin(6);
    QFont font(body);
    font.setPointSizeF(9.5);
    doc.setDefaultFont(font);
    // Without HTML: "<名前>" in the text is shown as it is written.
    doc.setMarkdown(text, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                           QTextDocument::MarkdownNoHTML));
    doc.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Quorvel-CAD マニュアル"));
    // After the text: setting it clears the resources.
    const int pictures = manual_size_pictures(doc, pages, body);
    manual_style_tables(doc);
    const std::vector<ManualHeading> headings = manual_parts_and_chapters(doc);
    const std::vector<QTextBlock> contents = manual_contents(
        doc, headings, page.width() / writer.resolution() * 96 - 2 * doc.documentMargin());
    // Laid out for the writer only now: each change before would have laid
    // out the whole text again.
    doc.documentLayout()->setPaintDevice(&writer);

    manual_keep_headings(doc, page);

    // The contents' pages, now that the pages are laid out; the numbers
    // take no more room than their placeholders, so nothing moves.
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    std::vector<int> on_page;
    for (const ManualHeading& h : headings)
        on_page.push_back(static_cast<int>(std::floor(layout->blockBoundingRect(h.block).top() / page.height())));
    manual_paginate(doc, page, false);
    for (std::size_t i = 0; i < contents.size(); ++i) {
        QTextCursor cursor(contents[i]);
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, 3);
        cursor.insertText(QString::number(on_page[i] + 1));
    }
    manual_paginate(doc, page, true);

    QPainter painter(&writer);
    QFont number_font(body);
    number_font.setPointSizeF(8.5);
    const int count = doc.pageCount();
    for (int p = 0; p < count; ++p) {
        if (p > 0) writer.newPage();
        const QRectF view(0, p * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.restore();
        painter.setFont(number_font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, page.height(), page.width(), footer), Qt::AlignCenter, QString::number(p + 1));
    }
    painter.end();
    std::printf("%s: %d pages, %d pictures, set in %s\n", argv[3], count, pictures,
                QFontInfo(font).family().toUtf8().constData());
    return 0;
}
