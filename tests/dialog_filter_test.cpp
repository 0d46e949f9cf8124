/*
 * Checks how a dialog's filter string, pairs of description and patterns parted by '|', becomes a
 * list of Qt name filters, and when a typed file name gets the default extension. The first test
 * uses the real filters of the open and save dialogs, so a changed entry there needs a change
 * here.
 */
#include "toolkit/dialog_filter.h"

#include <gtest/gtest.h>

#include "app/picture_dialogs.h"
#include "qt_printers.h"

namespace zorven {
namespace {

TEST(DialogFilterTest, EachEntryBecomesAQtNameFilterWithItsOwnPatterns) {
  EXPECT_EQ(QtNameFilters(QString::fromLatin1(OpenPictureDialog1.filter)),
            QStringList({"All (*.jpg *.jpeg *.bmp)", "JPEG Image File (*.jpg)",
                         "JPEG Image File (*.jpeg)", "Bitmaps (*.bmp)",
                         "PNG, TIFF and WebP pictures (*.png *.tif *.tiff *.webp)"}));
  EXPECT_EQ(QtNameFilters(QString::fromLatin1(SavePictureDialog1.filter)),
            QStringList({"Bitmaps (*.bmp)", "PNG cut-out, white transparent (*.png)",
                         "PNG cut-out, soft edges (*.png)"}));
  EXPECT_EQ(QtNameFilters(QString::fromLatin1(SavePictureDialog2.filter)),
            QStringList({"JPEG Image File (*.jpg)", "JPEG Image File (*.jpeg)"}));
}

TEST(DialogFilterTest, ADescriptionWithoutPatternsInParenthesesGetsThem) {
  // The ';' between patterns becomes a space, as Qt expects inside the parentheses.
  EXPECT_EQ(QtNameFilters("Pictures|*.bmp;*.jpg"), QStringList({"Pictures (*.bmp *.jpg)"}));
  EXPECT_TRUE(QtNameFilters("").isEmpty());
}

TEST(DialogFilterTest, TheDefaultExtensionGoesOnlyToANameWithout) {
  struct Case {
    QString typed, extension, saved;
  };
  // An extension already typed stays, even .jpeg against jpg. The dot in old.version belongs to a
  // folder, so grop still gets .bmp.
  for (const Case& c :
       {Case{"/tmp/grop", "bmp", "/tmp/grop.bmp"}, Case{"/tmp/grop.bmp", "bmp", "/tmp/grop.bmp"},
        Case{"/tmp/photo.jpeg", "jpg", "/tmp/photo.jpeg"},
        Case{"/tmp/old.version/grop", "bmp", "/tmp/old.version/grop.bmp"},
        Case{"/tmp/grop", "", "/tmp/grop"}}) {
    EXPECT_EQ(WithDefaultExtension(c.typed, c.extension), c.saved);
  }
}

}  // namespace
}  // namespace zorven
