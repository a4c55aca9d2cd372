// What an open that succeeded tells its caller it could not take whole
// (bits of the document's m_nOpenNotice, reset by every open; the library's
// "GyzGetOpenNotice" hands them on, and the program tells the user).
#pragma once

// The file ended or was damaged before its end: what was read completely
// before the damage was opened, the rest is missing.
constexpr int kOpenNoticeDamaged = 1;
