#pragma once

#include <stdio.h>  // jpeglib.h needs FILE and size_t declared first

#include <csetjmp>
#include <string>

#include <jpeglib.h>

namespace zorven {

// libjpeg's error handling made safe for us: the library never prints and never exits. An error,
// and also a warning (libjpeg's word for damaged data), formats the library's message and
// longjmps back to the setjmp in `jump`; the caller turns that into an exception once it has
// landed, outside every libjpeg frame.
struct JpegErrorManager {
  jpeg_error_mgr pub;  // first member: libjpeg sees a jpeg_error_mgr*
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Fills `manager` and returns the pointer to store in cinfo.err.
jpeg_error_mgr* InstallJpegErrorManager(JpegErrorManager& manager);

// Stops the running libjpeg call with `text` as the message, as an error would.
[[noreturn]] void AbortJpeg(j_common_ptr cinfo, const char* text);

// "JPEG: " followed by the message that stopped libjpeg.
std::string JpegFailure(const JpegErrorManager& manager);

}  // namespace zorven
