#pragma once
// A stored picture as the lesson state holds it: a shared reference, so that two stores can
// hold the very same picture. What a picture is (its file, its description, its pixmap) is in
// picture.h, which needs the GUI; the state itself does not.

#include <memory>

namespace zorvik::content {

class PictureData;

// A picture of the store; null is the empty picture. Two references show "the very same
// picture" when they point at the same object (two empty pictures are the same).
using Picture = std::shared_ptr<const PictureData>;

inline bool samePicture(const Picture &a, const Picture &b)
{
    return a.get() == b.get();
}

} // namespace zorvik::content
