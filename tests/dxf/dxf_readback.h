// What an independent reader (libdxflib) finds in a DXF file: every entity with its handle
// and layer, and the vertices of each polyline; plus a plain split of a file into its
// groups for checks of the exact layout.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <string>
#include <vector>

namespace tarvok::testing {

struct TReadEntity {
    std::string Kind;      // LINE, ARC, CIRCLE, POLYLINE, TEXT
    int Handle = -1;
    std::string Layer;
    std::vector<double> V; // LINE x1 y1 x2 y2; ARC cx cy r a1 a2; CIRCLE cx cy r; TEXT x y h angle(deg)
    std::vector<std::pair<double, double>> Vertices;   // POLYLINE
    int Flags = 0;         // POLYLINE
    std::string Text;      // TEXT, bytes as in the file
};

struct TReadBack {
    bool Ok = false;
    std::vector<TReadEntity> Entities;
    std::vector<int> Handles;   // every handle, vertices and sequence ends included
    int Count(const std::string& kind) const;
};

TReadBack ReadWithDxflib(const QByteArray& file);

struct TGroup {
    int Code = 0;
    QByteArray Value;
};
// The groups of a file whose lines end in CR LF; false when a line does not.
bool SplitGroups(const QByteArray& file, QList<TGroup>& out);

} // namespace tarvok::testing
