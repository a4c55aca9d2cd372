#include "main/host/state/host_date.h"

#include <ctime>

#include "main/host/state/host_state.h"

int host_date_plus_months(int year, int month, int day, int month_offset)
{
    month += month_offset;
    while (month > 12) {
        ++year;
        month -= 12;
    }
    while (month <= 0) {
        --year;
        month += 12;
    }
    return year * 10000 + month * 100 + day;
}

int host_today_yyyymmdd(int month_offset)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    int year = local.tm_year + 1900;
    int month = local.tm_mon + 1;
    int day = local.tm_mday;
    if (Xval* x = host_xval()) {
        x->today[0] = year;
        x->today[1] = month;
        x->today[2] = day;
        x->today[3] = year * 10000 + month * 100 + day;
    }
    return host_date_plus_months(year, month, day, month_offset);
}
