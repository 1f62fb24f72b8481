/*
 * Converts text between wide characters and the legacy code page, UTF-8 or UTF-16LE. The legacy
 * conversions go through iconv: a process-wide name, guarded by a mutex, selects the encoding, and
 * each thread keeps its own descriptors, which notice a changed name at their next use. The
 * Unicode conversions are written out by hand and store a whole code point in one wchar_t. Bad
 * input is replaced rather than reported; only FindUnencodableAnsi tells the caller where a loss
 * would occur.
 */
#include "libQorm/string/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace qorm::string {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;
const char* const kWideEncoding = "WCHAR_T";

// Function-local statics here and in SettingName exist from their first use, so other static
// initialisers may call in. Touch the name only while holding this mutex.
std::mutex& SettingMutex() {
  static std::mutex m;
  return m;
}

std::string& SettingName() {
  static std::string name = "CP932";
  return name;
}

// One open iconv descriptor per thread and direction, reopened when the code page changes.
class Converter {
 public:
  Converter() = default;
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() { Close(); }

  // The descriptor from `from` to `to` in its initial state, or nullptr when iconv has none.
  iconv_t Get(const std::string& to, const std::string& from) {
    // The call with null buffers resets the shift state that an earlier, possibly abandoned,
    // conversion left behind.
    if (open_ && to == to_ && from == from_) {
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      return cd_;
    }
    // If the open below fails, open_ stays false, so the next call tries again rather than
    // trusting the stored names.
    Close();
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    cd_ = cd;
    open_ = true;
    to_ = to;
    from_ = from;
    return cd_;
  }

 private:
  void Close() {
    if (open_) iconv_close(cd_);
    open_ = false;
  }

  iconv_t cd_{};
  bool open_ = false;
  std::string to_, from_;
};

// An iconv descriptor carries conversion state and must not be used by two threads at once; one
// per thread avoids a lock around each conversion. The descriptor stays owned by the Converter, so
// callers must not close it.
Converter& DecodeConverter() {
  thread_local Converter c;
  return c;
}

Converter& EncodeConverter() {
  thread_local Converter c;
  return c;
}

// Runs iconv over the whole input. On a sequence it cannot convert, `replacement` goes
// into the output and the input moves on by `skip` bytes. The output grows when
// it is full, so nothing is cut off.
template <class Out>
void Convert(iconv_t cd, std::string_view in_bytes, Out& out, std::size_t skip,
             typename Out::value_type replacement) {
  using Unit = typename Out::value_type;
  // iconv takes a non-const pointer but does not write to the input.
  char* in = const_cast<char*>(in_bytes.data());
  std::size_t in_left = in_bytes.size();
  std::size_t used = 0;  // output units written
  // The added 16 lets even an empty buffer grow.
  auto grow = [&] { out.resize(out.size() * 2 + 16); };
  for (;;) {
    // Recomputed on every pass, because growing may move the buffer.
    char* out_ptr = reinterpret_cast<char*>(out.data() + used);
    std::size_t out_left = (out.size() - used) * sizeof(Unit);
    // With the input used up, one more call writes what a stateful encoding still holds.
    const bool flushing = in_left == 0;
    std::size_t r = flushing ? iconv(cd, nullptr, nullptr, &out_ptr, &out_left)
                             : iconv(cd, &in, &in_left, &out_ptr, &out_left);
    // iconv reports the space left in bytes. With 10 wide units of 4 bytes and 12 bytes left, 10 -
    // 3 gives 7 units used.
    used = out.size() - out_left / sizeof(Unit);
    if (r != static_cast<std::size_t>(-1)) {
      if (flushing) break;
      continue;
    }
    // iconv has already advanced past what it converted, so after growing the loop resumes without
    // repeating output.
    if (errno == E2BIG) {
      grow();
    } else if ((errno == EILSEQ || errno == EINVAL) && in_left > 0) {
      if (used == out.size()) grow();
      out[used++] = replacement;
      // Never moves past the end, even when fewer than `skip` bytes remain.
      std::size_t n = std::min(skip, in_left);
      in += n;
      in_left -= n;
      // Restarts from the initial state, so a half-read sequence does not affect what follows.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    } else {
      break;
    }
  }
  out.resize(used);
}

}  // namespace

