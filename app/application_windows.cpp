/*
 * Creates the windows in member order, then hands over the pointers that did not exist yet when
 * the earlier windows were built.
 */
#include "app/application_windows.h"

#include "app/picture_drop.h"
#include "picture_windows/zoom_keys.h"

namespace zorven {

ApplicationWindows::ApplicationWindows(Platform& platform)
    : guard(platform),
      Form1(platform, guard),
      Form2(Form1),
      Form3(Form1, Form2),
      Form4(platform, guard),
      Form5(platform, guard) {
  // Form2 and Form3 take Form1 in their constructors, so Form1 can learn of them only afterwards.
  Form1.SetPictureWindows(&Form2, &Form3);
  Form1.Form4 = &Form4;
  Form4.Form5 = &Form5;
  new PictureDropTarget(Form1, {&Form1, &Form2, &Form3});  // owned by Form1
  AddZoomKeys(Form1, guard, Form2, Form3);
  Preview = std::make_unique<LivePreview>(Form1, Form2, Form3);
  Form2.show();
  Form3.show();
  Form6.show();
}

}  // namespace zorven
