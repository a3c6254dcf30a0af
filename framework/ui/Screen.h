#pragma once
// The desktop's screens. Screen 0 is the primary monitor; sizes in logical pixels.
#include <cstdint>
#include <memory>

namespace fw {

class Screen {
 public:
  Screen(int32_t left, int32_t top, int32_t width, int32_t height)
      : left_(left), top_(top), width_(width), height_(height) {}
  // Relative to the top-left corner of screen 0.
  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

 private:
  int32_t left_, top_, width_, height_;
};

// The screen of that index, or Nil.
std::shared_ptr<class Screen> Screen(int32_t index);

}  // namespace fw
