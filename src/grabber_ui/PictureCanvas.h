#pragma once
#include <QImage>
#include <QWidget>
#include <functional>

// The viewer's picture: paints the picture stretched over its own size, only the part exposed.
class PictureCanvas : public QWidget {
public:
    using QWidget::QWidget;
    // The picture's pixels and its own size, which they may be a reduction of; its own size is
    // what the zoom and the size shown refer to.
    void setPicture(QImage picture, QSize pictureSize = QSize());
    const QImage& picture() const { return picture_; }
    QSize pictureSize() const { return pictureSize_; }
    std::function<void()> DoubleClicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QSize pictureSize_;
    QImage shrunk_; // the picture at the widget's size, when that is smaller
};
