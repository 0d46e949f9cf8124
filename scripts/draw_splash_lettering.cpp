// Draws the splash window's lettering, the program's web address in bold capitals, black on white
// at its place in the 756 x 341 window: exactly 603 x 36 pixels from 14, 28, with no two adjacent
// rows alike (each row is a band of its own in the outline). Run once; the picture is kept in
// resources/ and made into the outline with zorven-mask from-bitmap.
//
//   g++ -std=c++20 -fPIC -I. scripts/draw_splash_lettering.cpp \
//       $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_splash_lettering
//   QT_QPA_PLATFORM=offscreen /tmp/draw_splash_lettering resources/splash_lettering.bmp

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <optional>

#include "toolkit/web_address.h"

namespace {

constexpr QRect kPlace(14, 28, 603, 36);
constexpr QSize kWindow(756, 341);

bool Ink(const QImage& gray, int x, int y) {
  return qGray(gray.pixel(x, y)) < 128;
}

QRect InkBounds(const QImage& gray) {
  QRect bounds;
  for (int y = 0; y < gray.height(); ++y) {
    for (int x = 0; x < gray.width(); ++x) {
      if (Ink(gray, x, y)) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// The address large and smooth, cropped to its ink.
QImage Large(qreal letter_spacing) {
  QFont font("Liberation Sans");
  font.setBold(true);
  font.setPixelSize(200);
  font.setLetterSpacing(QFont::PercentageSpacing, letter_spacing);
  const QString text = QString::fromLatin1(zorven::kWebAddress).toUpper();
  QImage canvas(6000, 400, QImage::Format_Grayscale8);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(100, 300, text);
  painter.end();
  return canvas.copy(InkBounds(canvas));
}

// Scaled until its thresholded ink is exactly the place's size.
std::optional<QImage> Fitted(const QImage& large) {
  QSize target = kPlace.size();
  for (int attempt = 0; attempt < 20; ++attempt) {
    const QImage small = large.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QRect ink = InkBounds(small);
    if (ink.size() == kPlace.size()) return small.copy(ink);
    target += kPlace.size() - ink.size();
  }
  return std::nullopt;
}

QString RowSpans(const QImage& gray, int y) {
  QString spans;
  for (int x = 0; x < gray.width(); ++x)
    spans += Ink(gray, x, y) ? '#' : '.';
  return spans;
}

bool RowsAllDiffer(const QImage& gray) {
  for (int y = 0; y < gray.height(); ++y) {
    if (!RowSpans(gray, y).contains('#')) return false;
    if (y > 0 && RowSpans(gray, y) == RowSpans(gray, y - 1)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_splash_lettering OUT.bmp\n");
    return 2;
  }
  for (qreal spacing = 100; spacing >= 80; spacing -= 1) {
    const std::optional<QImage> lettering = Fitted(Large(spacing));
    if (!lettering || !RowsAllDiffer(*lettering)) continue;
    QImage window(kWindow, QImage::Format_Grayscale8);
    window.fill(Qt::white);
    for (int y = 0; y < lettering->height(); ++y) {
      for (int x = 0; x < lettering->width(); ++x) {
        const bool ink = Ink(*lettering, x, y);
        window.setPixel(kPlace.x() + x, kPlace.y() + y, ink ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
      }
    }
    const QImage mono = window.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    if (!mono.save(QString::fromLocal8Bit(argv[1]), "BMP")) return 1;
    std::printf("letter spacing %g%%\n", spacing);
    return 0;
  }
  std::fprintf(stderr, "no spacing gave the lettering its exact extent\n");
  return 1;
}
