#pragma once
// Names compared as people type them: the one folding of the window's search, the place list,
// the ranking's search and the command line's places.

#include <QString>

namespace soffiora {

// Folded for comparison: without case, accents, apostrophes and blanks, so that "forli" is
// "Forlì", "laquila" is "L'Aquila", "Sant Antioco" is "Sant'Antioco" and "  Città  del
// Vaticano " is "citta del vaticano".
QString fold_name(const QString& text);

} // namespace soffiora
