#!/usr/bin/env python3
"""Reads a workbook with openpyxl (a reader that is not ours) and prints every
filled cell as JSON: sheet, row, column (1-based), value, Python type, number
format and whether the font is bold."""
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
cells = []
for sheet in book.worksheets:
    for row in sheet.iter_rows():
        for c in row:
            if c.value is None:
                continue
            cells.append([sheet.title, c.row, c.column, c.value, type(c.value).__name__,
                          c.number_format, bool(c.font and c.font.b)])
# How each sheet prints: paper, orientation, fit, repeated rows, frozen cell,
# header and footer.
setup = {}
for sheet in book.worksheets:
    ps = sheet.page_setup
    setup[sheet.title] = {
        "paper": str(ps.paperSize), "orientation": ps.orientation,
        "fitToWidth": sheet.sheet_properties.pageSetUpPr.fitToPage and ps.fitToWidth in (1, "1", None),
        "fitToHeight": str(ps.fitToHeight), "titleRows": sheet.print_title_rows or "",
        "freeze": sheet.freeze_panes or "", "header": sheet.oddHeader.center.text or "",
        "footer": sheet.oddFooter.center.text or "",
        "headerLeft": sheet.oddHeader.left.text or "", "headerRight": sheet.oddHeader.right.text or ""}
props = {"title": book.properties.title, "creator": book.properties.creator}
json.dump({"sheets": book.sheetnames, "cells": cells, "setup": setup, "properties": props},
          sys.stdout, ensure_ascii=False)
