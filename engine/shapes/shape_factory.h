// Creation of a shape by its exact class name, as files, the clipboard, blocks and undo
// name them. Every class of the drawing engine is listed here and nowhere else.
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

} // namespace tarvok
