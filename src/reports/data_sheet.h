#pragma once

#include "drawing_surface.h"
#include "project/project_data.h"

// detahyou: the data sheet of the room in the working copy, drawn from the
// origin (printOffsetX, printOffsetY), with printRoomNumber and printRoomName in
// its heading. It neither starts nor ends a page.
void detahyou(const ProjectData& p, DrawingSurface& surface);
// The same for any room given as a value, headed with its number (1..60) and
// name: the project is only read for its heading and the offsets.
void detahyou(const ProjectData& p, const RoomBuffer& room, int number, const QString& name,
              DrawingSurface& surface);

// How far down the data sheet of a room reaches from its origin, in twips: the
// rules of its remarks, or the last row of its partial-finish table.
double dataSheetHeight(const RoomBuffer& b);
