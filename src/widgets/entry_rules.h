#pragma once

#include <QString>

class QLineEdit;

// What an entry box takes. Every box whose text is saved takes only characters
// code page 932 holds (the job file's and the catalogue's): any other
// character is left out as it is typed or pasted, and the box says which in
// its tooltip for a while.
//
// A number box also takes digits, "．", "，", "－" or "ー" (as minus) and "＋"
// typed through the input method as their ASCII forms, so "３．６" reads as
// 3.6, and asks the input method to start in direct (half-width) input.
void makeSavedTextField(QLineEdit* edit);
void makeNumberField(QLineEdit* edit);

// The characters the box last left out, for checks; empty when none.
QString refusedCharacters(const QLineEdit* edit);
