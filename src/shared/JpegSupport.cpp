/*
 * Installs an error manager under which any libjpeg error or warning abandons the decoding by
 * jumping to the caller's setjmp, and finds the EXIF orientation among the saved APP1 markers.
 */
#include "shared/JpegSupport.h"

#include "shared/Orientation.h"

#include <cstring>

namespace {

[[noreturn]] void AbandonOnError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegAbandon*>(cinfo->err)->jump, 1);
}

// A negative level is a warning about the data, so it abandons too; trace messages at level 0 and
// above are let pass.
void AbandonOnWarning(j_common_ptr cinfo, int level) {
    if (level < 0) AbandonOnError(cinfo);
}

} // namespace

void UseJpegAbandon(jpeg_decompress_struct& cinfo, JpegAbandon& err) {
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = AbandonOnError;
    err.pub.emit_message = AbandonOnWarning;
}

int SavedExifOrientation(const jpeg_decompress_struct& cinfo) {
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 &&
            std::memcmp(m->data, "Exif\0\0", 6) == 0)
            return ExifOrientation(m->data, m->data_length);
    return 1;
}
