#pragma once
#include <QFrame>
#include <functional>

// A clickable picture in a small borderless panel of its own: a release of the left button
// inside it calls onClick.
class ImageButton : public QFrame {
public:
    ImageButton(QWidget* parent, const QPixmap& pixmap, const QRect& geometry,
                std::function<void()> onClick);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> onClick_;
};
