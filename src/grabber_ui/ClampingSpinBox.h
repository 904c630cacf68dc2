#pragma once
#include <QSpinBox>

// A spin box that lets any number be typed and clamps it to its range when editing ends, rather
// than refusing the keys that leave the range.
class ClampingSpinBox : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
    // Takes the typed text as it stands (clamped), as when the box loses focus.
    void commit();
};
