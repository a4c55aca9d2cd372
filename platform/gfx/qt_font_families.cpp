#include <QFontDatabase>
#include <QStringList>

#include "platform/text/cp932.h"
#include "platform/gfx/font_families.h"

namespace platform {

std::vector<std::string> font_family_names()
{
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families()) {
        std::string cp932;
        if (utf8_to_cp932(family.toStdString(), cp932).ok) names.push_back(cp932);
    }
    return names;
}

}  // namespace platform
