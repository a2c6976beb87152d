#pragma once
// How a chart state looks: one routine builds the Qt Charts chart that a
// window shows and that the printed picture is rendered from, so both look
// alike, and the same state always gives the same picture.
//
// The look: the 16-colour palette with its pastel and grey sets; in black and
// white, the patterns: a grey fill and a hatching drawn as shapes (a picture
// reader that knows no SVG fill patterns still shows them); stacked bars,
// pies labelled with their percentage or their labels, curves; statistics
// overlays as dashed lines; the legend at the right; a 3-D type as its flat
// form with a depth cue (a side and a top on every bar, a rim under the pie).
// Every text is in the pinned face at a size in pixels.

#include "graphlib.h"

#include <QByteArray>
#include <QColor>
#include <QSize>

class QChart;

namespace GraphRender {

// Colour index 0 to 15 in a palette (Graph::PaletteKind).
QColor colour(int palette, int index);

// Fill of a pattern index in black-and-white charts.
enum class Hatch { None, Slash, Backslash, Horizontal, Vertical, Cross, DiagonalCross };
struct PatternLook {
    int grey = 255; // fill, 0 black to 255 white
    Hatch hatch = Hatch::None;
};
PatternLook pattern(int index);

// A new chart of the state, with everything drawn over it; the caller owns it.
QChart* buildChart(const GraphState& state);

// The state rendered to SVG at a size in pixels, without any window.
QByteArray svg(const GraphState& state, const QSize& size);

} // namespace GraphRender
