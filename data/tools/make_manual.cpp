// Makes the manual the Help menu opens, QuorvelManual.pdf of the program
// folder, from docs/using.md: the Markdown read by Qt's own reader (GitHub
// form: headings, tables, code), set in the IPA Gothic faces the program
// installs for Japanese, with each button of the tables of "Every icon
// page" shown by its picture from the icon pages of the system folder
// (PopUpA.BMP, their names checked against PopUpA.CTL), and written by
// Qt's PDF writer on A4 pages with their numbers.
//
// Built and run by the build (target qv_manual), so the manual always
// says what the program it ships with does:
//
//   qv_make_manual docs/using.md data/system/STD_SYS build/.../bin/QuorvelManual.pdf
//
// It prints how many button pictures it placed and the faces it used.
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/cp932.h"

namespace {

// The icon pages' bitmap: pages of 4 x 5 cells of 19 pixels side by side,
// each page one pixel wider for its last grid line; a button's raised
// square is the cell less its grid lines.
constexpr int kManualCell = 19;
constexpr int kManualPageWidth = 4 * kManualCell + 1;
// The size a button's picture takes on the page, in points.
constexpr double kManualIconPoints = 13;

std::string manual_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The button names of PopUpA.CTL in page order (UTF-8): the sixth field of
// each line.
std::vector<QString> manual_button_names(const std::string& ctl)
{
    std::vector<QString> names;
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
        names.push_back(fields.size() > 5 ? QString::fromStdString(platform::cp932_to_utf8(fields[5])) : QString());
    }
    return names;
}

// The name a cell of an icon-page table gives its button: the text before
// the first code span.
QString manual_cell_name(const QString& cell)
{
    const qsizetype tick = cell.indexOf(QLatin1Char('`'));
    return (tick < 0 ? cell : cell.left(tick)).trimmed();
}

// A table row with a no-break space in each empty cell: Qt's reader
// joins an empty cell to the one before it.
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

// The Markdown with the picture of each named button put before its name
// in the tables of "Every icon page" (as "![](icon:N)", N the button's
// place in PopUpA.CTL), when the name is the one the icon pages give it.
QString manual_with_icons(const QString& markdown, const std::vector<QString>& names, std::vector<int>* used)
{
    static const QRegularExpression page_line(QStringLiteral("^Page (\\d+):\\s*$"));
    static const QRegularExpression row_line(QStringLiteral("^\\|\\s*(\\d+)\\s*\\|(.*)\\|\\s*$"));
    QStringList lines = markdown.split(QLatin1Char('\n'));
    bool in_section = false;
    int page = 0;
    for (QString& line : lines) {
        line = manual_filled_cells(line);
        if (line.startsWith(QLatin1String("## "))) {
            in_section = line.trimmed() == QLatin1String("## Every icon page");
            page = 0;
            continue;
        }
        if (!in_section) continue;
        if (const auto m = page_line.match(line); m.hasMatch()) {
            page = m.captured(1).toInt();
            continue;
        }
        const auto m = row_line.match(line);
        if (page < 1 || !m.hasMatch()) continue;
        const int row = m.captured(1).toInt();
        QStringList cells = m.captured(2).split(QLatin1Char('|'));
        for (int column = 0; column < cells.size() && column < 4; ++column) {
            const int index = (page - 1) * 20 + (row - 1) * 4 + column;
            const QString name = manual_cell_name(cells[column]);
            if (name.isEmpty() || index < 0 || index >= static_cast<int>(names.size()) || names[index] != name)
                continue;
            cells[column] = QStringLiteral(" ![*](icon:%1) ").arg(index) + cells[column].trimmed() + QLatin1Char(' ');
            used->push_back(index);
        }
        line = QStringLiteral("| %1 |").arg(row) + cells.join(QLatin1Char('|')) + QLatin1Char('|');
    }
    return lines.join(QLatin1Char('\n'));
}

// The picture of the button at its place in the icon pages.
QImage manual_button_picture(const QImage& pages, int index)
{
    const int page = index / 20, in_page = index % 20;
    const int x = page * kManualPageWidth + (in_page % 4) * kManualCell, y = (in_page / 4) * kManualCell;
    return pages.copy(x + 1, y + 1, kManualCell - 1, kManualCell - 1);
}

// The first installed family of the list.
QString manual_family(const QStringList& wanted)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& f : wanted)
        if (installed.contains(f)) return f;
    return wanted.isEmpty() ? QString() : wanted.front();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <using.md> <system folder> <manual.pdf>\n", argv[0]);
        return 2;
    }
    // No window is opened: the offscreen platform serves the fonts, and
    // its word on the runtime folder of a build machine is left out.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.startsWith(QLatin1String("QStandardPaths:"))) std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    });
    QGuiApplication app(argc, argv);
    const std::string markdown = manual_read(argv[1]);
    if (markdown.empty()) {
        std::fprintf(stderr, "%s: %s cannot be read\n", argv[0], argv[1]);
        return 1;
    }
    const std::string folder = std::string(argv[2]) + "/";
    const QImage pages(QString::fromStdString(folder + "PopUpA.BMP"));
    // Without the icon pages the manual has no button pictures.
    const std::vector<QString> names =
        pages.isNull() ? std::vector<QString>() : manual_button_names(manual_read(folder + "PopUpA.CTL"));
    std::vector<int> used;
    const QString text = manual_with_icons(QString::fromStdString(markdown), names, &used);

    QTextDocument doc;
    const QString body = manual_family({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                        QStringLiteral("Noto Sans CJK JP")});
    const QString fixed = manual_family({QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")});
    QFont font(body);
    font.setPointSizeF(9.5);
    doc.setDefaultFont(font);
    doc.setDefaultStyleSheet(QStringLiteral("code, pre { font-family: '%1'; }").arg(fixed));
    // Without HTML: "<address>" and "<name>" in the text are placeholders
    // shown as they are written.
    doc.setMarkdown(QStringLiteral("# Quorvel-CAD マニュアル\n\n") + text,
                    QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML));
    doc.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Quorvel-CAD マニュアル"));
    // After the text: setting it clears the resources.
    for (const int index : used)
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("icon:%1").arg(index)),
                        manual_button_picture(pages, index));

    // The pictures at the size of a line of text, whatever their pixels.
    std::vector<std::pair<int, int>> pictures;  // position, length
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures.emplace_back(it.fragment().position(), it.fragment().length());
    for (const auto& [at, length] : pictures) {
        QTextCursor cursor(&doc);
        cursor.setPosition(at);
        cursor.setPosition(at + length, QTextCursor::KeepAnchor);
        QTextImageFormat image = cursor.charFormat().toImageFormat();
        const double side = kManualIconPoints * 96.0 / 72.0;
        image.setWidth(side);
        image.setHeight(side);
        cursor.setCharFormat(image);
    }

    QPdfWriter writer(QString::fromUtf8(argv[3]));
    writer.setTitle(QStringLiteral("Quorvel-CAD マニュアル"));
    writer.setCreator(QStringLiteral("Quorvel-CAD"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
    writer.setResolution(300);
    doc.print(&writer);
    std::printf("%s: %zu button pictures, set in %s and %s\n", argv[3], pictures.size(),
                QFontInfo(font).family().toUtf8().constData(), fixed.toUtf8().constData());
    return 0;
}
