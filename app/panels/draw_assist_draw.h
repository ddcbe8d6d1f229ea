// The drawing wizard's drawing step: a room with its walls, sockets and symbol grid, or the
// lighting zones of a workstation, put on a drawing window through the control's and the
// window's ordinary operations (each with its undo step and events).
#pragma once

#include "platform/gdi/colors.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace tarvok {

class TLibManager;
class TMDICADChild;

enum class TWallStyle { Polyline = 0, Lines = 1, Rectangle = 2 };

// A library symbol chosen in the wizard: the library's file path and the entry's name.
struct TAssistSymbol {
    QString LibFile;
    QString Name;
};

struct TRoomOptions {
    double RoomW = 6, RoomH = 8;
    bool Metres = false;     // the sizes are metres, else millimetres
    bool AlignToGrid = true; // the outline's corners go onto the grid
    bool Contour = true;
    TWallStyle Walls = TWallStyle::Lines;
    bool Group = true;
    bool Sockets = false;
    int SocketCount = 6;
    TAssistSymbol Socket;
    bool Lamps = false;
    int LampsX = 3, LampsY = 3;
    TAssistSymbol Lamp;
};

struct TWorkstationOptions {
    bool Draw = true;
    double Background = 30, Surroundings = 5, TaskW = 15, TaskH = 10; // millimetres
    std::array<TColor, 3> Colors{clAqua, clInfoBk, clWindow};        // outermost first
};

struct TDrawAssistResult {
    QString Error;        // nothing was drawn, and why
    QStringList Missing;  // what was drawn without some of its symbols, and why
    std::vector<int> Ids; // the shapes made, in order (the rectangle outline not among them)
    int GroupId = -1;
};

// The last open library whose file path holds the path (exact letter case); null for none
// or an empty path.
TLibManager* FindAssistLibrary(const std::vector<TLibManager*>& libs, const QString& path);

TDrawAssistResult DrawAssistRoom(TMDICADChild& child, const std::vector<TLibManager*>& libs, const TRoomOptions& o);
TDrawAssistResult DrawAssistWorkstation(TMDICADChild& child, const TWorkstationOptions& o);

} // namespace tarvok
