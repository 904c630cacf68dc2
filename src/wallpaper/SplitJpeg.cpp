#include "SplitJpeg.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <future>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace {

// Pictures smaller than this decode too quickly for a second thread to pay.
constexpr std::int64_t kMinSplitPixels = 2'000'000;
// The share of the rows the worker decodes: the other decoder still reads their data, at about
// a third of the cost of drawing them, so both finish together near this point.
constexpr double kUpperShare = 0.62;

// Any error or warning ends the attempt: the jump returns to the setjmp of DecodeRows. Nothing
// between the two may have a destructor.
struct Abandon {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void AbandonOnError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<Abandon*>(cinfo->err)->jump, 1);
}

void AbandonOnWarning(j_common_ptr cinfo, int level) {
    if (level < 0) AbandonOnError(cinfo);
}

struct Part {
    jpeg_decompress_struct cinfo;
    Abandon err;
};

// What a picture must be for the split: the shape DecodeJpeg gives the same rows for.
bool IsSplittable(const jpeg_decompress_struct& c, std::int64_t pixelLimit) {
    const std::int64_t w = c.image_width, h = c.image_height;
    return !c.progressive_mode && c.num_components == 3 &&
           (c.jpeg_color_space == JCS_YCbCr || c.jpeg_color_space == JCS_RGB) && w > 0 && h > 0 &&
           w * h <= pixelLimit && w * h >= kMinSplitPixels;
}

// The picture's size and where its rows are split.
struct Plan {
    int width = 0;
    int height = 0;
    int split = 0;
};

// With `plan`, reads the header and plans the split. Otherwise decodes rows from .. to - 1 into
// target (already the picture's size), passing over the rows above `from`.
bool DecodeRows(Part& p, const QByteArray& data, Plan* plan, Bitmap24* target, int from, int to) {
    if (setjmp(p.err.jump)) return false;
    jpeg_create_decompress(&p.cinfo);
    jpeg_mem_src(&p.cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&p.cinfo, TRUE);
    const std::int64_t limit = Bitmap24::PixelLimit();
    if (!IsSplittable(p.cinfo, limit)) return false;
    p.cinfo.out_color_space = JCS_EXT_BGR;
    p.cinfo.mem->max_memory_to_use = long(std::min<std::int64_t>(limit * 16, LONG_MAX / 2));
    jpeg_start_decompress(&p.cinfo);
    if (plan) {
        plan->width = int(p.cinfo.output_width);
        plan->height = int(p.cinfo.output_height);
        // The split falls on a boundary of the decoder's row groups.
        const int group = p.cinfo.max_v_samp_factor * DCTSIZE;
        plan->split = int(plan->height * kUpperShare) / group * group;
        return plan->split > 0;
    }
    if (int(p.cinfo.output_width) != target->Width() ||
        int(p.cinfo.output_height) != target->Height())
        return false;
    if (from > 0 && int(jpeg_skip_scanlines(&p.cinfo, JDIMENSION(from))) != from) return false;
    while (int(p.cinfo.output_scanline) < to) {
        JSAMPROW rows[1] = {target->Row(int(p.cinfo.output_scanline))};
        if (jpeg_read_scanlines(&p.cinfo, rows, 1) != 1) return false;
    }
    // The lower part reads on to the end, so that damage anywhere in the data is noticed.
    if (to == int(p.cinfo.output_height)) jpeg_finish_decompress(&p.cinfo);
    return true;
}

bool RunPart(const QByteArray& data, Plan* plan, Bitmap24* target, int from, int to) {
    Part p{};
    p.cinfo.err = jpeg_std_error(&p.err.pub);
    p.err.pub.error_exit = AbandonOnError;
    p.err.pub.emit_message = AbandonOnWarning;
    const bool ok = DecodeRows(p, data, plan, target, from, to);
    jpeg_destroy_decompress(&p.cinfo);
    return ok;
}

} // namespace

bool DecodeJpegInTwo(const QByteArray& data, Bitmap24& target) {
    target.Allocate(0, 0);
    Plan plan;
    if (data.isEmpty() || !RunPart(data, &plan, nullptr, 0, 0)) return false;
    if (!target.Allocate(plan.width, plan.height)) return false;
    std::future<bool> upper = std::async(std::launch::async, [&data, &target, &plan] {
        return RunPart(data, nullptr, &target, 0, plan.split);
    });
    const bool lower = RunPart(data, nullptr, &target, plan.split, plan.height);
    if (!upper.get() || !lower) {
        target.Allocate(0, 0);
        return false;
    }
    const std::size_t used = std::size_t(plan.width) * 3;
    for (int y = 0; y < plan.height; ++y)
        std::memset(target.Row(y) + used, 0, std::size_t(target.Stride()) - used);
    return true;
}
