// Symbol libraries the library benchmarks share, written once per run into a temporary folder.
#pragma once

#include <QString>

namespace tarvok {

// A library file of n symbols: the starter symbols over and over, each under a name of its
// own. Copy k (k > 0) is the same library under another file name.
QString BenchLibraryFile(int n, int copy = 0);
// A library file of n entries without shapes, "Symbol 0" to "Symbol n-1", written
// straight from the bytes of one such entry (adding n entries one by one rewrites the
// library each time).
QString BenchEmptyEntriesFile(int n);

} // namespace tarvok
