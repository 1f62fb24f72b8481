// The compiled-pattern cache of the regular expressions, for the search sources of this
// folder only (Boost.Regex stays out of the public headers).
#pragma once

#include <boost/regex.hpp>
#include <memory>
#include <string_view>

namespace qorm::string::detail {

// The pattern compiled with the ECMAScript grammar, ignoring case unless `matchCase`; '^' and
// '$' match only at the ends of the searched text. nullptr when it does not compile (also
// cached). Thread-safe.
std::shared_ptr<const boost::wregex> CompiledRegex(std::wstring_view pattern, bool matchCase);

}  // namespace qorm::string::detail
