// A fixed array of table slots in which the run First..Last can turn: the
// slot numbers stay what they are, and dropping the oldest record of a full
// table moves no record at all.
#pragma once

#include <array>
#include <bit>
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
    for (size_t k = 0; k < N; ++k) {
      this->slots_[k].tellChangesTo(&changed_[k], &groupChanged_[k / 8]);
      changed_[k] = 1;
      groupChanged_[k / 8] = 1;
    }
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

  // Files the record in slot at once, after a write: the next search need
  // not look at it again. Cheap when its call (the key) is as it was.
  void fileNow(size_t slot) const {
    const size_t k = this->place(slot);
    refile(k);
    changed_[k] = 0;
    if (wordAt(changed_.data(), k / 8) == 0) groupChanged_[k / 8] = 0;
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
  // Files again every record changed since the last refresh. Each record
  // has a change byte and shares a group byte with the seven beside it, so
  // a refresh reads the group bytes a word at a time and only the changed
  // groups' bytes after that.
  void refresh() const {
    uint64_t any = 0;
    for (size_t w = 0; w < GroupWords; ++w) any |= wordAt(groupChanged_.data(), w);
    if (any != 0) refileChanged();
  }
  // Kept out of the lookup, which then needs few registers when nothing
  // changed.
  [[gnu::noinline]] void refileChanged() const {
    for (size_t w = 0; w < GroupWords; ++w) {
      uint64_t groups = wordAt(groupChanged_.data(), w);
      if (groups == 0) continue;
      std::memset(groupChanged_.data() + 8 * w, 0, 8);
      for (; groups != 0; groups = withoutFirst(groups)) {
        const size_t g = 8 * w + lowestByte(groups);
        uint64_t flags = wordAt(changed_.data(), g);
        std::memset(changed_.data() + 8 * g, 0, 8);
        for (; flags != 0; flags = withoutFirst(flags)) refile(8 * g + lowestByte(flags));
      }
    }
  }
  // Most changes leave the key (the call) as it was: the record stays
  // where it is filed.
  void refile(size_t k) const {
    const Key key = keyOf(this->slots_[k].str().data());
    if (bucketOf_[k] >= 0 && keys_[k] == key) return;
    unlink(k);
    keys_[k] = key;
    const size_t b = bucketFor(keys_[k]);
    next_[k] = bucket_[b];
    bucket_[b] = int16_t(k);
    bucketOf_[k] = int16_t(b);
  }
  static uint64_t wordAt(const uint8_t* bytes, size_t w) {
    uint64_t v;
    std::memcpy(&v, bytes + 8 * w, sizeof v);
    return v;
  }
  // The first nonzero byte of a word of marks read from memory, and the
  // word with that mark cleared (a mark is 0 or 1).
  static size_t lowestByte(uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) return size_t(std::countr_zero(v)) / 8;
    return size_t(std::countl_zero(v)) / 8;
  }
  static uint64_t withoutFirst(uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) return v & (v - 1);
    return v & ~(uint64_t(1) << (63 - std::countl_zero(v)));
  }
  void unlink(size_t k) const {
    if (bucketOf_[k] < 0) return;
    int16_t* link = &bucket_[size_t(bucketOf_[k])];
    while (*link >= 0 && size_t(*link) != k) link = &next_[size_t(*link)];
    if (*link >= 0) *link = next_[k];
    bucketOf_[k] = -1;
  }
  static constexpr size_t Groups = (N + 7) / 8;
  static constexpr size_t GroupWords = (Groups + 7) / 8;
  mutable std::array<uint8_t, 8 * Groups> changed_{};           // one byte a record, whole groups
  mutable std::array<uint8_t, 8 * GroupWords> groupChanged_{};  // one byte a group of eight
  mutable std::array<Key, N> keys_{};
  mutable std::array<int16_t, Buckets> bucket_{};
  mutable std::array<int16_t, N> next_{};
  mutable std::array<int16_t, N> bucketOf_{};
};

}  // namespace tarvo
