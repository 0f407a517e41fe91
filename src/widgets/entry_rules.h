#pragma once

#include <QString>

class QLineEdit;

// What an entry box takes. Every box whose text is saved takes only characters
// code page 932 holds (the job file's and the catalogue's). A character an
// input method gives in its Unicode form while code page 932 holds it in
// another (〜 − — ‖ ¢ £ ¬ ...) becomes that form as it is typed or pasted
// (～ － ― ∥ ￠ ￡ ￢); any other character the file cannot hold is left out,
// and the box says which in its tooltip for a while.
void makeSavedTextField(QLineEdit* edit);

// The one rule of every number box (room sheet, partial sheets, print offsets
// and room numbers, picker numbers, copy dialog):
// - digits, "．", "，", "－" "ー" "−" (as minus), "＋", "＊", "／", "（", "）" and
//   the ideographic blank typed through the input method become their ASCII
//   forms as typed, and the input method is asked to start in direct input;
// - a sum ("3.6+0.9", "2*(3.6+0.9)", "1,800+900": see expression.h) is worked
//   out on Enter, Down or leaving the box: the box then holds the result, and
//   its tooltip says "3.6+0.9 = 4.50" until the next edit;
// - a sum that does not work out ("3.6+", "3..6", "(2") stays as typed, drawn
//   in red with a note saying why; Enter and Down stay in the box, and the
//   calculations read the box as empty (never its leading number) until it is
//   mended;
// - entering the box by the keyboard selects its text, so typing replaces it.
void makeNumberField(QLineEdit* edit);

// The text a calculation reads from a box: a number box's text, the result of
// the sum it holds, or the empty text while its sum does not work out; any
// other box's text as it stands.
QString numberText(const QLineEdit* edit);
// True while a number box holds a sum that does not work out.
bool holdsBadSum(const QLineEdit* edit);
// The note of a number box: "3.6+0.9 = 4.50" after a sum, the reason while a
// sum does not work out; empty otherwise.
QString entryNote(const QLineEdit* edit);

// The characters the box last left out, for checks; empty when none.
QString refusedCharacters(const QLineEdit* edit);
