#pragma once
// libjpeg helpers shared by the code that drives the library directly.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

// The error manager of a fast decoding that gives way to the usual one: any error or warning
// jumps back to the setjmp on `jump`, whose caller then destroys the decoder. Nothing between
// the setjmp and the jump may have a destructor.
struct JpegAbandon {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};
// Makes err the error manager of cinfo; before jpeg_create_decompress.
void UseJpegAbandon(jpeg_decompress_struct& cinfo, JpegAbandon& err);

// The EXIF orientation (1 to 8) of the first EXIF block among the APP1 markers kept with
// jpeg_save_markers; 1 when there is none.
int SavedExifOrientation(const jpeg_decompress_struct& cinfo);
