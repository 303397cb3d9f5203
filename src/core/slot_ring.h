// A fixed array of table slots in which the run First..Last can turn: the
// slot numbers stay what they are, and dropping the oldest record of a full
// table moves no record at all.
#pragma once

#include <array>
#include <cstddef>

namespace tarvo {

template <class T, size_t N, size_t First, size_t Last>
class SlotRing {
  static_assert(First >= 1 && First <= Last && Last < N, "the turning run lies inside the array");

 public:
  using value_type = T;
  T& operator[](size_t slot) { return slots_[place(slot)]; }
  const T& operator[](size_t slot) const { return slots_[place(slot)]; }
  static constexpr size_t size() { return N; }
  void fill(const T& v) { slots_.fill(v); }
  // Slot First now holds what First + 1 held, and so on; Last holds what
  // First held.
  void turn() { base_ = base_ + 1 == Run ? 0 : base_ + 1; }

 private:
  static constexpr size_t Run = Last - First + 1;
  size_t place(size_t slot) const {
    if (slot < First || slot > Last) return slot;
    size_t p = slot + base_;
    return p > Last ? p - Run : p;
  }
  std::array<T, N> slots_{};
  size_t base_ = 0;
};

}  // namespace tarvo
