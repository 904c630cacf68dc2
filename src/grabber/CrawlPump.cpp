#include "grabber/CrawlPump.h"

#include <QEventLoop>
#include <QTimer>

namespace grabber {

void EventLoopPump::Pump(int ms) {
    QEventLoop loop;
    QTimer::singleShot(std::max(ms, 0), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace grabber
