#pragma once
// Drawing laid-out pages: on any painter (preview images, PDF, printer), at any scale, asking the
// document for one page at a time.
#include "layout.h"
#include <QImage>
#include <limits>

class QPainter;
class QPagedPaintDevice;

namespace kalvo::report {

// Draws one page with the painter's origin at the page's top-left corner, `pixelsPerMm` device
// pixels per millimetre. Fonts follow the scale whatever the device's resolution.
void paintPage(QPainter& painter, const Document& document, int pageIndex, double pixelsPerMm);

// One page as an image on white paper (`pixelsPerMm` 96 / 25.4 is 100 % on screen).
QImage renderPageImage(const Document& document, int pageIndex, double pixelsPerMm);

// Draws the pages `firstPage` to `lastPage` (from 0, clamped to the document; every page by default)
// one after the other on a paged device set up for the document's page (the caller's printer); the
// device's margins are ignored, positions are from the paper's corner.
void paintDocument(const Document& document, QPagedPaintDevice& device, int firstPage = 0,
                   int lastPage = std::numeric_limits<int>::max());

// Writes the document as a PDF file; throws kalvo::Error when the file cannot be written.
void writePdf(const Document& document, const QString& path);

} // namespace kalvo::report
