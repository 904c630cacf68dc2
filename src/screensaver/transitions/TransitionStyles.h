#pragma once
#include <QStringList>
#include <cstdint>
#include <span>

// The numbered transition styles of the slideshow. A style is one entry of a table: an effect
// and its parameters. Styles are numbered from 1; the settings store the number less one.
namespace transitions {

enum class Effect : std::uint8_t {
    // The pictures move or change size; every frame is drawn whole.
    Expand,          // new stretched into a band growing from the side; (0,0): from the centre line
    SlideIn,         // new moves in from the side over old
    Reveal,          // old moves away from the side, uncovering new
    Push,            // new moves in from the side and pushes old out
    Squeeze,         // new stretched in from the side while old is squeezed into the rest
    ZoomIn,          // new grows from the corner or centre to full size
    ZoomOut,         // old shrinks into the corner or centre
    SpinIn,          // new turns once while growing from the centre
    SpinOut,         // old turns once while shrinking into the centre
    Flip,            // old narrows to the centre line, then new widens from it
    CurtainOpen,     // the halves of old slide apart
    CurtainClose,    // the halves of new slide together
    DoorsOpen,       // the halves of old fold into the edges
    DoorsClose,      // the halves of new unfold from the edges
    StripsSlide,     // strips of new slide in from both sides in turn
    StaggeredStrips, // strips of new slide in from the side one after another
    Shutter,         // each strip of old closes onto its middle line
    WaveSlide,       // rows of new slide in from the side along a wave
    Fade,            // cross-fade
    FadeThrough,     // old fades to a colour, then new fades in from it (param 0 black, 1 white)
    Pixelate,        // old breaks into growing blocks, new forms from shrinking ones
    ZoomFade,        // new grows from half size in the centre while fading in
    // Each pixel turns from old to new at a time given by its position; the frame is updated
    // only where pixels turn.
    Wipe,           // a straight edge from the side or corner
    WavyWipe,       // a wavy edge from the side
    JaggedWipe,     // a ragged edge from the side
    Split,          // from the centre line outward; reverse: inward (param 0 vertical line)
    Box,            // a rectangle from the centre (or from the corner) outward; reverse: inward
    Cross,          // a plus sign from the centre lines outward; reverse: inward
    DiagonalCross,  // an X from the diagonals outward; reverse: inward
    Blinds,         // count slats, each opening from the side
    DiagonalBlinds, // count slats along a diagonal
    Comb,           // count bands opening from both sides in turn (horizontal when dx is set)
    Checkerboard,   // count cells across; half of them open, then the others
    RandomBlocks,   // count blocks across, opening in random order
    BlockSpiral,    // blocks along a spiral from the edge inward; reverse: outward
    BlockSnake,     // blocks row by row (dx) or column by column (dy), turning at each end
    BlockDiagonal,  // blocks diagonal by diagonal from the corner
    BlockRows,      // blocks row by row (dx) or column by column (dy), always from the start
    RandomLines,    // lines of param thousandths of the height (or width) in random order
    Dissolve,       // grains of param pixels per 1000 of the height in random order
    Circle,         // a circle from the point (side, corner or centre); reverse: inward
    Ellipse,        // an ellipse of the screen's shape from the centre; reverse: inward
    CircleGrid,     // count cells across, a circle growing in each
    Rings,          // count rings, each opening outward
    Diamond,        // a diamond from the centre; reverse: inward
    DiamondGrid,    // count cells across, a diamond growing in each
    Star,           // a five-pointed star from the centre; reverse: inward
    Triangle,       // a triangle from the centre, pointing up (dy -1) or down (dy 1)
    Hexagon,        // a hexagon from the centre; reverse: inward
    Clock,          // a hand sweeping from the side's hour; reverse: anticlockwise
    Fan,            // two hands sweeping apart from the side's hour
    Pinwheel,       // count blades sweeping at once
    CornerClock,    // a hand sweeping around the corner
    Spiral,         // a spiral arm of count turns from the centre
};

struct Style {
    const char* name;
    const char* family;
    Effect effect;
    std::int8_t dx = 0; // the side or corner it starts from: -1 left or top, 1 right or bottom
    std::int8_t dy = 0;
    std::int16_t count = 0; // strips, cells, blades, turns: see the effect
    std::uint8_t soft = 0;  // width of a soft edge, in per cent of the transition; 0 is hard
    bool reverse = false;
    std::int16_t param = 0; // see the effect
};

constexpr int kStyleCount = 171;

// All styles in number order: Styles()[n - 1] is style n.
std::span<const Style> Styles();
// Style n (1 ... kStyleCount); throws std::out_of_range for any other number.
const Style& StyleNumber(int number);
// The names in number order, as the settings list shows them.
QStringList StyleNames();
// Whether every frame of the style is drawn whole (else only the pixels that turn are).
bool DrawsWholeFrames(Effect effect);

} // namespace transitions
