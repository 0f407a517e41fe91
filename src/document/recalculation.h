#pragma once

#include "project/project_data.h"

#include <QList>

// Stored rooms computed afresh from their entries, as Enter on the room sheet
// and ＯＫ on each partial sheet compute them, for checking and mending files.

// The room's quantities computed afresh; its entries stay as they are.
RoomRecord recalculated(const RoomRecord& room);

// The named rooms (indices) whose stored quantities differ from a fresh
// calculation, compared as the job file writes them (15 significant digits).
QList<int> roomsNotAsCalculated(const JobContents& p);

// Replaces the quantities of every named room by a fresh calculation; the
// rooms changed.
QList<int> recalculateRooms(JobContents& p);
