/*
 * Empty bodies for the painting of line, polygon, rectangle, ellipse and group shapes, and for
 * line and polygon handles; none touches its canvas.
 */
#include "engine/shapes/lines.h"
#include "engine/shapes/rectangles.h"
namespace tarvok {
void TMyLine::Draw(TCanvas&) {}
void TMyLine::DrawHots(TCanvas&) {}
void TMyLine::DrawCreating(TCanvas&, TPoint, TPoint) {}
void TMyLine::DrawArrow(TCanvas&, TMyPoint, TMyPoint) {}
void TMyPolygon::Draw(TCanvas&) {}
void TMyPolygon::DrawHots(TCanvas&) {}
void TMyRectangle::Draw(TCanvas&) {}
void TMyRectangle::DrawHots(TCanvas&) {}
void TMyEllipse::Draw(TCanvas&) {}
void TMyGroup::Draw(TCanvas&) {}
}
