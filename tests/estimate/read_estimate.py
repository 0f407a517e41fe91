#!/usr/bin/env python3
"""Reads workbooks with openpyxl (a reader that is not ours) and prints, for
each, its sheet names and every filled cell of its first sheet as JSON: row,
column (1-based), the cell as written (a formula as its text), the value a
spreadsheet shows without recalculating, number format, bold, red; and how the
first sheet prints; the workbook's title."""
import json
import sys

import openpyxl

out = []
for path in sys.argv[1:]:
    book = openpyxl.load_workbook(path)
    values = openpyxl.load_workbook(path, data_only=True)
    sheet, shown = book.worksheets[0], values.worksheets[0]
    cells = []
    for row in sheet.iter_rows():
        for c in row:
            if c.value is None:
                continue
            color = c.font.color.rgb if c.font and c.font.color is not None else None
            cells.append([c.row, c.column, c.value, shown.cell(c.row, c.column).value,
                          c.number_format, bool(c.font and c.font.b),
                          isinstance(color, str) and color.endswith("FF0000")])
    ps = sheet.page_setup
    setup = {"paper": str(ps.paperSize), "orientation": ps.orientation,
             "fitToPage": bool(sheet.sheet_properties.pageSetUpPr.fitToPage),
             "fitToWidth": str(ps.fitToWidth), "fitToHeight": str(ps.fitToHeight),
             "titleRows": sheet.print_title_rows or "", "freeze": sheet.freeze_panes or "",
             "header": sheet.oddHeader.center.text or "",
             "footer": sheet.oddFooter.center.text or ""}
    out.append({"sheets": book.sheetnames, "cells": cells, "setup": setup,
                "title": book.properties.title or ""})
json.dump(out, sys.stdout, ensure_ascii=False, default=str)
