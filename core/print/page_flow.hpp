// The running position of a layout: the page being filled and the `top`
// where the next block starts. A page break adds a page of the same size and
// starts again at the top margin.
#pragma once

#include "print/drawing.hpp"

namespace courtlark::print {

class PageFlow {
 public:
  PageFlow(Drawing& drawing, double width, double height, double margin)
      : drawing_(drawing), width_(width), height_(height), margin_(margin) {}

  void newPage() {
    drawing_.pages.push_back({width_, height_, {}});
    top = margin_;
  }
  DrawingPage& page() { return drawing_.pages.back(); }

  double bottom() const { return height_ - margin_; }
  double usableHeight() const { return height_ - 2 * margin_; }
  bool atPageTop() const { return top <= margin_; }

  // Starts a new page when a block of this height would pass the bottom.
  void breakUnlessFits(double blockHeight) {
    if (top + blockHeight > bottom()) newPage();
  }

  double top = 0;

 private:
  Drawing& drawing_;
  double width_, height_, margin_;
};

}  // namespace courtlark::print
