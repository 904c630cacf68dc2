/*
 * Lets a widget accept files dropped onto it. DroppedLocalPaths takes the local paths out of a
 * drag's data. FileDropFilter, installed as an event filter on the target, uses it to accept only
 * drags carrying such a path and to pass a drop's paths to its callback, which runs later from the
 * event loop.
 */
#include "FileDropFilter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

QStringList DroppedLocalPaths(const QMimeData* data) {
    QStringList paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) paths << url.toLocalFile();
    return paths;
}

FileDropFilter::FileDropFilter(QWidget* target, std::function<void(const QStringList&)> dropped)
    : QObject(target), dropped_(std::move(dropped)) {
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        // Returning false leaves drags with no local path to the widget's own handling.
        if (DroppedLocalPaths(drag->mimeData()).isEmpty()) return false;
        // A copy action tells the source that its files are not moved.
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = DroppedLocalPaths(drop->mimeData());
        if (paths.isEmpty()) return false;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Taken after the drag has ended, so that the source is not held while pictures are
        // checked and messages shown.
        QTimer::singleShot(0, this, [this, paths] { dropped_(paths); });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
