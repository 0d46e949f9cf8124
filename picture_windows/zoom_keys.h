#pragma once

class QWidget;

namespace zorven {

class HandlerGuard;
class TPictureForm;

// The zoom keys, from any of the program's windows: Ctrl+Plus (also Ctrl+=) and Ctrl+Minus step
// in and out, Ctrl+0 fits the whole picture in its window, Ctrl+1, Ctrl+2 and Ctrl+3 show it at
// 100%, 200% and 400%. They act on the picture window under the pointer, else on the picture
// window active last (SOURCE before any was), about the pointer when it is over the picture,
// else about the middle of the visible area. They act while a text field has the focus too,
// which uses none of them.
void AddZoomKeys(QWidget& owner, HandlerGuard& guard, TPictureForm& source, TPictureForm& result);

}  // namespace zorven
