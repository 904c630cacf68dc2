/*
 * Draws a label as a colour swatch whose background is the stored colour and whose caption turns
 * white or black by that colour's grey level. A left click released inside it, or Space, Return or
 * Enter while it has focus, emits clicked().
 */
#include "ColorPanel.h"

#include <QKeyEvent>
#include <QMouseEvent>

ColorPanel::ColorPanel(QWidget* parent) : QLabel(tr("Change Color ..."), parent) {
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setMinimumSize(110, 22);
    setAutoFillBackground(true);
    setColor(palette().color(QPalette::Button));
}

void ColorPanel::setColor(const QColor& color) {
    color_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    // The caption stays readable on any colour.
    p.setColor(QPalette::WindowText, qGray(color.rgb()) < 128 ? Qt::white : Qt::black);
    setPalette(p);
}

void ColorPanel::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the swatch before release does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ColorPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}
