/*
 * Puts a drawing control into its starting state with one run of unconditional setter calls. It
 * has to come before a drawing's or user's own settings are applied, because it would overwrite
 * them.
 */
#include "app/frame/cad_design_values.h"

#include "engine/control/mycad.h"
#include "platform/gdi/colors.h"

namespace tarvok {

void ApplyDrawingWindowValues(TMyCAD& cad)
{
    cad.SetArcMode(TArcMode::amCircle);
    cad.SetArrowAngle(3);
    cad.SetArrowLength(12);
    cad.SetArrowOffset(0);
    cad.SetArrowStyle(TArrowStyle::ANone);
    cad.SetBkBitmapMode(TBkBitmapMode::Center);

    // Brush and fonts are changed in a local object and handed back; without the closing set call
    // the change would be lost. Attributes not named here keep the control's values.
    TBrush brush = cad.Brush();
    brush.SetStyle(TBrushStyle::bsClear);
    cad.SetBrush(brush);

    cad.SetColorOfBackGround(clWindow);
    cad.SetColorOfHot(clLime);
    cad.SetDragEnable(true);
    cad.SetDragMode(TDragMode::dgBoth);
    cad.SetDragTrace(true);

    TFont font = cad.Font();
    font.SetColor(clBlack);
    font.SetHeight(-11);
    font.SetName(QStringLiteral("Arial"));
    cad.SetFont(font);

    // The grid is held by reference, so these calls change the control's own grid and need no set
    // call afterwards.
    TGridObject& grid = cad.GridOperation();
    grid.SetGridColor(clSilver);
    // Equal height and width make the cells square.
    grid.SetGridHeight(20);
    grid.SetGridWidth(20);
    grid.SetGridPenSize(1);
    grid.SetGridType(TGridType::gLine);

    cad.SetLinklineAroundShape(false);
    cad.SetLockBound(false);
    cad.SetMergeLineShape(false);
    cad.SetMouseEffect(true);
    cad.SetOperateAllLayer(true);

    cad.SetPageFootAlignment(TAlignment::taRightJustify);
    TFont foot = cad.PageFootFont();
    foot.SetHeight(-11);
    foot.SetName(QStringLiteral("MS Sans Serif"));
    cad.SetPageFootFont(foot);
    TFont head = cad.PageHeadFont();
    // Only the head is given a character set; the foot keeps the one it had.
    head.SetCharset(EASTEUROPE_CHARSET);
    head.SetHeight(-11);
    head.SetName(QStringLiteral("MS Sans Serif"));
    cad.SetPageHeadFont(head);

    cad.SetPageOrientation(TPageOrientation::poPortrait);
    cad.SetPageStyle(TPageStyle::A4);

    cad.SetPenStyleJoinType(TPenStyleJoinType::psjtMITER);
    cad.SetPenStyleEndCapType(TPenStyleEndCapType::psectROUND);
    cad.SetPrintABorder(false);
    cad.SetPrintBackground(true);
    cad.SetRatio(1);
    cad.SetResizeEnable(true);
    cad.SetReturnToSelecting(false);
    cad.SetRotateConstraintDegree(0);
    cad.SetRotateEnable(true);
    // A new window starts out selecting, not drawing.
    cad.SetShapeTool(TDrawTool::SpSelecting);
    cad.SetSnap(true);
    cad.SetSnapShape(true);
    cad.SetTheUNIT(TUnits::m);
    cad.SetUndoRedoSize(50);
    cad.SetXYMode(TXYMode::Mode0);
    cad.SetZoom(1);
}

} // namespace tarvok
