#pragma once

namespace zorven {

class TForm1;

// The keys that press the control window's buttons, wherever in the program's windows the focus
// is: Ctrl+O Open Picture, Ctrl+Z Undo, Ctrl+Shift+Z and Ctrl+Y Redo, Ctrl+C COPY, Ctrl+Q EXIT,
// F1 Help. A key presses its button only while the button is enabled. The keys of the buttons
// that change the pictures (Open Picture, Undo, Redo, COPY) do nothing while a mouse button is
// held in a picture window. A text field with the focus keeps the keys it uses itself (Ctrl+Z,
// Ctrl+Y, Ctrl+Shift+Z, Ctrl+C, ...): EXIT and Help act from there too (KeyShortcuts).
void AddShortcuts(TForm1& form);

}  // namespace zorven
