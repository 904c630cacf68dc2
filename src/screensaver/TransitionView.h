#pragma once
#include "transitions/TransitionPlayer.h"

#include <QWidget>

// The transition player on screen: paints the player's frame, pointer hidden. Mouse events pass
// on to the window that holds it.
class TransitionView : public QWidget {
    Q_OBJECT
public:
    TransitionView(transitions::TransitionPlayer& player, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    transitions::TransitionPlayer& player_;
};
