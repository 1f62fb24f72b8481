#include "libQorm/cnc/category.h"

namespace qorm::cnc {

int CategoryOf(int code, std::span<const int> bases) {
  for (int base : bases) {
    if (code >= base && code <= base + 99) return base;
  }
  return 0;
}

}  // namespace qorm::cnc