std::string AnsiCodePage() {
  // Returns a copy made under the lock; a reference could change while the caller reads it.
  std::lock_guard<std::mutex> lock(SettingMutex());
  return SettingName();
}

bool SetAnsiCodePage(const std::string& name) {
  // Both directions are tried before the name is stored, since the setting serves decoding and
  // encoding alike.
  iconv_t cd = iconv_open(kWideEncoding, name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  cd = iconv_open(name.c_str(), kWideEncoding);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  std::lock_guard<std::mutex> lock(SettingMutex());
  SettingName() = name;
  return true;
}

std::wstring AnsiToWide(std::string_view bytes) {
  std::wstring out;
  if (bytes.empty()) return out;
  iconv_t cd = DecodeConverter().Get(kWideEncoding, AnsiCodePage());
  if (!cd) {
    // No converter at all: keep ASCII, mark everything else as undecodable.
    out.reserve(bytes.size());
    for (unsigned char c : bytes) out.push_back(c < 0x80 ? c : kReplacement);
    return out;
  }
  out.resize(bytes.size() + 1);
  // Skips a single byte after an error, so a valid character directly behind a bad lead byte is
  // still decoded.
  Convert(cd, bytes, out, 1, kReplacement);
  return out;
}

std::string WideToAnsi(std::wstring_view text) {
  std::string out;
  if (text.empty()) return out;
  iconv_t cd = EncodeConverter().Get(AnsiCodePage(), kWideEncoding);
  if (!cd) {
    out.reserve(text.size());
    // wchar_t may be signed, so negative values must be ruled out before the ASCII test.
    for (wchar_t c : text) out.push_back(c >= 0 && c < 0x80 ? static_cast<char>(c) : '?');
    return out;
  }
  out.resize(text.size() * 2 + 16);
  std::string_view in(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  // Skips one whole wide character; a smaller step would leave the input misaligned.
  Convert(cd, in, out, sizeof(wchar_t), '?');
  return out;
}

std::wstring Utf8ToWide(std::string_view bytes) {
  std::wstring out;
  Utf8ToWide(bytes, out);
  return out;
}

void Utf8ToWide(std::string_view bytes, std::wstring& out) {
  // Each step consumes at least one byte and writes one character, so the byte count is always
  // enough room.
  out.resize(bytes.size());
  wchar_t* o = out.data();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    unsigned c = *p;
    if (c < 0x80) {
      *o++ = static_cast<wchar_t>(c);
      ++p;
      continue;
    }
    // Length and the allowed range of the second byte (this excludes overlong forms,
    // surrogates and values beyond U+10FFFF).
    int length = 0;
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    }
    if (length == 0) {
      *o++ = kReplacement;
      ++p;
      continue;
    }
    // The mask keeps the payload bits of the lead byte. For E2 82 AC it is 0x0F, giving 2; the
    // next bytes make it 0x82 and then 0x20AC, the euro sign.
    std::uint32_t value = c & (0xFF >> (length + 1));
    int i = 1;
    for (; i < length; ++i) {
      if (p + i >= end) break;
      unsigned b = p[i];
      if (b < lo || b > hi) break;
      // Only the second byte has a narrowed range; later ones may be anything from 80 to BF.
      lo = 0x80;
      hi = 0xBF;
      value = (value << 6) | (b & 0x3F);
    }
    if (i < length) {
      *o++ = kReplacement;  // the longest valid beginning of a sequence counts once
      // The byte that broke the sequence is not consumed: E2 82 41 gives one U+FFFD and then 'A'.
      p += i;
      continue;
    }
    *o++ = static_cast<wchar_t>(value);
    p += length;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

std::string WideToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    auto c = static_cast<std::uint32_t>(wc);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
    if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    }
    // The last six bits are written the same way for every multi-byte length. U+00E9 gives C3
    // above and A9 here.
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

std::string WideToUtf16Le(std::wstring_view text) {
  std::string out;
  out.resize(text.size() * 2);
  std::size_t used = 0;
  auto put = [&](std::uint32_t unit) {
    // The initial size allows one unit per character; surrogate pairs need two, so the buffer may
    // have to grow.
    if (used + 2 > out.size()) out.resize(out.size() * 2 + 4);
    out[used++] = static_cast<char>(unit & 0xFF);
    out[used++] = static_cast<char>(unit >> 8);
  };
  for (wchar_t wc : text) {
    auto c = static_cast<std::uint32_t>(wc);
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
    if (c < 0x10000) {
      put(c);
    } else {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00, stored as the bytes 3D D8 00 DE.
      c -= 0x10000;
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    }
  }
  out.resize(used);
  return out;
}

std::ptrdiff_t FindUnencodableAnsi(std::wstring_view text) {
  // A U+FFFD counts even where the code page could hold it: it marks a byte that was lost
  // when the text was read. Only the text before it needs converting.
  const std::size_t replacement = text.find(kReplacement);
  const std::ptrdiff_t at_replacement =
      replacement == std::wstring_view::npos ? -1 : static_cast<std::ptrdiff_t>(replacement);
  // With no U+FFFD the position is npos, and substr keeps the whole text.
  text = text.substr(0, replacement);
  if (text.empty()) return at_replacement;
  iconv_t cd = EncodeConverter().Get(AnsiCodePage(), kWideEncoding);
  if (!cd) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] < 0 || text[i] >= 0x80) return static_cast<std::ptrdiff_t>(i);
    }
    return at_replacement;
  }
  char* const start = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
  char* in = start;
  std::size_t in_left = text.size() * sizeof(wchar_t);
  char sink[16384];  // the converted bytes are not kept
  while (in_left > 0) {
    char* out = sink;
    std::size_t out_left = sizeof(sink);
    if (iconv(cd, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1)) break;
    // The sink is merely full; the next pass reuses it from the start and carries on where the
    // input stopped.
    if (errno == E2BIG) continue;
    // On a failed character iconv leaves `in` pointing at it, so the byte distance divided by the
    // character size is its index.
    return static_cast<std::ptrdiff_t>(static_cast<std::size_t>(in - start) / sizeof(wchar_t));
  }
  return at_replacement;
}

