// The title block and page frame of a drawing window, kept on the layer "Tabelka". The
// geometry is a plain function of the page, the settings and the flags, so it can be
// checked without a window; TitleBlockBuild puts the shapes into a drawing control.
#pragma once

#include "engine/shapes/cad_types.h"
#include "engine/shapes/geometry.h"

#include <QString>
#include <array>
#include <vector>

namespace tarvok {

class TMyCAD;

inline const QString kTitleBlockLayer = QStringLiteral("Tabelka");

struct TTitleBlockInput {
    int ControlWidth = 0, ControlHeight = 0; // control pixels at zoom 1
    int PageWidth = 0;                        // page units
    int BorderLeft = 20, BorderTop = 20, BorderRight = 20, BorderBottom = 20;
    double TabWidth = 170, TabHeight = 50, BorderThick = 0.3;
    bool PageTable = true, PageFrame = true;
    int ControlFontSize = 11;
};

struct TTitleBlockPart {
    QString Name;
    TDrawTool Tool = TDrawTool::SpLine; // SpText, SpLine or SpPolyLine
    std::vector<TMyPoint> Points;
    int FontSize = 0;    // texts
    bool Bold = false;   // texts
    bool TableColour = false; // takes the block's colour (black, or white without the table)
};

struct TTitleBlockGeometry {
    double K = 0; // control pixels per page unit: whole, or the fraction below 1
    int W = 0, H = 0, L = 0, N = 0, T = 0;
    int Pen = 0;
    std::vector<TTitleBlockPart> Parts; // in the order they are built
};

// Whole control pixels per page unit: 0 for a page of no width (nothing to scale by).
double TitleBlockPixelsPerUnit(int controlWidth, int pageWidth);
TTitleBlockGeometry TitleBlockLayout(const TTitleBlockInput& in);

// Texts of the block: title, performer, inspector, number.
struct TTitleBlockTexts {
    QString Title, Performer, Inspector, Number;
};

// Rebuilds the layer in the control at zoom 1; keeps the control's zoom, current layer and
// changed flag. UserName is the line in the bottom row.
void TitleBlockBuild(TMyCAD& cad, const TTitleBlockInput& in, const TTitleBlockTexts& texts, const QString& userName);
// Reads the four texts back from the block's shapes; false when the drawing has no block layer.
bool TitleBlockReadTexts(const TMyCAD& cad, TTitleBlockTexts& texts);
// Brings the block's shapes to the front of the shape order ("Ramka_Strony" stays).
void TitleBlockToFront(TMyCAD& cad);

} // namespace tarvok
