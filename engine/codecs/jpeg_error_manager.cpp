#include "jpeg_error_manager.h"

#include <cstring>

namespace zorven {
namespace {

JpegErrorManager& ManagerOf(j_common_ptr cinfo) {
  return *reinterpret_cast<JpegErrorManager*>(cinfo->err);
}

void ErrorExit(j_common_ptr cinfo) {
  JpegErrorManager& m = ManagerOf(cinfo);
  (*cinfo->err->format_message)(cinfo, m.message);
  std::longjmp(m.jump, 1);
}

// Level -1 is a warning: corrupt or missing data that libjpeg would paper over with grey. Higher
// levels are trace messages, which we neither show nor print.
void EmitMessage(j_common_ptr cinfo, int level) {
  if (level < 0) ErrorExit(cinfo);
}

void OutputMessage(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* InstallJpegErrorManager(JpegErrorManager& manager) {
  jpeg_error_mgr* pub = jpeg_std_error(&manager.pub);
  pub->error_exit = ErrorExit;
  pub->emit_message = EmitMessage;
  pub->output_message = OutputMessage;
  manager.message[0] = '\0';
  return pub;
}

void AbortJpeg(j_common_ptr cinfo, const char* text) {
  JpegErrorManager& m = ManagerOf(cinfo);
  std::strncpy(m.message, text, sizeof m.message - 1);
  m.message[sizeof m.message - 1] = '\0';
  std::longjmp(m.jump, 1);
}

std::string JpegFailure(const JpegErrorManager& manager) {
  return std::string("JPEG: ") + manager.message;
}

}  // namespace zorven
