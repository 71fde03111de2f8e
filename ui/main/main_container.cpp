/*
 * Lays out the main window's client area: the channel strip, a vertical splitter bar, the grid
 * pane, a horizontal splitter bar and the status pane. A layout object does the arithmetic. Each
 * resize, drag or visibility change updates that object first, then places all five widgets from
 * its geometry.
 */
#include "ui/main/main_container.h"

#include <QMouseEvent>
#include <QResizeEvent>

#include "ui/main/twips.h"

namespace rqm47::ui {
namespace {

// Sizes in twips (1/1440 inch), turned into pixels in the constructor. The splitter and strip
// values are converted horizontally, the grid pane's vertically.
constexpr int kSplitterTwips = 60;
constexpr int kStripTwips = 2000;
constexpr int kGridPaneTwips = 6000;

// An empty rectangle hides the widget, so it takes no clicks; any other rectangle shows it.
void Place(QWidget* widget, const QRect& rect) {
    widget->setGeometry(rect);
    widget->setVisible(!rect.isEmpty());
}

}  // namespace

SplitterBar::SplitterBar(Qt::Orientation orientation, QWidget* parent)
    : QFrame(parent), orientation_(orientation) {
    setFrameShape(QFrame::NoFrame);
    setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        pressed_ = orientation_ == Qt::Vertical ? event->position().toPoint().x()
                                                : event->position().toPoint().y();
    }
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        const int now = orientation_ == Qt::Vertical ? event->position().toPoint().x()
                                                     : event->position().toPoint().y();
        // The offset is measured from the grab point, in the bar's own coordinates. For example,
        // grabbed at x=2 and moved to x=7, the bar emits 5, and a splitter at 300 is dragged to
        // 305. Once moved, the bar again has its grab point under the pointer.
        emit dragged(now - pressed_);
    }
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
    }
}

MainContainer::MainContainer(QWidget* strip, QWidget* grid, QWidget* status, QWidget* parent)
    : QWidget(parent),
      layout_(TwipsX(this, kSplitterTwips), TwipsX(this, kStripTwips), TwipsY(this, kGridPaneTwips)),
      strip_(strip),
      grid_(grid),
      status_(status),
      splitter0_(new SplitterBar(Qt::Vertical, this)),
      splitter1_(new SplitterBar(Qt::Horizontal, this)) {
    setObjectName(QStringLiteral("Picture1"));
    splitter0_->setObjectName(QStringLiteral("ImgSplit0"));
    splitter1_->setObjectName(QStringLiteral("ImgSplit1"));
    for (QWidget* w : {strip_, grid_, status_}) {
        w->setParent(this);
    }
    connect(splitter0_, &SplitterBar::dragged, this,
            [this](int offset) { DragSplitter0To(layout_.Splitter0Left() + offset); });
    connect(splitter1_, &SplitterBar::dragged, this,
            [this](int offset) { DragSplitter1To(layout_.Splitter1Top() + offset); });
}

void MainContainer::SetButtonsVisible(bool visible) {
    layout_.SetButtonsVisible(visible);
    ApplyGeometry();
}

void MainContainer::SetStatusVisible(bool visible) {
    layout_.SetStatusVisible(visible);
    ApplyGeometry();
}

void MainContainer::DragSplitter0To(int left) {
    layout_.DragSplitter0(left);
    ApplyGeometry();
}

void MainContainer::DragSplitter1To(int top) {
    layout_.DragSplitter1(top);
    ApplyGeometry();
}

void MainContainer::ApplyGeometry() {
    const PaneGeometry g = layout_.Geometry();
    Place(strip_, g.strip);
    Place(splitter0_, g.splitter0);
    Place(grid_, g.gridPane);
    Place(splitter1_, g.splitter1);
    Place(status_, g.statusPane);
}

// The layout takes the new size before the panes are placed, so every position comes from current
// dimensions.
void MainContainer::resizeEvent(QResizeEvent* event) {
    layout_.Resize(event->size());
    ApplyGeometry();
}

}  // namespace rqm47::ui
