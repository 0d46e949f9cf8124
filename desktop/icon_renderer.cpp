// Writes the application icon as PNG files into a hicolor icon tree, one per size given:
//   zorven-icon-renderer OUTDIR ID SIZE...  ->  OUTDIR/hicolor/SIZExSIZE/apps/ID.png
// The build runs it, so that the installed icons are the picture the windows show.

#include <QDir>
#include <QString>
#include <cstdio>

#include "resources/application_icon.h"

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUTDIR ID SIZE...\n", argv[0]);
    return 2;
  }
  const QString out_dir = QString::fromLocal8Bit(argv[1]);
  const QString id = QString::fromLocal8Bit(argv[2]);
  for (int i = 3; i < argc; ++i) {
    const int side = QString::fromLatin1(argv[i]).toInt();
    if (side <= 0) {
      std::fprintf(stderr, "%s: not a size: %s\n", argv[0], argv[i]);
      return 2;
    }
    const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(out_dir).arg(side);
    const QString file = QStringLiteral("%1/%2.png").arg(folder, id);
    if (!QDir().mkpath(folder) || !zorven::ApplicationIconImage(side).save(file, "PNG")) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
      return 1;
    }
  }
  return 0;
}
