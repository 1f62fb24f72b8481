// Category lookup shared by the tool and holder records.
#pragma once

#include <span>

namespace qorm::cnc {

// The first category base whose range [base, base+99] holds code; 0 when none does.
int CategoryOf(int code, std::span<const int> bases);

}  // namespace qorm::cnc
