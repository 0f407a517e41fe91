#pragma once

#include "drawing_surface.h"
#include "project/project_data.h"

// detahyou: the data sheet of the room in the working copy, drawn from the
// origin (printOffsetX, printOffsetY), with printRoomNumber and printRoomName in
// its heading. It neither starts nor ends a page.
void detahyou(const ProjectData& p, DrawingSurface& surface);
