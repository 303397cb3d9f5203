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
// key) through a hash index of those columns kept beside the slots. Every
// record tells its ring when it changes, and a search first indexes the
// changed records again, so the index is never behind the records.
template <class T, size_t N, size_t First, size_t Last>
class KeyedSlotRing : public SlotRing<T, N, First, Last> {
  static_assert(T::width >= 9, "the key is columns 1-9");
  static_assert(N < 32768, "places fit the index's links");

 public:
  KeyedSlotRing() {
    for (size_t k = 0; k < N; ++k) this->slots_[k].tellChangesTo(&changed_[k], &anyChanged_);
    changed_.fill(1);
    anyChanged_ = 1;
    bucket_.fill(-1);
    next_.fill(-1);
    bucketOf_.fill(-1);
  }
  KeyedSlotRing(const KeyedSlotRing&) = delete;  // the records point at this ring
  KeyedSlotRing& operator=(const KeyedSlotRing&) = delete;

  // The first slot first..last whose columns 1-9 are key, or -1 (also for a
  // key that is not 9 characters).
  int firstWithKey(std::string_view key, size_t first, size_t last) const {
    if (key.size() != 9) return -1;
    refresh();
    const Key want = keyOf(key.data());
    int best = -1;
    for (int k = bucket_[bucketFor(want)]; k >= 0; k = next_[size_t(k)]) {
      if (!(keys_[size_t(k)] == want)) continue;
      const size_t slot = slotAt(size_t(k));
      if (slot >= first && slot <= last && (best < 0 || slot < size_t(best))) best = int(slot);
    }
    return best;
  }

 private:
  struct Key {
    uint64_t head = 0;  // columns 1-8
    char ninth = 0;
    bool operator==(const Key& o) const { return head == o.head && ninth == o.ninth; }
  };
  static constexpr size_t Buckets = 1024;
  static Key keyOf(const char* s) {
    Key k;
    std::memcpy(&k.head, s, sizeof k.head);
    k.ninth = s[8];
    return k;
  }
  static size_t bucketFor(const Key& k) {
    uint64_t h = (k.head ^ (uint64_t(uint8_t(k.ninth)) << 56)) * 0x9E3779B97F4A7C15ull;
    return size_t(h >> 54);  // the top 10 bits
  }
  // The slot whose record is at place k.
  size_t slotAt(size_t k) const {
    if (k < First || k > Last) return k;
    return k >= First + this->base_ ? k - this->base_ : k + this->Run - this->base_;
  }
  void refresh() const {
    if (!anyChanged_) return;
    anyChanged_ = 0;
    const uint8_t* from = changed_.data();
    const uint8_t* end = from + N;
    while (const void* hit = std::memchr(from, 1, size_t(end - from))) {
      const size_t k = size_t(static_cast<const uint8_t*>(hit) - changed_.data());
      changed_[k] = 0;
      from = changed_.data() + k + 1;
      // Most changes leave the key (the call) as it was: the record stays
      // where it is filed.
      const Key key = keyOf(this->slots_[k].str().data());
      if (bucketOf_[k] >= 0 && keys_[k] == key) continue;
      unlink(k);
      keys_[k] = key;
      const size_t b = bucketFor(keys_[k]);
      next_[k] = bucket_[b];
      bucket_[b] = int16_t(k);
      bucketOf_[k] = int16_t(b);
    }
  }
  void unlink(size_t k) const {
    if (bucketOf_[k] < 0) return;
    int16_t* link = &bucket_[size_t(bucketOf_[k])];
    while (*link >= 0 && size_t(*link) != k) link = &next_[size_t(*link)];
    if (*link >= 0) *link = next_[k];
    bucketOf_[k] = -1;
  }
  mutable std::array<uint8_t, N> changed_{};
  mutable uint8_t anyChanged_ = 0;  // some record changed since the last refresh
  mutable std::array<Key, N> keys_{};
  mutable std::array<int16_t, Buckets> bucket_{};
  mutable std::array<int16_t, N> next_{};
  mutable std::array<int16_t, N> bucketOf_{};
};

}  // namespace tarvo