std::string ToAnsi(std::wstring_view text) {
  std::wstring copy(text);
  std::replace(copy.begin(), copy.end(), wchar_t{0x32FF}, L' ');
  std::string bytes = WideToAnsi(copy);
  // Without a zero byte find returns npos, and the minimum leaves the length unchanged.
  bytes.resize(std::min(bytes.size(), bytes.find('\0')));
  return bytes;
}

std::wstring Utf16LeToWide(std::string_view bytes) {
  std::wstring out;
  const std::size_t units = bytes.size() / 2;
  // One extra place for the U+FFFD of a final odd byte.
  out.resize(units + 1);
  wchar_t* o = out.data();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < units; ++i) {
    unsigned u = p[2 * i] | (p[2 * i + 1] << 8);
    // A high surrogate is joined only with a low one right after it. Otherwise it alone is
    // replaced, and the next unit is examined on its own.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
      unsigned next = p[2 * i + 2] | (p[2 * i + 3] << 8);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        *o++ = static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    *o++ = (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : static_cast<wchar_t>(u);
  }
  if (bytes.size() % 2 != 0) *o++ = kReplacement;
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

bool IsAsciiBytes(std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  // Eight bytes at a time: any high bit set in the word.
  while (n >= 8) {
    std::uint64_t word;
    // Copying avoids an unaligned read, since the bytes may start at any address.
    std::memcpy(&word, p, 8);
    if ((word & 0x8080808080808080ull) != 0) return false;
    p += 8;
    n -= 8;
  }
  while (n > 0) {
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
    ++p;
    --n;
  }
  return true;
}

}  // namespace qorm::string
