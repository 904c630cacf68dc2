#pragma once
#include <QObject>
#include <QStringList>
#include <functional>

class QMimeData;

// The local files and folders a drag carries, in its order; empty when it carries none.
QStringList DroppedLocalPaths(const QMimeData* data);

// Lets a widget take files and folders dropped onto it: installed on the widget (for a list
// view, on its viewport), it accepts drags that carry local paths and hands a drop's paths to
// `dropped`.
class FileDropFilter : public QObject {
    Q_OBJECT
public:
    FileDropFilter(QWidget* target, std::function<void(const QStringList&)> dropped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QStringList&)> dropped_;
};
