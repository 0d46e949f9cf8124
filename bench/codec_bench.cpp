// Opening and saving a 24-megapixel JPEG: our codec against libjpeg-turbo called directly into and
// out of a reused buffer, at the quality our saves use; the bitmap writer; the PNG writer on a
// cut-out and on the photo, beside Qt's, which the program used before, for the file sizes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdio.h>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include "bench_pictures.h"
#include "engine/codecs/bmp_codec.h"
#include "engine/codecs/jpeg_codec.h"
#include "engine/codecs/png_codec.h"
#include "engine/picture.h"
#include "engine/seed_fill.h"

namespace {

using zorven::BenchPicture;

// The picture as a JPEG file of our own save, made once per picture.
const std::vector<std::uint8_t>& BenchJpeg(const std::string& name) {
  static std::map<std::string, std::vector<std::uint8_t>> files;
  auto found = files.find(name);
  if (found == files.end())
    found = files.emplace(name, zorven::EncodeJpeg(BenchPicture(name))).first;
  return found->second;
}

// The picture as plain RGB samples, the input a direct libjpeg user would have.
std::vector<std::uint8_t> RgbSamples(const zorven::Picture& picture) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(picture.PixelCount()) * 3);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const zorven::ColorValue c = picture.Pixel(x, y);
      rgb.insert(rgb.end(), {static_cast<std::uint8_t>(zorven::Red(c)),
                             static_cast<std::uint8_t>(zorven::Green(c)),
                             static_cast<std::uint8_t>(zorven::Blue(c))});
    }
  }
  return rgb;
}

void JpegDecode(benchmark::State& state, const char* name) {
  const std::vector<std::uint8_t>& file = BenchJpeg(name);
  for (auto _ : state) {
    const zorven::Picture picture = zorven::DecodeJpeg(file);
    benchmark::DoNotOptimize(picture.Bits());
  }
}

void LibjpegDecode(benchmark::State& state, const char* name) {
  const std::vector<std::uint8_t>& file = BenchJpeg(name);
  const zorven::Picture& picture = BenchPicture(name);
  const std::size_t stride = static_cast<std::size_t>(picture.Width()) * 3;
  std::vector<std::uint8_t> rgb(stride * picture.Height());
  std::vector<JSAMPROW> rows(static_cast<std::size_t>(picture.Height()));
  for (std::size_t y = 0; y < rows.size(); ++y)
    rows[y] = rgb.data() + y * stride;
  for (auto _ : state) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), file.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
      jpeg_read_scanlines(&cinfo, rows.data() + cinfo.output_scanline,
                          cinfo.output_height - cinfo.output_scanline);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(rgb.data());
  }
}

void JpegEncode(benchmark::State& state, const char* name) {
  const zorven::Picture& picture = BenchPicture(name);
  for (auto _ : state) {
    const std::vector<std::uint8_t> file = zorven::EncodeJpeg(picture);
    benchmark::DoNotOptimize(file.data());
  }
}

void LibjpegEncode(benchmark::State& state, const char* name) {
  const zorven::Picture& picture = BenchPicture(name);
  const std::vector<std::uint8_t> rgb = RgbSamples(picture);
  const std::size_t stride = static_cast<std::size_t>(picture.Width()) * 3;
  std::vector<JSAMPROW> rows(static_cast<std::size_t>(picture.Height()));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    rows[y] = const_cast<JSAMPLE*>(rgb.data() + y * stride);
  }
  // A reused output buffer large enough that libjpeg never grows it.
  unsigned long capacity = static_cast<unsigned long>(rgb.size());
  auto* out = static_cast<unsigned char*>(std::malloc(capacity));
  for (auto _ : state) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = out;
    unsigned long size = capacity;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(picture.Width());
    cinfo.image_height = static_cast<JDIMENSION>(picture.Height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, zorven::kJpegSaveQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
      jpeg_write_scanlines(&cinfo, rows.data() + cinfo.next_scanline,
                           cinfo.image_height - cinfo.next_scanline);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    benchmark::DoNotOptimize(buffer);
  }
  std::free(out);
}

// The 24-bit bitmap written into memory that stays from one save to the next, as Memcpy's
// target does.
void BmpEncode(benchmark::State& state, const char* name) {
  const zorven::Picture& picture = BenchPicture(name);
  std::vector<std::uint8_t> file;
  zorven::EncodeBmp(picture, file);
  for (auto _ : state) {
    zorven::EncodeBmp(picture, file);
    benchmark::DoNotOptimize(file.data());
  }
}

