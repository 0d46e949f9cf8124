// zorven-scan-pages FOLDER COUNT [WIDTH HEIGHT]: writes COUNT scanned pages, the benchmarks' scan
// picture at A4 and 300 dpi unless told otherwise, as FOLDER/page-001.jpg and on: the input of a
// timed zorven-extract batch.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/codecs/jpeg_codec.h"
#include "picture_generator.h"

int main(int argc, char* argv[]) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: zorven-scan-pages FOLDER COUNT [WIDTH HEIGHT]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const int count = std::atoi(argv[2]);
  const int width = argc == 5 ? std::atoi(argv[3]) : 2480;
  const int height = argc == 5 ? std::atoi(argv[4]) : 3508;
  // Every page alike: the generator gives the same pixels for the same size.
  const std::vector<std::uint8_t> jpeg = zorven::EncodeJpeg(zorven::MakeScan(width, height));
  std::filesystem::create_directories(folder);
  for (int i = 1; i <= count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "page-%03d.jpg", i);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(jpeg.data()),
              static_cast<std::streamsize>(jpeg.size()));
    if (!out) {
      std::fprintf(stderr, "zorven-scan-pages: cannot write %s\n", (folder / name).c_str());
      return 1;
    }
  }
  return 0;
}
