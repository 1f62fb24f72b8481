// Finding the program that answers to a window property (its receiver on the local channel).
#pragma once

#include <memory>
#include <string_view>

#include "libQorm/platform/prop_channel.h"

namespace qorm::os {

// A connection to the program that answers to a property; owned by the caller.
using WindowPropTarget = platform::PropTarget;

// The program that listens under property `name` (a running receiver of this user), or
// null when nobody does: no socket, connection refused, another user, or a path that does
// not fit a socket address.
std::unique_ptr<WindowPropTarget> FindWindowByProp(std::wstring_view name);

}  // namespace qorm::os
