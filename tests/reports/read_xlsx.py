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
json.dump({"sheets": book.sheetnames, "cells": cells}, sys.stdout, ensure_ascii=False)
