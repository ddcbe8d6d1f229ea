// Drawings for the DXF tests: shapes of a given class with their points in drawing units,
// on a control of a chosen pixel size.
#pragma once

#include "engine/control/invariants.h"
#include "engine/control/mycad.h"
#include "engine/shapes/shape.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <initializer_list>

namespace tarvok::testing {

#define EXPECT_MODEL_CONSISTENT(cad) EXPECT_EQ(CheckInvariants(cad).join(QLatin1Char('\n')).toStdString(), "")

inline void PrepareCad(TMyCAD& cad, int width = 800, int height = 960)
{
    if (cad.GetLayersCount() == 0)
        cad.NewLayer(QStringLiteral("Warstwa 1"), true);
    cad.SetPixelSize(width, height);
}

// The new shape, stored in the drawing.
inline TMyShape* AddRaw(TMyCAD& cad, const char* cls, std::initializer_list<TMyPoint> points)
{
    std::unique_ptr<TMyShape> s = cad.CreateShapeByClassName(QString::fromLatin1(cls), &cad);
    EXPECT_TRUE(s) << cls;
    if (!s)
        return nullptr;
    s->ThePoints.assign(points.begin(), points.end());
    s->CenterPoint = s->ComputeCenterPoint(int(s->ThePoints.size()));
    s->ShapeId = cad.NextShapeId;
    TMyShape* raw = s.get();
    EXPECT_TRUE(cad.AddShape(std::move(s), false, false));
    return raw;
}

// The file DXF export writes for the drawing.
QByteArray ExportBytes(TMyCAD& cad, bool outlines = false);

} // namespace tarvok::testing
