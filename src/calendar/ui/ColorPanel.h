#pragma once
#include <QColor>
#include <QLabel>

// A clickable colour swatch: shows its colour as its background, captioned "Change Color ...",
// with a hand cursor; a click emits clicked().
class ColorPanel : public QLabel {
    Q_OBJECT
public:
    explicit ColorPanel(QWidget* parent = nullptr);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor color_;
};
