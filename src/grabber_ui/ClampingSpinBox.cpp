/*
 * Lets a spin box accept any typed integer during editing and pulls it into range afterwards:
 * validate turns out-of-range numbers into Intermediate rather than Invalid, fixup clamps them,
 * and commit runs both on demand.
 */
#include "grabber_ui/ClampingSpinBox.h"

#include <algorithm>

QValidator::State ClampingSpinBox::validate(QString& text, int& pos) const {
    const QString digits = text.trimmed();
    // Blank text stays Intermediate so the box can be emptied while typing.
    if (digits.isEmpty()) return QValidator::Intermediate;
    bool ok = false;
    digits.toLongLong(&ok);
    if (!ok) return QValidator::Invalid;
    return QSpinBox::validate(text, pos) == QValidator::Acceptable ? QValidator::Acceptable
                                                                   : QValidator::Intermediate;
}

void ClampingSpinBox::fixup(QString& text) const {
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    // Text that does not parse as a 64-bit integer reverts to the current value.
    const qlonglong clamped = ok ? std::clamp<qlonglong>(n, minimum(), maximum()) : value();
    text = QString::number(clamped);
}

void ClampingSpinBox::commit() {
    QString text = cleanText();
    int pos = 0;
    if (validate(text, pos) != QValidator::Acceptable) fixup(text);
    setValue(text.toInt());
}
