#pragma once
#include "shared/Bitmap24.h"

#include <cstdint>

// Where a decoder that works row by row puts a picture's rows, from the top down, so that the
// picture need never be held whole (a scaler keeps only the rows it still reads).
class PictureRows {
public:
    virtual ~PictureRows() = default;
    // The picture's size, before any row. False stops the decoding: the decoder then returns
    // false without an error.
    virtual bool Begin(int width, int height) = 0;
    // Where row n is to be written: width * 3 bytes of blue, green, red, followed by at least
    // Bitmap24::kReadSlack bytes that may be read.
    virtual std::uint8_t* Buffer(int n) = 0;
    // Row n is written. False stops the decoding as Begin does.
    virtual bool Took(int n) = 0;
    // The picture the rows are written into, when they go straight into one: a decoder that
    // must hold the whole picture anyway (an interlaced one) then uses it rather than a copy.
    virtual Bitmap24* Whole() { return nullptr; }
};

// The rows written straight into a picture.
class PictureRowsInto final : public PictureRows {
public:
    explicit PictureRowsInto(Bitmap24& target) : target_(target) {}
    bool Begin(int width, int height) override { return target_.Allocate(width, height); }
    std::uint8_t* Buffer(int n) override { return target_.Row(n); }
    bool Took(int) override { return true; }
    Bitmap24* Whole() override { return &target_; }

private:
    Bitmap24& target_;
};
