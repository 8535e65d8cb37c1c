#include "platform/jpeg_writer.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/cp1252.h"
#include "platform/text_file.h"

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace netprot {

namespace {

// Where the encoded bytes go. It lives outside the setjmp scope; the callbacks grow it and
// turn allocation failures into libjpeg errors, so no exception crosses libjpeg's C frames.
struct MemorySink {
  std::vector<unsigned char> bytes;
};

constexpr std::size_t kInitialSinkSize = 1 << 16;

MemorySink& SinkOf(j_compress_ptr cinfo) { return *static_cast<MemorySink*>(cinfo->client_data); }

bool Grow(MemorySink& sink, std::size_t size) {
  try {
    sink.bytes.resize(size);
    return true;
  } catch (...) {
    return false;
  }
}

void InitDestination(j_compress_ptr cinfo) {
  MemorySink& sink = SinkOf(cinfo);
  if (!Grow(sink, kInitialSinkSize)) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 1);
  cinfo->dest->next_output_byte = sink.bytes.data();
  cinfo->dest->free_in_buffer = sink.bytes.size();
}

// Called when the buffer is full: libjpeg has used all of it.
boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  MemorySink& sink = SinkOf(cinfo);
  const std::size_t used = sink.bytes.size();
  if (!Grow(sink, used * 2)) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 2);
  cinfo->dest->next_output_byte = sink.bytes.data() + used;
  cinfo->dest->free_in_buffer = sink.bytes.size() - used;
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  MemorySink& sink = SinkOf(cinfo);
  sink.bytes.resize(sink.bytes.size() - cinfo->dest->free_in_buffer);
}

// libjpeg's state, trivially destructible, owned by the caller of Encode.
struct Compressor {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errorManager;
  jpeg_destination_mgr destination;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// In place of the default handler, which prints and exits the process.
void OnError(j_common_ptr cinfo) {
  Compressor* compressor = static_cast<Compressor*>(static_cast<void*>(cinfo));
  (*cinfo->err->format_message)(cinfo, compressor->message);
  std::longjmp(compressor->jump, 1);
}

// Warnings are not errors for us, and nothing goes to stderr.
void OnMessage(j_common_ptr) {}

// Nothing with a destructor may live in this function: a libjpeg error longjmps back to the
// setjmp below, past every frame in between.
bool Encode(Compressor& c, MemorySink& sink, unsigned char* rgb, int width, int height, int quality) {
  c.cinfo.err = jpeg_std_error(&c.errorManager);
  c.errorManager.error_exit = OnError;
  c.errorManager.output_message = OnMessage;
  c.message[0] = '\0';
  if (setjmp(c.jump) != 0) {
    jpeg_destroy_compress(&c.cinfo);
    return false;
  }
  jpeg_create_compress(&c.cinfo);
  c.cinfo.client_data = &sink;
  c.destination.init_destination = InitDestination;
  c.destination.empty_output_buffer = EmptyOutputBuffer;
  c.destination.term_destination = TermDestination;
  c.cinfo.dest = &c.destination;

  c.cinfo.image_width = static_cast<JDIMENSION>(width);
  c.cinfo.image_height = static_cast<JDIMENSION>(height);
  c.cinfo.input_components = 3;
  c.cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c.cinfo);
  jpeg_set_quality(&c.cinfo, quality, TRUE);
  jpeg_start_compress(&c.cinfo, TRUE);
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  while (c.cinfo.next_scanline < c.cinfo.image_height) {
    JSAMPROW row = rgb + static_cast<std::size_t>(c.cinfo.next_scanline) * stride;
    jpeg_write_scanlines(&c.cinfo, &row, 1);
  }
  jpeg_finish_compress(&c.cinfo);
  jpeg_destroy_compress(&c.cinfo);
  return true;
}

unsigned char OnWhite(std::uint32_t channel, std::uint32_t alpha) {
  return static_cast<unsigned char>((channel * alpha + 255u * (255u - alpha) + 127u) / 255u);
}

}  // namespace

JpegResult WriteJpeg(const Raster& raster, const std::filesystem::path& path, int quality) {
  if (raster.IsEmpty())
    return JpegResult{false, "Cannot write \"" + Utf8ToCp1252(path.string()) + "\": the picture is empty"};

  std::vector<unsigned char> rgb;
  rgb.reserve(raster.Pixels().size() * 3);
  for (std::uint32_t p : raster.Pixels()) {
    const std::uint32_t alpha = p >> 24;
    rgb.push_back(OnWhite((p >> 16) & 0xFF, alpha));
    rgb.push_back(OnWhite((p >> 8) & 0xFF, alpha));
    rgb.push_back(OnWhite(p & 0xFF, alpha));
  }

  Compressor compressor{};
  MemorySink sink;
  if (!Encode(compressor, sink, rgb.data(), raster.Width(), raster.Height(), std::clamp(quality, 1, 100))) {
    return JpegResult{false, "Cannot write \"" + Utf8ToCp1252(path.string()) + "\": " + compressor.message};
  }

  const FileWriteResult written =
      WriteTextFileAtomic(path, std::string_view(reinterpret_cast<const char*>(sink.bytes.data()), sink.bytes.size()));
  return JpegResult{written.ok, written.error};
}

}  // namespace netprot
