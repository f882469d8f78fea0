#include "login/ui/skin_decoding.h"

#include <cairo.h>

#include <cstring>
#include <optional>
#include <string>

namespace gamelogin {
namespace {

// The resource's bytes as cairo's PNG reader pulls them.
struct PngBytes {
  const std::string* bytes = nullptr;
  size_t offset = 0;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* source = static_cast<PngBytes*>(closure);
  // Tested as a subtraction because offset never passes the size, so it cannot wrap. With 10 bytes
  // and offset 8, a request for 4 finds 2 left and fails with nothing copied.
  if (source->bytes->size() - source->offset < length) {
    return CAIRO_STATUS_READ_ERROR;
  }
  std::memcpy(data, source->bytes->data() + source->offset, length);
  source->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

DecodedLayerImage DecodeLayerImage(const ResourceSource& resources, std::string_view name,
                                   int pixels_per_unit) {
  DecodedLayerImage decoded;
  PngBytes source;
  const LayerImageLoader loader{
      .OpenStream =
          [&](const std::string& bytes) {
            source = PngBytes{&bytes, 0};
            return true;
          },
      .Decode = [&]() -> std::optional<ImageSize> {
        cairo_surface_t* image = cairo_image_surface_create_from_png_stream(ReadPngBytes, &source);
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
          cairo_surface_destroy(image);
          return std::nullopt;
        }
        cairo_surface_set_device_scale(image, pixels_per_unit, pixels_per_unit);
        decoded.Image = Cairo::RefPtr<Cairo::ImageSurface>(new Cairo::ImageSurface(image, true));
        return ImageSize{decoded.Image->get_width() / pixels_per_unit,
                         decoded.Image->get_height() / pixels_per_unit};
      },
  };
  decoded.Load = LoadLayerImage(resources, name, loader);
  return decoded;
}

}  // namespace

std::future<DecodedLayerImage> StartDecodingLayerImage(const ResourceSource& resources,
                                                       std::string_view name, int scale) {
  return std::async(std::launch::async, [&resources, name, scale] {
    if (scale >= 2) {
      // The sharp picture is optional: without it (or when it does not decode) the normal
      // one is drawn at the screen's scale, as before.
      DecodedLayerImage sharp = DecodeLayerImage(resources, std::string(name) + "@2x", 2);
      if (!sharp.Load.Message) {
        return sharp;
      }
    }
    return DecodeLayerImage(resources, name, 1);
  });
}

}  // namespace gamelogin
