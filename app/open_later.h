#pragma once

#include <QString>

namespace zorven {

class TForm1;

// Opens the file through Open Picture's own load as soon as the event loop is free, as if it had
// been chosen in the dialog: a file named on the command line once the windows are up, a dropped
// file once the drop has ended (its messages must not open inside the drag and drop).
void OpenPictureSoon(TForm1& form1, const QString& file);

}  // namespace zorven
