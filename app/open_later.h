#pragma once

#include <QString>

namespace zorven {

class TForm1;

// Opens the file through Open Picture's own load as soon as the event loop is free, as if it had
// been chosen in the dialog: a file named on the command line once the windows are up, a dropped
// file once the drop has ended (its messages must not open inside the drag and drop). The desktop
// offers every BMP, JPEG, PNG, TIFF and WebP file whatever its name (.Jpg, .jfif, none), so a
// name that passes neither of Open Picture's name tests is told by the file's first bytes.
void OpenPictureSoon(TForm1& form1, const QString& file);

}  // namespace zorven
