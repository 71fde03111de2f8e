#pragma once

#include <QFrame>
#include <QWidget>

#include "ui/main/pane_layout.h"

namespace rqm47::ui {

// A splitter bar that reports how far the pointer moved while the left button is held.
class SplitterBar : public QFrame {
    Q_OBJECT

public:
    SplitterBar(Qt::Orientation orientation, QWidget* parent);

signals:
    void dragged(int offset);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Qt::Orientation orientation_;
    bool dragging_ = false;
    int pressed_ = 0;
};

// The main container below the toolbar: the button strip, the grid pane and the status pane,
// with a splitter bar between the strip and the grid and one between the grid and the status.
class MainContainer : public QWidget {
    Q_OBJECT

public:
    MainContainer(QWidget* strip, QWidget* grid, QWidget* status, QWidget* parent = nullptr);

    PaneLayout& Layout() { return layout_; }
    SplitterBar* Splitter(int i) const { return i == 0 ? splitter0_ : splitter1_; }
    void SetButtonsVisible(bool visible);
    void SetStatusVisible(bool visible);
    void DragSplitter0To(int left);
    void DragSplitter1To(int top);
    void ApplyGeometry();
    void SetStartPanes(int stripWidth, int statusHeight) { layout_.SetStartPanes(stripWidth, statusHeight); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PaneLayout layout_;
    QWidget* strip_;
    QWidget* grid_;
    QWidget* status_;
    SplitterBar* splitter0_;
    SplitterBar* splitter1_;
};

}  // namespace rqm47::ui
