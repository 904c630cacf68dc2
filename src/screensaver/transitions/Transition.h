#pragma once
#include "MaskEffects.h"
#include "TransitionStyles.h"

#include <QImage>
#include <cstdint>
#include <vector>

namespace transitions {

// A transition of a style from one frame to another of the same size. The frame starts as a
// copy of `from`; each step draws the frame at a later progress, and progress 1 gives exactly
// `to`. What depends only on the style and the size (the masks) is prepared once, by Begin, so
// a step costs only the pixels it changes or one pass over the frame. One object serves one
// transition after another and keeps its memory between them.
class Transition {
public:
    Transition() = default;
    // Begin(styleNumber, from, to, seed).
    Transition(int styleNumber, const QImage& from, const QImage& to, std::uint64_t seed = 1);

    // Starts a transition. Throws std::out_of_range for a style number outside
    // 1 ... kStyleCount and std::invalid_argument when the frames are empty or differ in size.
    // Frames of another format than RGB32 are converted. The seed picks the order of the
    // random styles.
    void Begin(int styleNumber, const QImage& from, const QImage& to, std::uint64_t seed = 1);
    // Draws the frame at progress p (clamped to 0 ... 1). A progress lower than the last one
    // is taken as the last one.
    void Step(double p);

    const QImage& Frame() const { return frame_; }
    double Progress() const { return progress_; }
    bool Done() const { return progress_ >= 1; }
    int StyleNumberInUse() const { return number_; }

private:
    void StepHard(int level);
    void StepSoft(int level);
    // Copies src into frame_, reusing frame_'s memory when it has the size.
    void CopyIntoFrame(const QImage& src);

    const Style* style_ = nullptr;
    int number_ = 0;
    // from_ and to_ share the caller's pixels and are only read, never detached.
    QImage from_, to_, frame_;
    MaskOrder mask_;
    std::vector<std::uint16_t> alphaOfLevel_;
    double progress_ = 0;
    int level_ = 0; // mask level reached
};

} // namespace transitions
