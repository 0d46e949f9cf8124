// The shaped-window component on a real window: its place, the outline it gives, the mask
// stream it reads and writes, and the drag.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTest>

#include <vector>

#include "components/cool_form.h"
#include "components/mask_stream.h"
#include "qt_printers.h"
#include "raw_mask_stream.h"

namespace zorven::test_support {
namespace {

using Rects = std::vector<MaskRect>;

// The QByteArray makes its own copy, so the result may outlive the bytes passed in.
QByteArray AsByteArray(const Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

// A T shape given as left, top, right and bottom, with right and bottom excluded. The bar covers
// rows 10 to 19 and the stem starts at row 20, so the two parts touch without overlapping.
const MaskRegion kShape = MaskRegion::UnionOf(Rects{{10, 10, 60, 20}, {30, 20, 40, 50}});

class CoolFormTest : public ::testing::Test {
 protected:
  // A fixed place and size, so that the expected geometry and the points of the drags can be
  // written as plain numbers.
  CoolFormTest() {
    form.move(100, 120);
    form.resize(200, 150);
  }

  void Read(const Bytes& stream) {
    QBuffer buffer;
    // The data has to be set before the buffer is opened, as QBuffer ignores it afterwards.
    buffer.setData(AsByteArray(stream));
    buffer.open(QIODevice::ReadOnly);
    component->ReadMask(buffer);
  }
  QByteArray Written() const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    component->WriteMask(buffer);
    return buffer.data();
  }
  void ShowForm() {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  // A press at `from`, a move to `to` with the button held and the release there, through the
  // window as the platform delivers them (so a hidden component is passed over). The release is
  // where the pointer then is within the window, which may have moved with it.
  void Drag(Qt::MouseButton button, QPoint from, QPoint to) {
    // There is a window handle only once the form has been shown, so ShowForm has to come first.
    QWindow* window = form.windowHandle();
    const QPoint start = form.pos();
    QTest::mousePress(window, button, {}, from);
    QTest::mouseMove(window, to);
    // If the window followed a drag from (20,20) to (50,40), it moved by (30,20) and the pointer
    // is at (20,20) within it again.
    QTest::mouseRelease(window, button, {}, to - (form.pos() - start));
  }

  QWidget form;
  // The form is the parent and deletes the component. It is declared first because this
  // initialiser takes its address.
  TCoolForm* component = new TCoolForm(&form);
};

TEST_F(CoolFormTest, TakesAwayTheFrameOfItsWindowAndFillsIt) {
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  ShowForm();
  EXPECT_EQ(component->geometry(), QRect(0, 0, 200, 150));
  form.resize(300, 90);
  EXPECT_EQ(component->geometry(), QRect(0, 0, 300, 90));
}

// Only a parent that is itself a window loses its frame. The panel owns the component and the
// window owns the panel, so the local window cleans up both.
TEST_F(CoolFormTest, AParentInsideAWindowKeepsItsFrame) {
  QWidget window;
  QWidget* panel = new QWidget(&window);
  TCoolForm* on_panel = new TCoolForm();
  on_panel->SetParent(panel);
  EXPECT_EQ(on_panel->parentWidget(), panel);
  EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(panel->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(CoolFormTest, WithoutAParentItGoesTo0_0) {
  component->SetParent(nullptr);
  component->move(7, 9);
  // The parent is already null here; the call still has to reset the position set by the move.
  component->SetParent(nullptr);
  EXPECT_EQ(component->pos(), QPoint(0, 0));
  // Without a parent the component is no longer deleted by the form.
  delete component;
}

// The written value is ignored: each setter puts its own coordinate back to 0 and leaves the
// other, so x stays 7 until SetLeft is called.
TEST_F(CoolFormTest, TopAndLeftWritesLeaveItAt0_0) {
  component->move(7, 9);
  component->SetTop(100);
  EXPECT_EQ(component->pos(), QPoint(7, 0));
  component->SetLeft(-5);
  EXPECT_EQ(component->pos(), QPoint(0, 0));
}

TEST_F(CoolFormTest, WidthAndHeightWritesSizeIt) {
  component->SetWidth(120);
  component->SetHeight(30);
  EXPECT_EQ(component->size(), QSize(120, 30));
}

TEST_F(CoolFormTest, AMaskReadBecomesTheWindowsOutline) {
  const Bytes stream = MaskStream(kShape);
  Read(stream);
  ASSERT_TRUE(component->Mask().Handle.has_value());
  EXPECT_EQ(*component->Mask().Handle, kShape);
  // The first four bytes are the length in front of the data and are not kept with it.
  EXPECT_EQ(component->RawMaskBytes(), Bytes(stream.begin() + 4, stream.end()));
  // (35,45) lies in the stem; (20,45) is below the bar and left of the stem.
  EXPECT_TRUE(form.mask().contains(QPoint(35, 45)));
  EXPECT_FALSE(form.mask().contains(QPoint(20, 45)));
  // The two rectangles don't overlap, so removing each by exclusive-or leaves nothing only if the
  // mask is exactly their union.
  EXPECT_TRUE((form.mask() ^ QRegion(10, 10, 50, 10) ^ QRegion(30, 20, 10, 30)).isEmpty());
}

TEST_F(CoolFormTest, AnEmptyRegionLeavesNothingOfTheWindow) {
  Read(MaskStream(MaskRegion()));
  // Qt takes an empty mask to mean no mask at all, which would show the whole window. The mask
  // must therefore hold something, but nothing within the window.
  EXPECT_FALSE(form.mask().isEmpty());
  EXPECT_TRUE(form.mask().intersected(form.rect()).isEmpty());
}

struct BadStream {
  const char* name;
  Bytes stream;
};

void PrintTo(const BadStream& c, std::ostream* os) {
  *os << c.name;
}

class BadStreamTest : public CoolFormTest, public ::testing::WithParamInterface<BadStream> {};

// A valid shape is read first, so there is an outline that the bad stream could damage. Afterwards
// the region is gone, and writing gives the same four zero bytes as a component that never had
// one.
TEST_P(BadStreamTest, GivesNoRegionAndLeavesTheOutline) {
  Read(MaskStream(kShape));
  const QRegion outline = form.mask();
  Read(GetParam().stream);
  EXPECT_FALSE(component->Mask().Handle.has_value());
  EXPECT_EQ(form.mask(), outline);
  EXPECT_EQ(Written(), QByteArray(4, '\0'));
}

// The bad streams differ in where they break: no data announced, no bytes at all, 40 bytes
// announced with 20 present, a length far beyond the data, and a complete block of zeros that has
// no valid header.
INSTANTIATE_TEST_SUITE_P(
    CoolForm, BadStreamTest,
    ::testing::Values(BadStream{"count_0", {0, 0, 0, 0}}, BadStream{"nothing", {}},
                      BadStream{"ends_early", RawMaskStream(Bytes(20, 0), 40)},
                      BadStream{"huge_count", RawMaskStream(Bytes(40, 0), 0xFFFFFFFF)},
                      BadStream{"header_size_0", RawMaskStream(Bytes(32, 0))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoolFormTest, WithoutARegionItWritesFourZeroBytes) {
  EXPECT_EQ(Written(), QByteArray(4, '\0'));
}

TEST_F(CoolFormTest, WritesTheRegionItRead) {
  const Bytes stream = MaskStream(kShape);
  Read(stream);
  EXPECT_EQ(Written(), AsByteArray(stream));
}

// Only the stored region goes; the window keeps its shape until another mask is read.
TEST_F(CoolFormTest, ANewPictureDiscardsTheRegionButNotTheOutline) {
  Read(MaskStream(kShape));
  const QRegion outline = form.mask();
  component->SetPicture(QImage(4, 4, QImage::Format_RGB32));
  EXPECT_FALSE(component->Mask().Handle.has_value());
  EXPECT_EQ(form.mask(), outline);
}

TEST_F(CoolFormTest, AdoptsAMaskObjectAndIgnoresNone) {
  auto mask = std::make_unique<TRegionType>();
  mask->Handle = kShape;
  // The address is noted before the move empties the pointer, so the test can tell adoption from
  // copying.
  TRegionType* const adopted = mask.get();
  component->SetMask(std::move(mask));
  EXPECT_EQ(&component->Mask(), adopted);
  EXPECT_EQ(adopted->Owner, component);
  component->SetMask(nullptr);
  EXPECT_EQ(&component->Mask(), adopted);
}

TEST_F(CoolFormTest, ALeftDragMovesTheWindow) {
  ShowForm();
  const QPoint start = form.pos();
  Drag(Qt::LeftButton, QPoint(20, 20), QPoint(50, 40));
  EXPECT_EQ(form.pos(), start + QPoint(30, 20));
}

TEST_F(CoolFormTest, ARightDragDoesNothing) {
  ShowForm();
  const QPoint start = form.pos();
  Drag(Qt::RightButton, QPoint(20, 20), QPoint(50, 40));
  EXPECT_EQ(form.pos(), start);
}

TEST_F(CoolFormTest, AHiddenComponentTakesNoMouseInput) {
  // Hidden before the form is shown: Qt leaves an explicitly hidden child hidden when its parent
  // appears, so the press reaches the form instead.
  component->hide();
  ShowForm();
  const QPoint start = form.pos();
  Drag(Qt::LeftButton, QPoint(20, 20), QPoint(50, 40));
  EXPECT_EQ(form.pos(), start);
}

}  // namespace
}  // namespace zorven::test_support
