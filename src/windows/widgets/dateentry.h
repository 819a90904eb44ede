#pragma once

class EditBox;

// Typing a date as it is read and said: year, month, day. A whole selection
// typed over fills the year first; every digit takes the place after the
// caret (overwriting it) and the caret steps over the slashes on its own;
// "/" (the main keyboard's or the keypad's) goes to the next part, writing
// a one-digit month or day with its leading zero ("7_" becomes "07").
// Backspace and Delete empty one digit place, or the selection's, and keep
// the slashes. The edit stays in the shape of date text with holes
// ("1402/__/__"); one of any other shape is typed over from the empty mask.
void TypeDateKey(EditBox &edit, int key);
