/*
 * Keeps the pane arithmetic of the main container. Each setter moves a splitter and updates the
 * grid and status edges derived from it, and Geometry turns those edges into rectangles for the
 * current container size. Drags and View switches take their limits from the last size given to
 * Resize, so they assume Resize has run.
 */
#include "ui/main/pane_layout.h"

#include <algorithm>

namespace rqm47::ui {

PaneLayout::PaneLayout(int bar, int stripWidth, int gridHeight)
    : bar_(bar),
      splitter0Left_(stripWidth),
      gridLeft_(stripWidth + bar),
      splitter1Top_(gridHeight),
      gridHeight_(gridHeight),
      statusTop_(gridHeight + bar) {}

void PaneLayout::Resize(QSize container) {
    const QSize next(std::max(0, container.width()), std::max(0, container.height()));
    // container_ starts as an invalid size, so the first Resize sees a height of zero or less.
    const bool first = container_.height() <= 0;
    if (!statusVisible_) {
        splitter1Top_ = next.height();
    } else {
        int top = splitter1Top_;
        if (!first) {
            // Later sizes keep the status height measured against the previous size: with bar 4
            // and status top 300, growing from 400 to 600 keeps a status height of 100 and puts
            // the splitter at 496.
            top = next.height() - bar_ - StatusHeight();
        } else if (startStatusHeight_ >= 0) {
            top = next.height() - bar_ - startStatusHeight_;
        } else if (next.height() - bar_ - top < next.height() / 5) {
            top = next.height() / 4 * 3;
        }
        splitter1Top_ = std::clamp(top, 0, std::max(0, next.height() - bar_));
    }
    statusTop_ = splitter1Top_ + bar_;
    container_ = next;
    gridHeight_ = std::min(splitter1Top_, container_.height());
}

void PaneLayout::SetStartPanes(int stripWidth, int statusHeight) {
    splitter0Left_ = std::max(0, stripWidth);
    gridLeft_ = splitter0Left_ + bar_;
    startStatusHeight_ = std::max(0, statusHeight);
}

void PaneLayout::DragSplitter0(int left) {
    splitter0Left_ = std::clamp(left, 0, std::max(0, container_.width() - bar_));
    gridLeft_ = splitter0Left_ + bar_;
}

void PaneLayout::DragSplitter1(int top) {
    splitter1Top_ = std::clamp(top, 0, std::max(0, container_.height() - bar_));
    gridHeight_ = splitter1Top_;
    statusTop_ = splitter1Top_ + bar_;
}

void PaneLayout::SetButtonsVisible(bool visible) {
    buttonsVisible_ = visible;
    if (visible) {
        // Showing the strip always resets it to a sixth of the width, e.g. 100 of 600; hiding
        // parks the splitter left of the edge so the grid starts at 0.
        splitter0Left_ = container_.width() / 6;
        gridLeft_ = splitter0Left_ + bar_;
    } else {
        splitter0Left_ = -bar_;
        gridLeft_ = 0;
    }
}

void PaneLayout::SetStatusVisible(bool visible) {
    statusVisible_ = visible;
    splitter1Top_ = visible ? container_.height() / 4 * 3 : container_.height();
    gridHeight_ = splitter1Top_;
    statusTop_ = splitter1Top_ + bar_;
}

PaneGeometry PaneLayout::Geometry() const {
    const int w = container_.width();
    const int h = container_.height();
    const int rightWidth = std::max(0, w - gridLeft_);
    PaneGeometry g;
    g.strip = buttonsVisible_ ? QRect(0, 0, std::max(0, splitter0Left_), h) : QRect();
    g.splitter0 = buttonsVisible_ ? QRect(splitter0Left_, 0, bar_, h) : QRect();
    g.gridPane = QRect(gridLeft_, 0, rightWidth, std::max(0, gridHeight_));
    g.splitter1 = statusVisible_ ? QRect(gridLeft_, splitter1Top_, rightWidth, bar_) : QRect();
    g.statusPane = statusVisible_ ? QRect(gridLeft_, statusTop_, rightWidth, std::max(0, h - statusTop_))
                                  : QRect();
    return g;
}

}  // namespace rqm47::ui
