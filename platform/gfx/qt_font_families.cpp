/*
 * Lists the font families Qt knows and tests for one; the list is in CP932 while the test takes
 * UTF-8, so listed names need converting first.
 */
#include <QFontDatabase>
#include <QStringList>

#include "platform/text/cp932.h"
#include "platform/gfx/font_families.h"
#include "platform/gfx/gui_application.h"

namespace platform {

std::vector<std::string> font_family_names()
{
    ensure_gui_application();
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families()) {
        std::string cp932;
        // A family whose name does not convert to CP932 is left out.
        if (utf8_to_cp932(family.toStdString(), cp932).ok) names.push_back(cp932);
    }
    return names;
}

bool font_family_installed(const std::string& utf8_family)
{
    ensure_gui_application();
    return QFontDatabase::families().contains(QString::fromStdString(utf8_family), Qt::CaseInsensitive);
}

}  // namespace platform
