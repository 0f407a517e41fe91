#pragma once

#include "drawing_surface.h"
#include "project/project_data.h"

// detahyou: the data sheet of the room in the working copy, drawn from the
// origin (printOffsetX, printOffsetY), with printRoomNumber and printRoomName in
// its heading. It neither starts nor ends a page. Every text fits its column
// (narrower, smaller, a name at last cut with "…").
//
// A room whose partial rows do not all fit above the bottom of an A4 page at
// the offsets continues on further pages (page 1, 2 ...): each headed with the
// project, the room number and name and "（続き）", then the partial table's
// remaining rows.
void detahyou(const ProjectData& p, DrawingSurface& surface, int page = 0);
// The same for any room given as a value, headed with its number (1..60) and
// name: the project is only read for its heading and the offsets.
void detahyou(const ProjectData& p, const RoomBuffer& room, int number, const QString& name,
              DrawingSurface& surface, int page = 0);
// The pages the data sheet of the room in the working copy takes at the
// offsets: 1, or more when its partial rows continue.
int dataSheetPages(const ProjectData& p);
int dataSheetPages(const RoomBuffer& room, double offsetY);
// The height of the page the sheets are laid out for (A4), in twips.
double dataSheetPageHeight();

// How far down the data sheet of a room would reach from its origin on one
// endless page, in twips: the rules of its remarks, or the last row of its
// partial-finish table.
double dataSheetHeight(const RoomBuffer& b);
