// Opening and saving a 24-megapixel JPEG: our codec against libjpeg-turbo called directly into and
// out of a reused buffer, at the quality our saves use; the bitmap writer and the PNG cut-out.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <stdio.h>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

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

// The PNG cut-out of the extracted picture that the program's save dialogs and zorven-extract
// --transparent write, encoded into memory as the save does before it writes the file (as the
// bitmap above is). The counter is the file's size in bytes a pixel, what the speed of the
// compression costs.
void PngCutoutSave(benchmark::State& state, const char* name) {
  const zorven::Picture& picture = ExtractedPicture(name);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> png =
        zorven::EncodePng(picture, zorven::PngAlpha::WhiteTransparent);
    benchmark::DoNotOptimize(png.data());
    bytes = png.size();
  }
  state.counters["B/px"] = static_cast<double>(bytes) / static_cast<double>(picture.Width()) /
                           static_cast<double>(picture.Height());
}

}  // namespace

BENCHMARK_CAPTURE(JpegDecode, photo24mp, "photo24mp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibjpegDecode, photo24mp, "photo24mp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(JpegEncode, photo24mp, "photo24mp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibjpegEncode, photo24mp, "photo24mp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BmpEncode, photo24mp, "photo24mp")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(PngCutoutSave, photo24mp, "photo24mp")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
