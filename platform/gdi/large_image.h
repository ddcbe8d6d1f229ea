// Images of many megabytes (print previews, page pictures of large sheets). Their first
// touch dominates the cost of making them: a 5,600 x 7,900 preview is 178 MB, and filling
// fresh memory page by page can take a second where refilling it takes milliseconds. On
// Linux such an image is placed in memory that the kernel may back with huge pages.
#pragma once

#include <QImage>

namespace tarvok {

// An uninitialised RGB32 image of the size; null when there is no memory for it. Below a
// few megabytes, or where huge pages are not offered, an ordinary QImage.
QImage NewLargeImage(int width, int height);

} // namespace tarvok