// The picture after the benchmark extraction: the region the pick moves is white, the rest is
// the object of a cut-out. Made once per picture.
const zorven::Picture& ExtractedPicture(const std::string& name) {
  static std::map<std::string, zorven::Picture> pictures;
  auto found = pictures.find(name);
  if (found == pictures.end()) {
    zorven::Picture source = BenchPicture(name);
    zorven::Picture result(source.Width(), source.Height());
    const zorven::FillSetting setting = zorven::BenchFillSetting(name);
    zorven::SeedFill().RunSeedFill(source, result, setting.pick, setting.depth);
    found = pictures.emplace(name, std::move(source)).first;
  }
  return found->second;
}

// Encodes `picture` into memory with `encode` as a save does before it writes the file (as the
// bitmap above is). The counter is the file's size in bytes a pixel, what the speed of the
// compression costs.
template <class Encode>
void TimePngSave(benchmark::State& state, const zorven::Picture& picture, Encode&& encode) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::size_t size = encode(picture);
    benchmark::DoNotOptimize(size);
    bytes = size;
  }
  state.counters["B/px"] = static_cast<double>(bytes) / static_cast<double>(picture.PixelCount());
}

std::size_t OurPng(const zorven::Picture& picture, zorven::PngAlpha alpha) {
  return zorven::EncodePng(picture, alpha).size();
}

// The PNG cut-out of the extracted picture that the program's save dialogs and zorven-extract
// --transparent write.
void PngCutoutSave(benchmark::State& state, const char* name) {
  TimePngSave(state, ExtractedPicture(name), [](const zorven::Picture& picture) {
    return OurPng(picture, zorven::PngAlpha::WhiteTransparent);
  });
}

// The photo itself as zorven-extract writes a PNG output without --transparent.
void PngSave(benchmark::State& state, const char* name) {
  TimePngSave(state, BenchPicture(name), [](const zorven::Picture& picture) {
    return OurPng(picture, zorven::PngAlpha::Opaque);
  });
}

// Qt's PNG writer as the program used it before it had its own: a cut-out made from the picture
// as a copy with white turned transparent, an opaque picture read in place as RGBX; `quality` 80
// is zlib's fastest level, as the program asked for, and -1 Qt's own default. Its file sizes are
// the ones ours are held to (at most 10% larger).
std::size_t QtPng(const zorven::Picture& picture, zorven::PngAlpha alpha, int quality) {
  QImage image(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
               static_cast<qsizetype>(picture.Width()) * 4, QImage::Format_RGBX8888);
  if (alpha == zorven::PngAlpha::WhiteTransparent) {
    image = QImage(picture.Width(), picture.Height(), QImage::Format_RGBA8888);
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
      const std::uint32_t* in = picture.Row(y);
      auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
      for (std::int32_t x = 0; x < picture.Width(); ++x)
        out[x] = in[x] == zorven::Picture::kStoredEmpty ? std::uint32_t{zorven::EmptyColor} : in[x];
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setQuality(quality);
  if (!writer.write(image)) throw std::runtime_error(writer.errorString().toStdString());
  return static_cast<std::size_t>(bytes.size());
}

void QtPngCutout(benchmark::State& state, const char* name, int quality) {
  TimePngSave(state, ExtractedPicture(name), [quality](const zorven::Picture& picture) {
    return QtPng(picture, zorven::PngAlpha::WhiteTransparent, quality);
  });
}

void QtPngOpaque(benchmark::State& state, const char* name, int quality) {
  TimePngSave(state, BenchPicture(name), [quality](const zorven::Picture& picture) {
    return QtPng(picture, zorven::PngAlpha::Opaque, quality);
  });
}

constexpr int kFastestQuality = 80;
constexpr int kQtDefaultQuality = -1;

}  // namespace

BENCHMARK_CAPTURE(JpegDecode, photo24mp, "photo24mp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibjpegDecode, photo24mp, "photo24mp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(JpegEncode, photo24mp, "photo24mp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibjpegEncode, photo24mp, "photo24mp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BmpEncode, photo24mp, "photo24mp")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(PngCutoutSave, photo24mp, "photo24mp")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(PngSave, photo24mp, "photo24mp")->Unit(benchmark::kMillisecond)->UseRealTime();
// The earlier writer, for its file sizes: "QtPng" is no part of a name that the goals or a filter
// for our own PNG benchmarks match.
BENCHMARK_CAPTURE(QtPngCutout, photo24mp, "photo24mp", kFastestQuality)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(QtPngCutout, photo24mp_default_level, "photo24mp", kQtDefaultQuality)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(QtPngOpaque, photo24mp, "photo24mp", kFastestQuality)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
