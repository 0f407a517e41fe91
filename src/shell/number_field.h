#pragma once

class QLineEdit;

// An entry box for numbers: digits, "．", "，", "－" or "ー" (as minus) and "＋"
// typed through the input method become their ASCII forms as they arrive, so
// "３．６" reads as 3.6; and the input method is asked to start in direct
// (half-width) input.
void makeNumberField(QLineEdit* edit);
