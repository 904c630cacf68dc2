#pragma once
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Answers every message box that opens while it lives and records its text, so that handlers
// that show one can be driven from a test.
class ModalWatcher {
public:
    ModalWatcher() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts_ << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        timer_.start();
    }
    const QStringList& Texts() const { return texts_; }
    void Clear() { texts_.clear(); }

private:
    QTimer timer_;
    QStringList texts_;
};
