#pragma once

namespace zorven {

class TForm1;

// The keys that press the control window's buttons, wherever in the program's windows the focus
// is: Ctrl+O Open Picture, Ctrl+Z Undo, Ctrl+Shift+Z and Ctrl+Y Redo, Ctrl+C COPY, Ctrl+Q EXIT,
// F1 Help. A key presses its button only while the button is enabled. A focused text field
// claims its own editing keys first (Qt asks it through ShortcutOverride), so Ctrl+C and Ctrl+Z
// copy and undo there.
void AddShortcuts(TForm1& form);

}  // namespace zorven
