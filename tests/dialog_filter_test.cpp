#include "app/dialog_filter.h"

#include <gtest/gtest.h>

#include "app/picture_dialogs.h"
#include "qt_printers.h"

namespace zorven {
namespace {

TEST(DialogFilterTest, EachEntryBecomesAQtNameFilterWithItsOwnPatterns) {
  EXPECT_EQ(QtNameFilters(QString::fromLatin1(OpenPictureDialog1.filter)),
            QStringList({"All (*.jpg *.jpeg *.bmp)", "JPEG Image File (*.jpg)",
                         "JPEG Image File (*.jpeg)", "Bitmaps (*.bmp)"}));
  EXPECT_EQ(QtNameFilters(QString::fromLatin1(SavePictureDialog1.filter)),
            QStringList({"Bitmaps (*.bmp)"}));
  EXPECT_EQ(QtNameFilters(QString::fromLatin1(SavePictureDialog2.filter)),
            QStringList({"JPEG Image File (*.jpg)", "JPEG Image File (*.jpeg)"}));
}

TEST(DialogFilterTest, ADescriptionWithoutPatternsInParenthesesGetsThem) {
  EXPECT_EQ(QtNameFilters("Pictures|*.bmp;*.jpg"), QStringList({"Pictures (*.bmp *.jpg)"}));
  EXPECT_TRUE(QtNameFilters("").isEmpty());
}

}  // namespace
}  // namespace zorven
