#pragma once
#include "shared/Bitmap24.h"

#include <QImage>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

// Decodes the viewer's pictures on a worker thread, one at a time, so the picture the
// user will step to next can be decoded while the current one is looked at. Besides the picture
// being shown it holds at most one decoded picture: the one asked for last.
class ViewerPictures {
public:
    ViewerPictures();
    ~ViewerPictures(); // waits for a decoding in progress
    ViewerPictures(const ViewerPictures&) = delete;
    ViewerPictures& operator=(const ViewerPictures&) = delete;

    // The picture at path, ready to paint (RGB32): the one decoded ahead when it is that
    // picture, else decoded now. A picture of more than kWholePixels pixels is reduced to about
    // that many, proportions kept; pictureSize, when given, gets the picture's own size. Throws
    // PictureError when it cannot be read.
    QImage Load(const QString& path, QSize* pictureSize = nullptr);
    static constexpr std::int64_t kWholePixels = std::int64_t(24) << 20;
    // Starts decoding path ahead, in place of any picture decoded ahead before.
    void DecodeAhead(const QString& path);

private:
    void Ask(const QString& path); // with mutex_ held
    void Work();

    std::mutex mutex_;
    std::condition_variable changed_;
    QString wanted_; // asked for and not yet started
    QString busy_;   // being decoded
    QString donePath_;
    QImage done_;
    QSize doneSize_;
    QString error_;
    bool hasDone_ = false;
    bool stop_ = false;
    Bitmap24 pixels_; // the worker's, reused
    std::thread worker_;
};
