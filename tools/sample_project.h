#pragma once

#include "project/project_data.h"

// Projects made by the program's own calculations, for the shipped sample, the
// tests and the benchmarks.

// An apartment and a small office: a dozen rooms with sub-rooms, a sloped
// ceiling, doors and windows, corrections, identical rooms, main and partial
// finishes from the default catalogue; office rooms are marked "＊" or "*".
JobContents makeSampleProject();

// All 60 rooms with every block filled: mixed text and number cells, commas and
// Japanese text in names and remarks. Not a realistic room, a full file.
JobContents makeFullProject();

// A job file of the earlier format as that program wrote it: the same layout
// with shorter blocks (116, 95, 78, 3 and 20 values per room).
QByteArray oldFormatJobFileBytes(const JobContents& p);
