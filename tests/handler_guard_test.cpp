// An error escaping a handler is shown in a message box and the program goes on.

#include <QPushButton>
#include <stdexcept>

#include "app_fixture.h"
#include "toolkit/captions.h"

namespace zorven::test_support {
namespace {

TEST_F(AppTest, AnErrorInAnExtractionIsShownAndTheBusyIndicationEnds) {
  // Kept from before the failure, so the last check also shows that the failed extraction did not
  // lose the pixel's colour.
  const Picture start = source.Bitmap();
  // The double click runs this handler during the extraction, so the error strikes after the busy
  // indication has begun.
  form1.SpinEdit1.Bind([] { throw std::runtime_error("the fill ran out of memory"); });
  DoubleClick(source, {5, 5});
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0], "the fill ran out of memory");
  EXPECT_EQ(form1.windowTitle(), QString::fromLatin1(kControlCaption));
  EXPECT_EQ(source.cursor().shape(), Qt::ArrowCursor);

  // The program goes on: the next extraction works.
  form1.SpinEdit1.Bind([this] { form1.SpinEdit1Change(); });
  DoubleClick(source, {5, 5});
  // Still the one message from before: the second extraction raised no error.
  EXPECT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(source.Bitmap().Pixel(5, 5), EmptyColor);
  EXPECT_EQ(result.Bitmap().Pixel(5, 5), start.Pixel(5, 5));
}

TEST_F(AppTest, AnErrorInAButtonHandlerIsShown) {
  source.SpinEdit2.Bind([] { throw std::logic_error("broken"); });
  form1.CheckBox3 = true;
  // click() does nothing on a disabled button, so the handler would not run without this.
  form1.Button16->setEnabled(true);
  form1.Button16->click();
  EXPECT_EQ(platform.messages, std::vector<QString>{"broken"});
}

TEST(HandlerGuardTest, ShowsTheTextOfAnyErrorAndSwallowsIt) {
  FakePlatform platform;
  HandlerGuard guard(platform);
  guard.Run([] { throw std::invalid_argument("bad input"); });
  // An int carries no text to show, so the guard falls back to its fixed sentence; the run after
  // it throws nothing and adds no message.
  guard.Run([] { throw 42; });
  guard.Run([] {});
  EXPECT_EQ(platform.messages, (std::vector<QString>{"bad input", "An unknown error occurred."}));
}

}  // namespace
}  // namespace zorven::test_support
