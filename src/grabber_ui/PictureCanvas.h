#pragma once
#include <QImage>
#include <QWidget>
#include <functional>

// The viewer's picture: paints the picture stretched over its own size, only the part exposed.
class PictureCanvas : public QWidget {
public:
    using QWidget::QWidget;
    void setPicture(QImage picture);
    const QImage& picture() const { return picture_; }
    std::function<void()> DoubleClicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QImage shrunk_; // the picture at the widget's size, when that is smaller
};
