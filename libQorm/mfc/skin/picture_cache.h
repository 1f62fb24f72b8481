// A cache of scaled pictures bounded in bytes, dropping the least recently used first.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace qorm::mfc {

// The bound a list view's picture cache starts with: 64 MiB, about 500 pictures of 128 x 128
// pixels (counted at 8 bytes a pixel, what a drawn bitmap holds), many screens of cells in
// every mode.
inline constexpr std::size_t kDefaultPictureCacheBytes = std::size_t{64} << 20;

// Pictures by (the owner's picture key, size in pixels). A key names the picture, not the
// row, so rows that are only filtered or reordered keep theirs. "No picture" is an entry
// too (an empty Picture of small cost), so a missing file is not looked for again until it
// is evicted or the cache is dropped. The newest entry is kept even when it alone is over
// the bound.
template <typename Picture>
class PictureCache {
 public:
  explicit PictureCache(std::size_t bound_bytes = kDefaultPictureCacheBytes)
      : bound_(bound_bytes) {}

  // The picture of (key, size), made the most recently used; null when not cached.
  const Picture* Find(const std::wstring& key, int size) {
    const auto it = index_.find(Key{key, size});
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->picture;
  }

  // Stores the picture of (key, size) at a cost of `bytes` (replacing an older one), then
  // evicts the least recently used entries until the bound holds. Returns the stored one.
  const Picture& Insert(const std::wstring& key, int size, Picture picture, std::size_t bytes) {
    Key k{key, size};
    if (const auto it = index_.find(k); it != index_.end()) Erase(it);
    entries_.push_front(Entry{k, std::move(picture), bytes});
    index_.emplace(std::move(k), entries_.begin());
    bytes_ += bytes;
    while (bytes_ > bound_ && entries_.size() > 1) Erase(index_.find(entries_.back().key));
    return entries_.front().picture;
  }

  // Drops every picture (the owner's pictures changed).
  void Clear() {
    index_.clear();
    entries_.clear();
    bytes_ = 0;
  }

  // Sets the bound and evicts down to it.
  void SetBound(std::size_t bound_bytes) {
    bound_ = bound_bytes;
    while (bytes_ > bound_ && entries_.size() > 1) Erase(index_.find(entries_.back().key));
  }

  std::size_t bound() const { return bound_; }
  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Key {
    std::wstring name;
    int size = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::wstring>()(k.name) * 31 + std::hash<int>()(k.size);
    }
  };
  struct Entry {
    Key key;
    Picture picture;
    std::size_t bytes = 0;
  };
  using Entries = std::list<Entry>;
  using Index = std::unordered_map<Key, typename Entries::iterator, KeyHash>;

  void Erase(typename Index::iterator it) {
    bytes_ -= it->second->bytes;
    entries_.erase(it->second);
    index_.erase(it);
  }

  std::size_t bound_;
  std::size_t bytes_ = 0;
  Entries entries_;  // most recently used first
  Index index_;
};

}  // namespace qorm::mfc
