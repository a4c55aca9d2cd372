/*
 * Keeps number text on a decimal point and writes local times, in each case without lasting change
 * to the locale of the calling thread. format_c switches the thread to a shared "C" locale object
 * while it prints, parse_double_c hands the same object straight to strtod_l, and local_time_text
 * builds a locale of its own for one call. Only use_c_numeric_locale changes the locale of the
 * whole process.
 */
#include "platform/text/numeric_locale.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>
#include <ctime>
#include <cstring>
#include <langinfo.h>

#include "platform/text/cp932.h"

namespace platform {

namespace {

locale_t c_numeric_locale()
{
    // Made once on first use and kept for the whole run, so it is never freed while a thread may
    // be using it.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Switches this thread to the C locale for its lifetime.
class CLocaleScope {
public:
    CLocaleScope() : old_(c_numeric_locale() != nullptr ? uselocale(c_numeric_locale()) : nullptr) {}
    ~CLocaleScope()
    {
        // old_ is null when no C locale could be made; nothing was switched then, so nothing is
        // restored.
        if (old_ != nullptr) uselocale(old_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t old_;
};

}  // namespace

void use_c_numeric_locale() { std::setlocale(LC_NUMERIC, "C"); }

std::string format_c(const char* format, ...)
{
    if (format == nullptr) return {};
    CLocaleScope scope;
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, again);
        out.assign(buffer.data(), static_cast<size_t>(n));
    }
    va_end(again);
    return out;
}

double parse_double_c(const char* text)
{
    if (text == nullptr) return 0;
    const locale_t c = c_numeric_locale();
    if (c == nullptr) return std::strtod(text, nullptr);
    return strtod_l(text, nullptr, c);
}

std::string local_time_text(long long seconds, const char* format)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm {};
    if (!format || !localtime_r(&t, &tm)) return {};
    locale_t loc = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) loc = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return {};
    char buffer[512];
    // Gives 0 when the text does not fit in the buffer, and the result is then empty.
    const std::size_t n = ::strftime_l(buffer, sizeof buffer, format, &tm, loc);
    const char* codeset = ::nl_langinfo_l(CODESET, loc);
    const bool utf8 = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    ::freelocale(loc);
    std::string text(buffer, n);
    return utf8 ? utf8_to_cp932(text) : text;
}

}  // namespace platform
