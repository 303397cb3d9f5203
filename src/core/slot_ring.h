// A fixed array of table slots in which the run First..Last can turn: the
// slot numbers stay what they are, and dropping the oldest record of a full
// table moves no record at all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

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

 protected:
  static constexpr size_t Run = Last - First + 1;
  size_t place(size_t slot) const {
    if (slot < First || slot > Last) return slot;
    size_t p = slot + base_;
    return p > Last ? p - Run : p;
  }
  std::array<T, N> slots_{};
  size_t base_ = 0;
};

// A SlotRing of records found by their first nine columns (the call-sign
// key) through a copy of those columns kept in one block beside the slots.
// Every record tells its ring when it changes, and a search first copies the
// keys of the changed records again, so the copy is never behind the records.
template <class T, size_t N, size_t First, size_t Last>
class KeyedSlotRing : public SlotRing<T, N, First, Last> {
  static_assert(T::width >= 9, "the key is columns 1-9");

 public:
  KeyedSlotRing() {
    for (size_t k = 0; k < N; ++k) this->slots_[k].tellChangesTo(&changed_[k]);
    changed_.fill(1);
  }
  KeyedSlotRing(const KeyedSlotRing&) = delete;  // the records point at this ring
  KeyedSlotRing& operator=(const KeyedSlotRing&) = delete;

  // The first slot first..last whose columns 1-9 are key, or -1 (also for a
  // key that is not 9 characters).
  int firstWithKey(std::string_view key, size_t first, size_t last) const {
    if (key.size() != 9) return -1;
    refresh();
    uint64_t head;
    std::memcpy(&head, key.data(), sizeof head);
    const char ninth = key[8];
    if (last >= N) last = N - 1;
    for (size_t slot = first; slot <= last; ++slot) {
      const size_t k = this->place(slot);
      if (head_[k] == head && ninth_[k] == ninth) return int(slot);
    }
    return -1;
  }

 private:
  void refresh() const {
    for (size_t k = 0; k < N; ++k) {
      if (!changed_[k]) continue;
      const char* s = this->slots_[k].str().data();
      std::memcpy(&head_[k], s, sizeof head_[k]);
      ninth_[k] = s[8];
      changed_[k] = 0;
    }
  }
  mutable std::array<uint8_t, N> changed_{};
  mutable std::array<uint64_t, N> head_{};
  mutable std::array<char, N> ninth_{};
};

}  // namespace tarvo
