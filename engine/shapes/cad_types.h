// Enumerations of the drawing control that shapes read too (tool, action, units, axis mode,
// pen joins...). They live beside the shapes because shapes may not depend on the control;
// ordinals are those the files and the settings store.
#pragma once

#include <cstdint>

namespace tarvok {

enum class TDrawTool : uint8_t {
    SpLinkLine, SpSelecting, SpRotateSelecting, SpLine, SpRuleLine, SpPolyLine, SpRectangle, SpLinkPoint,
    SpLineLinkLine, SpEllipse, SpText, SpImage, SpPolygon, SpPolyBezier, SpElliArc, SpClose,
    SpPolylinePolygonPointRemoving, SpPolylinePolygonPointAdding, SpDragWhole, SpBrowse, SpFreeLine, SpBLine
};

enum class TActionTools : uint8_t {
    dtClose, dtDrawing, dtSelecting, dtRotateSelecting, dtResizing, dtDragging, dtDraggingTextoutPoint,
    dtRotating, dtPolylinePolygonPointRemoving, dtPolylinePolygonPointAdding, dtDragWhole, dtBrowse
};

enum class TArcMode : uint8_t { amCircle, amEllipse };
enum class TArrowStyle : uint8_t { ANone, ALeft, ARight, ADouble };
enum class TBkBitmapMode : uint8_t { Tiled, Stretch, Center, LeftTop };
enum class TDragMode : uint8_t { dgHorz, dgVert, dgBoth };
enum class TLinkLineDrawStyle : uint8_t { lldsHV, lldsFree };
enum class TPageStyle : uint8_t { A0, A1, A2, A3, A4, A5, B3, B4, B5, CustomerPage };
enum class TPageOrientation : uint8_t { poPortrait, poLandscape };
enum class TPenStyleJoinType : uint8_t { psjtROUND, psjtBEVEL, psjtMITER, psjtMASK };
enum class TPenStyleEndCapType : uint8_t { psectROUND, psectSQUARE, psectFLAT, psectMASK };
enum class TUnits : uint8_t { pixel, mm, cm, dm, m, inch };
enum class TXYMode : uint8_t { Mode0, Mode1, Mode2, Mode3 };
enum class TBlockLayerMode : uint8_t { Merge, Import };
enum class TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// Cursor identities as the shapes and the control name them; the widget host maps them.
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crSizeAll = -22;
// Over another connection line's segment while a wire is drawn or reshaped.
constexpr TCursor crOverLinkLine = 1;

} // namespace tarvok
