#pragma once
// Arrays of plain values laid one after another in a byte string, and read
// back in place with every length checked: how the gazetteer's indexes are
// kept in the user's cache (search_indexes.h). Bytes in the machine's
// order; each array a 64-bit count of elements, its bytes, and zeros up to
// a multiple of 8.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tovalin::places {

// An array either owned (while an index is built) or seen in bytes that
// another object owns and keeps (an index read from a file).
template <class T>
class flat_array {
 public:
  flat_array() = default;
  flat_array(const flat_array&) = delete;
  flat_array& operator=(const flat_array&) = delete;
  flat_array(flat_array&&) noexcept = default;
  flat_array& operator=(flat_array&&) noexcept = default;

  void reserve(std::size_t n) { owned_.reserve(n), view_ = owned_; }
  void push_back(const T& value) { owned_.push_back(value), view_ = owned_; }
  void append(std::span<const T> values) {
    owned_.insert(owned_.end(), values.begin(), values.end());
    view_ = owned_;
  }
  void resize(std::size_t n, const T& value) { owned_.resize(n, value), view_ = owned_; }
  void assign(std::vector<T> values) { owned_ = std::move(values), view_ = owned_; }
  // Sees values, owned elsewhere, instead.
  void see(std::span<const T> values) { owned_.clear(), view_ = values; }

  std::size_t size() const { return view_.size(); }
  bool empty() const { return view_.empty(); }
  const T& operator[](std::size_t i) const { return view_[i]; }
  const T& back() const { return view_.back(); }
  const T* data() const { return view_.data(); }
  auto begin() const { return view_.begin(); }
  auto end() const { return view_.end(); }
  std::span<const T> span() const { return view_; }

 private:
  std::vector<T> owned_;
  std::span<const T> view_;
};

class flat_writer {
 public:
  template <class T>
  void put(std::span<const T> values) {
    static_assert(std::is_trivially_copyable_v<T>);
    const std::uint64_t count = values.size();
    bytes_.append(reinterpret_cast<const char*>(&count), sizeof count);
    bytes_.append(reinterpret_cast<const char*>(values.data()), values.size_bytes());
    bytes_.append((8 - values.size_bytes() % 8) % 8, '\0');
  }
  template <class T>
  void put(const flat_array<T>& values) {
    put(values.span());
  }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// Reads what flat_writer wrote, in the same order, from bytes that begin at
// a multiple of 8 and outlive what is read; once a read fails (too few bytes
// left, more elements than max_count, bytes not aligned for T), every later
// one fails too and ok() is false.
class flat_reader {
 public:
  explicit flat_reader(std::string_view bytes) : rest_(bytes) {}

  template <class T>
  bool take(flat_array<T>& out, std::size_t max_count) {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 8);
    const std::size_t count = take_count(sizeof(T), max_count);
    if (!ok_ || reinterpret_cast<std::uintptr_t>(rest_.data()) % alignof(T) != 0) {
      ok_ = false;
      return false;
    }
    out.see(std::span<const T>(reinterpret_cast<const T*>(rest_.data()), count));
    rest_.remove_prefix(padded(count * sizeof(T)));
    return true;
  }

  bool ok() const { return ok_; }
  // Whether every byte was read, and read well.
  bool done() const { return ok_ && rest_.empty(); }

 private:
  static std::size_t padded(std::size_t size) { return (size + 7) / 8 * 8; }
  std::size_t take_count(std::size_t element_size, std::size_t max_count);

  std::string_view rest_;
  bool ok_ = true;
};

// A 64-bit digest of bytes (four interleaved multiply-and-rotate lanes, a
// few hundred microseconds for megabytes): damage to a kept file shows as
// another digest. Not a defence against a file made to deceive.
std::uint64_t bytes_digest(std::string_view bytes);

}  // namespace tovalin::places
