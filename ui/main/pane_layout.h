#pragma once

#include <QRect>
#include <algorithm>
#include <QSize>

namespace rqm47::ui {

// Where the panes of the main container lie: the button strip, the vertical splitter bar,
// the grid pane, the horizontal splitter bar and the status pane. All in pixels.
struct PaneGeometry {
    QRect strip;
    QRect splitter0;
    QRect gridPane;
    QRect splitter1;
    QRect statusPane;
};

// The rules by which the panes follow resizing, splitter drags and the View switches.
class PaneLayout {
public:
    // `bar` is the splitter thickness; the strip starts `stripWidth` wide and the grid pane
    // `gridHeight` high.
    PaneLayout(int bar, int stripWidth, int gridHeight);

    // The status pane keeps its height and the grid pane takes what the container gains or
    // loses. On the first size the status pane gets `SetStartPanes`' height, or a quarter of the
    // container when the start-up grid height would leave it less than a fifth.
    void Resize(QSize container);
    // The strip width and status height the first Resize applies (a remembered layout).
    void SetStartPanes(int stripWidth, int statusHeight);
    // Drag targets, limited to the container.
    void DragSplitter0(int left);
    void DragSplitter1(int top);
    void SetButtonsVisible(bool visible);
    void SetStatusVisible(bool visible);

    bool ButtonsVisible() const { return buttonsVisible_; }
    bool StatusVisible() const { return statusVisible_; }
    int Splitter0Left() const { return splitter0Left_; }
    int Splitter1Top() const { return splitter1Top_; }
    int StatusHeight() const { return std::max(0, container_.height() - statusTop_); }
    QSize Container() const { return container_; }
    PaneGeometry Geometry() const;

private:
    int bar_;
    QSize container_;
    int splitter0Left_;
    int gridLeft_;
    int splitter1Top_;
    int gridHeight_;
    int statusTop_;
    bool buttonsVisible_ = true;
    bool statusVisible_ = true;
    int startStatusHeight_ = -1;
};

}  // namespace rqm47::ui
