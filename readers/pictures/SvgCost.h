// SvgCost.h: what drawing an SVG document would cost, measured before any renderer sees it.
#pragma once

#include <QByteArrayView>
#include <cstdint>

namespace mastline {

// The work of drawing the document, counted as its elements plus the numbers of its shapes' geometry,
// with every <use> counting what it refers to (so nested uses multiply, as they do when drawn). Counting
// stops once it passes `limit`: the result is then limit + 1. A reference cycle, nesting deeper than 256
// elements, more than 4096 uses, or a document that is not well-formed XML also give limit + 1: no
// renderer should be asked to draw them.
std::int64_t SvgDrawingCost(QByteArrayView svg, std::int64_t limit);

} // namespace mastline
