#include "SplitJpeg.h"

#include "Stretch.h"
#include "platform/TextFile.h"
#include "shared/JpegSupport.h"
#include "shared/Orientation.h"
#include "shared/Picture.h"

#include <QFile>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
// jerror.h after jpeglib.h.
#include <jerror.h>

namespace {

// Pictures smaller than this decode too quickly for a second thread to pay.
constexpr std::int64_t kMinSplitPixels = 2'000'000;
// The share of the rows the worker decodes: the other decoder still reads their data, at about
// a third of the cost of drawing them, so both finish together near this point.
constexpr double kUpperShare = 0.62;

// Compressed data read from a file a piece at a time.
struct FileSource {
    jpeg_source_mgr pub;
    QFile* file;
    qint64 budget; // bytes that may still be read
    JOCTET buffer[64 * 1024];
};

boolean FillFromFile(j_decompress_ptr cinfo) {
    auto* source = reinterpret_cast<FileSource*>(cinfo->src);
    const qint64 n =
        source->budget <= 0
            ? 0
            : source->file->read(reinterpret_cast<char*>(source->buffer),
                                 std::min<qint64>(sizeof source->buffer, source->budget));
    if (n <= 0) {
        // The data ends early: the warning abandons the attempt.
        static const JOCTET kEnd[2] = {0xFF, JPEG_EOI};
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->pub.next_input_byte = kEnd;
        source->pub.bytes_in_buffer = sizeof kEnd;
        return TRUE;
    }
    source->budget -= n;
    source->pub.next_input_byte = source->buffer;
    source->pub.bytes_in_buffer = std::size_t(n);
    return TRUE;
}

void SkipInFile(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr* source = cinfo->src;
    while (count > long(source->bytes_in_buffer)) {
        count -= long(source->bytes_in_buffer);
        source->fill_input_buffer(cinfo);
    }
    if (count > 0) {
        source->next_input_byte += count;
        source->bytes_in_buffer -= std::size_t(count);
    }
}

void NothingToDo(j_decompress_ptr) {}

struct Part {
    jpeg_decompress_struct cinfo;
    JpegAbandon err; // any error or warning ends the attempt at the setjmp of DecodeRows
    FileSource file;
};

// Points the decoder at the input: its bytes, or the open file.
void SetSource(Part& p, const JpegInput& input, QFile* file) {
    if (!file) {
        jpeg_mem_src(&p.cinfo, reinterpret_cast<const unsigned char*>(input.bytes.constData()),
                     static_cast<unsigned long>(input.bytes.size()));
        return;
    }
    p.file.pub.init_source = NothingToDo;
    p.file.pub.fill_input_buffer = FillFromFile;
    p.file.pub.skip_input_data = SkipInFile;
    p.file.pub.resync_to_restart = jpeg_resync_to_restart;
    p.file.pub.term_source = NothingToDo;
    p.file.file = file;
    p.file.budget = PictureFileByteLimit();
    p.cinfo.src = &p.file.pub;
}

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
    int group = 0; // rows the decoder draws at a time
    int orientation = 1;
};

// Where the rows of one part go: row n (from the top) is decoded into Buffer(n), then Took(n) is
// told. Both run between the decoder's setjmp and its longjmp, so neither may throw.
class RowSink {
public:
    virtual std::uint8_t* Buffer(int n) = 0;
    virtual bool Took(int n) = 0;

protected:
    ~RowSink() = default;
};

// Rows decoded into their place in the whole picture.
class PictureRows final : public RowSink {
public:
    explicit PictureRows(Bitmap24& target) : target_(target) {}
    std::uint8_t* Buffer(int n) override { return target_.Row(n); }
    bool Took(int) override { return true; }

private:
    Bitmap24& target_;
};

// Rows handed to scalers as they come: only the latest two are kept, since a destination row
// reads two neighbouring source rows.
class ScaledRows final : public RowSink {
public:
    ScaledRows(int width, int from, std::vector<StreamedStretch::Cursor>& cursors)
        : from_(from), cursors_(cursors) {
        for (auto& row : rows_)
            row.resize(std::size_t(width) * 3 + Bitmap24::kReadSlack);
    }
    std::uint8_t* Buffer(int n) override { return rows_[n & 1].data(); }
    bool Took(int n) override {
        const std::uint8_t* above = n > from_ ? rows_[(n - 1) & 1].data() : nullptr;
        for (auto& cursor : cursors_)
            if (!cursor.Take(n, rows_[n & 1].data(), above)) return false;
        return true;
    }

private:
    int from_;
    std::vector<StreamedStretch::Cursor>& cursors_;
    std::vector<std::uint8_t> rows_[2];
};

