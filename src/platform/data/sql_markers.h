#pragma once
// The two comment lines a screen's SQL text may end with: everything from the WHERE marker on is
// its filter or search condition, everything from the ORDER BY marker on is its sort. The text of
// the markers lives here alone; the framework's clause routines are the code that edits around
// them, and a statement written with a default sort lays its ORDER BY marker down with this text.
#include <QString>

namespace kalvo::data {

inline QString whereMarker() { return QStringLiteral("/* Clausula WHERE */"); }
inline QString orderByMarker() { return QStringLiteral("/* Clausula ORDER BY */"); }

} // namespace kalvo::data
