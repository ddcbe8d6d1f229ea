// Creation of a shape by its exact class name, as files, the clipboard, blocks and undo
// name them, and complete copies of a shape of any class. Every class of the drawing engine
// is listed here and nowhere else.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace tarvok {

class TMyShape;
class TShapeHost;

// An empty shape of the class (exact, case-sensitive name) owned by AOwner; null for any
// other name.
std::unique_ptr<TMyShape> CreateShapeByClassName(const QString& AClassName, TShapeHost* AOwner);

// The names CreateShapeByClassName knows, in a fixed order.
const QStringList& ShapeClassNames();

// A new shape of the source's own class holding every field of that class: relations,
// ids, owner and notifications of the click included (pictures are shared, not copied).
// Null for a class this table does not list. A class takes part by being listed here
// with fields that copy as values; nothing has to be written per class.
std::unique_ptr<TMyShape> CloneShape(const TMyShape& Source);

// Target takes every field of Source, as CloneShape copies them; false, and nothing
// changed, unless both are of the same listed class. Target keeps its own notifications
// of pen, brush and font, and no change notification fires.
bool CopyShapeValues(TMyShape& Target, const TMyShape& Source);

} // namespace tarvok