// With `plan`, reads the header and plans the split. Otherwise decodes rows from .. to - 1 of a
// picture of the planned size into `sink`, passing over the rows above `from`.
bool DecodeRows(Part& p, const JpegInput& input, QFile* file, Plan* plan, QSize size, RowSink* sink,
                int from, int to) {
    if (setjmp(p.err.jump)) return false;
    jpeg_create_decompress(&p.cinfo);
    SetSource(p, input, file);
    if (plan) jpeg_save_markers(&p.cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&p.cinfo, TRUE);
    const std::int64_t limit = Bitmap24::PixelLimit();
    if (!IsSplittable(p.cinfo, limit)) return false;
    p.cinfo.out_color_space = JCS_EXT_BGR;
    p.cinfo.mem->max_memory_to_use = long(std::min<std::int64_t>(limit * 16, LONG_MAX / 2));
    jpeg_start_decompress(&p.cinfo);
    if (plan) {
        plan->orientation = SavedExifOrientation(p.cinfo);
        plan->width = int(p.cinfo.output_width);
        plan->height = int(p.cinfo.output_height);
        // The split falls on a boundary of the decoder's row groups.
        plan->group = p.cinfo.max_v_samp_factor * DCTSIZE;
        plan->split = int(plan->height * kUpperShare) / plan->group * plan->group;
        return plan->split > 0;
    }
    if (int(p.cinfo.output_width) != size.width() || int(p.cinfo.output_height) != size.height())
        return false;
    if (from > 0 && int(jpeg_skip_scanlines(&p.cinfo, JDIMENSION(from))) != from) return false;
    while (int(p.cinfo.output_scanline) < to) {
        const int n = int(p.cinfo.output_scanline);
        JSAMPROW rows[1] = {sink->Buffer(n)};
        if (jpeg_read_scanlines(&p.cinfo, rows, 1) != 1 || !sink->Took(n)) return false;
    }
    // The lower part reads on to the end, so that damage anywhere in the data is noticed.
    if (to == int(p.cinfo.output_height)) jpeg_finish_decompress(&p.cinfo);
    return true;
}

bool RunPart(const JpegInput& input, Plan* plan, QSize size, RowSink* sink, int from, int to) {
    // Each part reads the file through a handle of its own.
    QFile file;
    if (input.bytes.isEmpty() && !platform::OpenRegularFile(input.path, file)) return false;
    Part p{};
    UseJpegAbandon(p.cinfo, p.err);
    const bool ok =
        DecodeRows(p, input, input.bytes.isEmpty() ? &file : nullptr, plan, size, sink, from, to);
    jpeg_destroy_decompress(&p.cinfo);
    return ok;
}

bool ReadPlan(const JpegInput& input, Plan& plan) {
    return (!input.bytes.isEmpty() || !input.path.isEmpty()) &&
           RunPart(input, &plan, QSize(), nullptr, 0, 0);
}

// The upper rows into `upper` on a worker thread, the rest from lowerFrom on into `lower`.
bool RunBothParts(const JpegInput& input, const Plan& plan, RowSink& upper, RowSink& lower,
                  int lowerFrom) {
    const QSize size(plan.width, plan.height);
    std::future<bool> upperDone = std::async(
        std::launch::async, [&] { return RunPart(input, nullptr, size, &upper, 0, plan.split); });
    const bool lowerDone = RunPart(input, nullptr, size, &lower, lowerFrom, plan.height);
    return upperDone.get() && lowerDone;
}

} // namespace

bool DecodeJpegInTwo(const JpegInput& input, Bitmap24& target) {
    target.Allocate(0, 0);
    Plan plan;
    if (!ReadPlan(input, plan) || !target.Allocate(plan.width, plan.height)) return false;
    PictureRows upper(target), lower(target);
    if (!RunBothParts(input, plan, upper, lower, plan.split)) {
        target.Allocate(0, 0);
        return false;
    }
    target.ClearPadding();
    try {
        OrientPicture(target, plan.orientation);
    } catch (const std::exception&) {
        target.Allocate(0, 0);
        return false;
    }
    return true;
}

bool DecodeJpegInTwoScaled(const JpegInput& input, const ScaledSizes& sizes, QSize& picture,
                           std::vector<Bitmap24>& copies) {
    picture = QSize();
    copies.clear();
    Plan plan;
    // A picture to be turned upright is decoded whole and turned before it is scaled.
    if (!sizes || !ReadPlan(input, plan) || plan.orientation != 1) return false;
    const std::vector<QSize> wanted = sizes(QSize(plan.width, plan.height));
    if (wanted.empty()) return false;
    for (const QSize& size : wanted)
        if (!SmoothStretchResamples(size.width(), size.height(), plan.width, plan.height))
            return false;

    // Destination rows reading only rows above the split are the upper part's; the lower part
    // starts a row group early, so that it has the row above its first destination row's.
    copies.resize(wanted.size());
    std::vector<std::unique_ptr<StreamedStretch>> scalers;
    std::vector<StreamedStretch::Cursor> upperCursors, lowerCursors;
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        if (!copies[k].Allocate(wanted[k].width(), wanted[k].height())) {
            copies.clear();
            return false;
        }
        scalers.push_back(std::make_unique<StreamedStretch>(copies[k], plan.width, plan.height));
        const StreamedStretch& scaler = *scalers.back();
        const int boundary = scaler.FirstRowReading(plan.split);
        upperCursors.emplace_back(scaler, 0, boundary);
        lowerCursors.emplace_back(scaler, boundary, scaler.Rows());
    }
    const int lowerFrom = plan.split - plan.group;
    ScaledRows upper(plan.width, 0, upperCursors), lower(plan.width, lowerFrom, lowerCursors);
    bool ok = RunBothParts(input, plan, upper, lower, lowerFrom);
    for (const auto* cursors : {&upperCursors, &lowerCursors})
        for (const auto& cursor : *cursors)
            ok = ok && cursor.Done();
    if (!ok) {
        copies.clear();
        return false;
    }
    picture = QSize(plan.width, plan.height);
    return true;
}
