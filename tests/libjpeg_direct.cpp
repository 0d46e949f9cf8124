/*
 * Runs libjpeg's own compress and decompress sequences on whole pictures held in memory. The
 * library dictates the order: error handler, create, source or destination, parameters, start,
 * rows, finish, destroy. Encoding turns the options into library settings, and decoding asks for
 * RGB whatever the file holds.
 */
#include "libjpeg_direct.h"

#include <cstdlib>

namespace zorven::test_support {

std::vector<std::uint8_t> EncodeWithLibjpeg(const RawImage& image,
                                            const JpegWriteOptions& options) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer the library allocates one itself and may replace it as it grows, so it is
  // released with free below.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = image.components;
  cinfo.in_color_space = options.input_space;
  // Reads the input colour space set above and overwrites the other parameters, so the option
  // settings must follow it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_colorspace(&cinfo, options.file_space);
  // Choosing the colour space also sets the marker flag, so the override has to come after it.
  if (options.file_space == JCS_CMYK || options.file_space == JCS_YCCK) {
    cinfo.write_Adobe_marker = options.adobe_marker;
  }
  jpeg_set_quality(&cinfo, options.quality, TRUE);
  cinfo.arith_code = options.arithmetic;
  if (options.progressive) jpeg_simple_progression(&cinfo);
  // Declared outside the branch because cinfo keeps a pointer into it until compression ends.
  std::vector<jpeg_scan_info> script;
  if (options.one_scan_per_coefficient) {
    // The first scan holds coefficient 0 of all components together; Ss and Se stay zero.
    jpeg_scan_info dc{};
    dc.comps_in_scan = cinfo.num_components;
    for (int c = 0; c < cinfo.num_components; ++c)
      dc.component_index[c] = c;
    script.push_back(dc);
    for (int c = 0; c < cinfo.num_components; ++c) {
      // These scans may hold only one component each. Three components give 1 + 3 x 63 = 190
      // scans.
      for (int k = 1; k < 64; ++k) {
        jpeg_scan_info ac{};
        ac.comps_in_scan = 1;
        ac.component_index[0] = c;
        ac.Ss = k;
        ac.Se = k;
        script.push_back(ac);
      }
    }
    // Taken once the script is complete, since adding entries could move its storage.
    cinfo.scan_info = script.data();
    cinfo.num_scans = static_cast<int>(script.size());
  }
  jpeg_start_compress(&cinfo, TRUE);
  const std::size_t stride = static_cast<std::size_t>(image.width) * image.components;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPLE*>(image.samples.data() + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // buffer and size are final only after jpeg_finish_compress.
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

RawImage DecodeWithLibjpeg(const std::vector<std::uint8_t>& bytes) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), bytes.size());
  jpeg_read_header(&cinfo, TRUE);
  // Reading the header picks a default output space, so this must come after it and before the
  // start.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  // The output size is set by jpeg_start_decompress.
  RawImage image{
      static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), 3, {}};
  const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
  image.samples.resize(stride * image.height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = image.samples.data() + cinfo.output_scanline * stride;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return image;
}

}  // namespace zorven::test_support
